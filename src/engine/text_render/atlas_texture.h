#pragma once
// AtlasTexture: the one GPU copy of each glyph atlas, shared by everything
// that draws text from it (the interface's UiRenderer and the scene's
// Label3D), so an atlas is uploaded once however many draw from it. Asking
// for the copy sends the atlas again when glyphs were added since; when the
// atlas has grown, the same texture is resized in place, so a copy already
// held by a material stays the right one. Glyph texture coordinates are in
// atlas pixels (glyph_quads.h), so they stay valid through growth.
//
// Usage, after laying out text (which may add glyphs) and before drawing it:
//     material.set("atlas", AtlasTexture::of(font->atlas()));
//
// This folder is the glue between the text layer and the renderer: it uses
// both and neither knows it. Needs a current GL context.
// Not for making glyphs (GlyphAtlas) or drawing them (UiRenderer, Label3D).

#include "render/gl_texture.h"
#include "text/glyph_atlas.h"

#include <memory>

namespace eng {

class AtlasTexture {
 public:
  // The atlas's texture, up to date with its glyphs; made on first request
  // in each GL context and kept while anyone holds it.
  static std::shared_ptr<GlTexture> of(const GlyphAtlas& atlas);
};

}  // namespace eng
