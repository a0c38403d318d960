#pragma once
// Backdrop: what has been drawn so far under a rectangle of the screen,
// blurred, for the frosted ground of a 2D panel (Canvas2D::draw_frosted).
// The rectangle is copied out of the framebuffer bound for drawing, halved
// twice and blurred at a quarter of its size by the glow's passes
// (shaders/downsample.glsl, shaders/bloom_blur.glsl), so a panel of a third
// of the screen costs a copy of its pixels and a few passes over a
// sixteenth of them. Its programs and targets are made on first use; the
// working targets are kept while the panel keeps its size.
//
// The last few blurs are kept by rectangle and reach, so that a frame
// which redraws only something in front of a panel (a button under the
// pointer) draws its ground from the blur it made before, whole, rather
// than blurring what is left of the last frame around the change.
//
// Usage, with the frame's target bound:
//     auto blurred = backdrop.blur({x, y, w, h}, 24.0f, pixels);  // pixels
//     // draw with `blurred`, which covers exactly that rectangle
//     // a later frame, where nothing behind the panel changed:
//     auto same = backdrop.kept({x, y, w, h}, 24.0f);
//
// Leaves the same framebuffer bound, the viewport over all of it, blending
// and the scissor test off. Not for: the 3D scene's glow (Renderer).

#include "render/framebuffer.h"
#include "render/program.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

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
  // The blur last made of that rectangle and reach, or null.
  std::shared_ptr<GlTexture> kept(glm::ivec4 rect, float reach) const;

 private:
  // How many blurs are kept: a dialog's panel, and what came and went around it.
  static constexpr std::size_t KEPT = 4;
  struct Blur {
    glm::ivec4 rect;
    float reach;
    std::unique_ptr<Framebuffer> target;
  };
  void fit_targets(glm::ivec2 size);
  void pass(const Program& program, const Framebuffer& from, const Framebuffer& to, glm::vec2 step) const;
  // The kept blur's target for rect and reach, made (in place of the oldest) when there is none.
  Framebuffer& keep(glm::ivec4 rect, float reach);

  ProgramRef _downsample, _blur;
  std::unique_ptr<Framebuffer> _copy, _half, _scratch;
  std::vector<Blur> _kept;  // the newest last
  unsigned _vao = 0;
  unsigned _epoch = 0;
};

}  // namespace eng
