#pragma once
// Canvas2D: draws batches of 2D triangles in viewport units (origin at the
// top-left, y down) with a Material, onto whatever target the renderer has
// bound: the 2D layers below and above the 3D scene draw through it. One
// streaming vertex buffer serves every call, so building a batch per widget,
// glyph run or vector shape is the caller's choice of granularity.
//
// Usage, from a layer's draw function (see LayerStack):
//     void draw(Canvas2D& canvas) {
//       canvas.set_clip(Rect{10, 10, 200, 80});      // scroll areas
//       canvas.draw(box_material, vertices);          // 3 vertices a triangle
//       canvas.set_clip(std::nullopt);
//     }
//
// Vertex layout seen by a 2D program (Vertex2D, core/draw2d.h; declare the
// ones it uses):
//     layout(location = 0) in vec2 vq_pos;     // viewport units
//     layout(location = 1) in vec2 vq_uv;
//     layout(location = 2) in vec4 vq_colour;
//     layout(location = 3) in vec4 vq_extra;   // free for the program
//     uniform vec2 vq_screen;                  // viewport size in units
// and the position in clip space is
//     vec2(vq_pos.x / vq_screen.x * 2.0 - 1.0, 1.0 - vq_pos.y / vq_screen.y * 2.0).
// Depth test, depth write and culling are off for 2D whatever the material
// says; its blending applies. draw_frosted() draws triangles that show what
// the target holds under them, blurred (a panel's frosted ground, see
// render/backdrop.h). Between begin_target() and end_target() drawing goes
// into a target of the caller's own instead: a picture kept from frame to
// frame and laid on the screen by a cheap pass (a costly background painted
// small when it changes, an interface drawn again only where it changed).
// Not for: 3D meshes (Renderer).

#include "core/draw2d.h"
#include "render/backdrop.h"
#include "render/framebuffer.h"
#include "render/material.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <span>

namespace eng {

class Canvas2D {
 public:
  Canvas2D();
  ~Canvas2D();
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  // Set by the renderer before the layers draw: the viewport's size in units
  // and in pixels, and the part of the target they may change (x, y, width,
  // height in pixels from the bottom left; all of it when none), to which
  // every clip is cut: a frame that redraws one changed part.
  void begin(glm::vec2 size_units, glm::ivec2 size_pixels, std::optional<glm::ivec4> bounds = std::nullopt);
  glm::vec2 size() const { return _size; }
  glm::ivec2 pixels() const { return _pixels; }
  // The part of the viewport (units) that drawing can change now: all of
  // it, or what the bounds given to begin() cover. What lies wholly
  // outside need not be drawn.
  Rect2D visible() const;

  // Draws triangles (a multiple of 3 vertices; a remainder is dropped).
  void draw(const Material& material, std::span<const Vertex2D> triangles);
  // Draws triangles showing what lies under bounds (units; the whole of
  // the frosted shape, of which they may be a part) blurred by about reach
  // units, as much as their vertices' alpha says. When drawing may change
  // only part of bounds (begin's bounds), nothing behind the shape changed
  // since it was last drawn whole, and its blur from then is drawn again.
  void draw_frosted(std::span<const Vertex2D> triangles, float reach, Rect2D bounds);
  // Draws into target instead of the screen until end_target(), in units
  // of which the target spans `units` (the screen's size in units, for a
  // picture of the screen; its pixels, for one painted small), only within
  // area (those units; all of the target when none), which is cleared to
  // transparent first. The target is made (again), of that format, when it
  // is missing or not of that size. Frosted triangles show what the target
  // holds behind them.
  void begin_target(std::unique_ptr<Framebuffer>& target, glm::ivec2 size, GlTexture::Format format,
                    glm::vec2 units, std::optional<Rect2D> area = std::nullopt);
  // Back to drawing on the screen, with the bounds and the clip it had.
  void end_target();
  // Limits drawing to a rectangle, or lifts the limit.
  void set_clip(std::optional<Rect2D> clip);

 private:
  // The pixels drawing may change now: x0, y0, x1, y1 from the bottom left.
  glm::ivec4 scissor_box() const;
  // The pixels (x, y, width, height from the bottom left) an area of units
  // touches, with a pixel to spare for rounding, within the target.
  glm::ivec4 pixels_of(const Rect2D& area) const;

  glm::vec2 _size{1.0f};
  glm::ivec2 _pixels{1};
  std::optional<glm::ivec4> _bounds;
  std::optional<Rect2D> _clip;
  // While drawing into a target of the caller's: the screen's framebuffer
  // and what begin() set for it.
  struct Screen {
    unsigned framebuffer = 0;
    glm::vec2 size{1.0f};
    glm::ivec2 pixels{1};
    std::optional<glm::ivec4> bounds;
    std::optional<Rect2D> clip;
  };
  std::optional<Screen> _screen;
  // Made when the first frosted batch is drawn.
  std::unique_ptr<Backdrop> _backdrop;
  std::unique_ptr<Material> _frost;
  unsigned _vao = 0;
  unsigned _vbo = 0;
  unsigned _epoch = 0;
};

}  // namespace eng
