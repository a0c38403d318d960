#pragma once
// UiRenderer: hands a DrawList to the renderer's Canvas2D. It keeps the UI
// program (shaders/ui.glsl), a GPU copy of each glyph atlas it meets
// (sent again when the atlas changed), and draws each batch with its clip,
// through its custom material when it has one. The only GL-facing part of
// the interface; make it while a GL context is current.
//
// Usage, as the interface's 2D layer:
//     renderer.layers().add(5, [&](Canvas2D& c) {
//       list.clear(); ui.layout(); ui.draw(list); ui_renderer.draw(list, c); });
//
// Not for deciding what to draw. Custom materials should blend alpha.

#include "render/canvas2d.h"
#include "render/gl_texture.h"
#include "ui/draw_list.h"

#include <map>

namespace eng {

class GlyphAtlas;

class UiRenderer {
public:
  UiRenderer();
  bool ready() const { return _material.program() != nullptr; }
  void draw(const DrawList& list, Canvas2D& canvas);

private:
  TextureRef atlas_texture(const GlyphAtlas& atlas);

  Material _material;
  struct AtlasCopy {
    std::shared_ptr<GlTexture> texture;
    std::uint64_t generation = 0;
  };
  std::map<const GlyphAtlas*, AtlasCopy> _atlases;
};

} // namespace eng
