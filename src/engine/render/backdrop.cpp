/*
 * Copies a rectangle of the bound framebuffer, halves it twice and blurs the quarter-size picture
 * in place, bouncing it through a scratch target of the same size. The result stays in a short
 * list keyed by rectangle and reach, where a later frame can look it up without drawing. The
 * passes share one vertex array and change the bound framebuffer, so blur notes the caller's at
 * the start and binds it again at the end.
 */
#include "render/backdrop.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

#include <algorithm>

namespace eng {

namespace {

// Two runs of the nine-tap blur, across and down, at a quarter of the size:
// a Gaussian about half the reach wide.
constexpr int BLUR_RUNS = 2;
constexpr int SHRINK = 4;
// The 9-tap blur's spread per unit of step, and two runs' per one run's.
constexpr float TAPS_SPREAD = 2.0f;
constexpr float RUNS_SPREAD = 1.41421356f;

}  // namespace

Backdrop::Backdrop() : _epoch(GlEpoch::current()) {
  _downsample = Program::load("shaders/downsample.glsl");
  _blur = Program::load("shaders/bloom_blur.glsl");
  glGenVertexArrays(1, &_vao);
}

Backdrop::~Backdrop() {
  if (GlEpoch::alive(_epoch)) glDeleteVertexArrays(1, &_vao);
}

void Backdrop::fit_targets(glm::ivec2 size) {
  // Comparing the full-size copy is enough, since the other two targets are made with it from the
  // same size.
  if (_copy && _copy->width() == size.x && _copy->height() == size.y) return;
  const auto part = [&](int by) {
    return Framebuffer::colour(std::max(1, size.x / by), std::max(1, size.y / by), GlTexture::Format::rgba8,
                               false);
  };
  _copy = part(1);
  _half = part(2);
  _scratch = part(SHRINK);
}

std::shared_ptr<GlTexture> Backdrop::kept(glm::ivec4 rect, float reach) const {
  for (const Blur& b : _kept)
    if (b.rect == rect && b.reach == reach) return b.target->texture();
  return nullptr;
}

Framebuffer& Backdrop::keep(glm::ivec4 rect, float reach) {
  const auto same = std::find_if(_kept.begin(), _kept.end(),
                                 [&](const Blur& b) { return b.rect == rect && b.reach == reach; });
  if (same != _kept.end()) {
    // Moves the reused entry to the end, so the front is the one blurred longest ago and the next
    // to be dropped. Looking a blur up through kept does not move it.
    std::rotate(same, same + 1, _kept.end());
    return *_kept.back().target;
  }
  if (_kept.size() == KEPT) _kept.erase(_kept.begin());
  _kept.push_back({rect, reach,
                   Framebuffer::colour(std::max(1, rect.z / SHRINK), std::max(1, rect.w / SHRINK),
                                       GlTexture::Format::rgba8, false)});
  return *_kept.back().target;
}

void Backdrop::pass(const Program& program, const Framebuffer& from, const Framebuffer& to,
                    glm::vec2 step) const {
  to.bind();
  program.use();
  from.texture()->bind(0);
  glUniform1i(program.uniform("vq_source"), 0);
  const glm::vec2 texel = 1.0f / glm::vec2(from.width(), from.height());
  if (const int t = program.uniform("vq_texel"); t >= 0) glUniform2f(t, texel.x, texel.y);
  // The step counts texels of the source, so it is scaled to texture coordinates here; a program
  // without this uniform is simply not given it.
  if (const int s = program.uniform("vq_step"); s >= 0) glUniform2f(s, step.x * texel.x, step.y * texel.y);
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

std::shared_ptr<GlTexture> Backdrop::blur(glm::ivec4 rect, float reach, glm::ivec2 pixels) {
  if (!_downsample || !_blur || rect.z <= 0 || rect.w <= 0) return nullptr;
  // Read first: making a target binds it.
  const unsigned target = Framebuffer::bound_for_drawing();
  fit_targets({rect.z, rect.w});
  const Framebuffer& quarter = keep(rect, reach);
  _copy->copy_from(target, rect);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  pass(*_downsample, *_copy, *_half, {});
  pass(*_downsample, *_half, quarter, {});
  // Reach is in full-size pixels and the taps are in quarter-size ones: 48 gives 12 / 5.66, a step
  // of about 2.1. Below a reach of about 23 the step stays at 1, so smaller reaches blur no less.
  const float step = std::max(1.0f, reach / SHRINK / (2 * TAPS_SPREAD * RUNS_SPREAD));
  for (int run = 0; run < BLUR_RUNS; ++run) {
    // Across into the scratch target, then down back into the quarter one: a pass cannot read the
    // texture it draws into, and after each run the result is in quarter again.
    pass(*_blur, quarter, *_scratch, {step, 0});
    pass(*_blur, *_scratch, quarter, {0, step});
  }
  Framebuffer::bind_for_drawing(target, pixels);
  return quarter.texture();
}

}  // namespace eng
