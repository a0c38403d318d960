#pragma once
// The GL API for the renderer's units, included from this one place. On the
// desktop libepoxy resolves the functions of whatever context is current
// (GL 3.3 core, or GLES 3.0 in the tests that prove the programs port); in
// a browser the context is WebGL2, which is GLES 3.0, and Emscripten's
// GLES 3 headers declare it directly.
//
// Not for anything outside src/engine/render/: no other code calls GL.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng {

// Whether the current context is desktop GL rather than GLES (or WebGL2):
// the dialect the programs are compiled in.
inline bool desktop_gl() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// Whether the context is a browser's WebGL2, which lacks a few of GLES
// 3.0's queries (the sample counts a format offers).
constexpr bool webgl() {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

}  // namespace eng
