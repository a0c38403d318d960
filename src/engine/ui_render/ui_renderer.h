#pragma once
// UiRenderer: hands a DrawList to the renderer's Canvas2D. It keeps the UI
// program (shaders/ui.glsl) and draws each batch with its clip, through its
// custom material when it has one (a Material, which the toolkit holds
// through its MaterialParams), sampling glyphs from the atlas's one GPU
// copy, which the scene's 3D labels share (text_render/atlas_texture.h).
// The glue between the toolkit (ui/, which knows no GL) and the renderer:
// the only GL-facing part of the interface; make it while a GL context is
// current.
//
// Usage, as the interface's 2D layer:
//     renderer.layers().add(5, [&](Canvas2D& c) {
//       list.clear(); ui.layout(); ui.draw(list); ui_renderer.draw(list, c); });
//
// When the renderer redraws only part of the screen (Canvas2D::visible),
// only the triangles that reach into it are handed on. A frosted batch
// (a panel's blurred ground) goes to Canvas2D::draw_frosted.
//
// Not for deciding what to draw. Custom materials should blend alpha.

#include "render/canvas2d.h"
#include "render/material.h"
#include "ui/draw_list.h"

#include <span>
#include <vector>

namespace eng {

class UiRenderer {
 public:
  UiRenderer();
  bool ready() const { return _material.program() != nullptr; }
  void draw(const DrawList& list, Canvas2D& canvas);

 private:
  // The triangles of a batch that reach into area, in their order.
  std::span<const Vertex2D> within(std::span<const Vertex2D> triangles, const Rect2D& area);

  Material _material;
  std::vector<Vertex2D> _within;  // kept for its storage
};

}  // namespace eng
