#pragma once
// Backdrop: what has been drawn so far under a rectangle of the screen,
// blurred, for the frosted ground of a 2D panel (Canvas2D::draw_frosted).
// The rectangle is copied out of the framebuffer bound for drawing, halved
// twice and blurred at a quarter of its size by the glow's passes
// (shaders/downsample.glsl, shaders/bloom_blur.glsl), so a panel of a third
// of the screen costs a copy of its pixels and a few passes over a
// sixteenth of them. Its programs and targets are made on first use; the
// targets are kept while the panel keeps its size.
//
// Usage, with the frame's target bound:
//     const auto& blurred = backdrop.blur({x, y, w, h}, 24.0f);  // pixels
//     // draw with `blurred`, which covers exactly that rectangle
//
// Leaves the same framebuffer bound, the viewport over all of it, blending
// and the scissor test off. Not for: the 3D scene's glow (Renderer).

#include "render/framebuffer.h"
#include "render/program.h"

#include <glm/glm.hpp>

#include <memory>

namespace eng {

class Backdrop {
 public:
  Backdrop();
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // The pixels of rect (x, y, width, height from the bottom left) blurred
  // by about reach pixels; pixels is the bound framebuffer's size. Null
  // when the programs are missing or the rectangle is empty.
  std::shared_ptr<GlTexture> blur(glm::ivec4 rect, float reach, glm::ivec2 pixels);

 private:
  void fit_targets(glm::ivec2 size);
  void pass(const Program& program, const Framebuffer& from, const Framebuffer& to, glm::vec2 step) const;

  ProgramRef _downsample, _blur;
  std::unique_ptr<Framebuffer> _copy, _half, _quarter, _scratch;
  unsigned _vao = 0;
  unsigned _epoch = 0;
};

}  // namespace eng
