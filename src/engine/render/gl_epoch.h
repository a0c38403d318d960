#pragma once
// GlEpoch: which GL context GPU objects belong to. Textures, meshes and
// programs may outlive the context they were made in (class-level caches live
// for the whole run); each remembers the epoch it was made in and deletes its
// GL names only while that same context is still alive, so nothing calls GL
// after the context is gone and no stale name is used in a new context. A
// cache that keeps textures across contexts asks Texture::usable() and makes
// a texture anew when its context is gone; meshes upload themselves again.
//
// Usage: whoever owns a context calls `GlEpoch::made()` right after making it
// current and `GlEpoch::gone()` right before destroying it. Renderer and
// HeadlessGl already do; nothing else needs to.

namespace eng {

class GlEpoch {
 public:
  static void made();
  static void gone();
  // The epoch of the current context; 0 while none is alive.
  static unsigned current();
  static bool alive(unsigned epoch) { return epoch != 0 && epoch == current(); }
};

}  // namespace eng
