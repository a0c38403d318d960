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
// draw_kept() keeps a picture of the list instead (premultiplied, the
// screen's size): the list is drawn into it only where it changed, and the
// picture is laid over the screen, only on the tiles of it that anything
// covers. An interface that stays as it is over a moving scene costs one
// cheap pass over what it covers a frame rather than all of its drawing.
//
// Not for deciding what to draw. Custom materials should blend alpha.

#include "render/canvas2d.h"
#include "render/material.h"
#include "ui/draw_list.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace eng {

class UiRenderer {
 public:
  UiRenderer();
  bool ready() const { return _material.program() != nullptr; }
  void draw(const DrawList& list, Canvas2D& canvas);
  // Draws the list into the picture kept of it where it changed since it
  // was last drawn so (viewport units; nothing: nowhere), all of it when
  // the picture is new or of another size, or when one of its pictures was
  // filled in or one of its materials changed a parameter since, and lays
  // the picture over the canvas. A list with a frosted
  // batch is drawn straight onto the canvas, as its ground is what lies
  // behind it; the picture is then made anew when next kept.
  void draw_kept(const DrawList& list, Canvas2D& canvas, std::optional<Rect2D> changed);

 private:
  // The triangles of a batch that reach into area, in their order.
  std::span<const Vertex2D> within(std::span<const Vertex2D> triangles, const Rect2D& area);
  // The tiles of the kept picture that the list's triangles reach, as
  // quads (viewport units) that lay them.
  void cover(const DrawList& list, glm::vec2 units, glm::ivec2 pixels);

  Material _material;
  std::vector<Vertex2D> _within;  // kept for its storage
  // The revisions of the list's pictures and custom materials, each once.
  using Revisions = std::vector<std::pair<const void*, std::uint64_t>>;
  static Revisions revisions(const DrawList& list);

  // The kept picture, what lays it, the quads it is laid with, and the
  // revisions its pictures and materials had when it was drawn.
  std::unique_ptr<Framebuffer> _kept;
  Material _lay;
  std::vector<Vertex2D> _cover;
  Revisions _drawn_with;
};

}  // namespace eng
