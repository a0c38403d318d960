/*
 * Draws batches of 2D triangles given in viewport units through one vertex array and buffer,
 * refilled for each draw. begin sets the units, the pixel size and the optional part being
 * redrawn; the clip and that part together become the GL scissor box, which the later draws rely
 * on. begin_target puts this state aside to draw into a texture, and end_target brings it back. A
 * frosted shape first gets a blurred copy of what lies behind it, then goes through the ordinary
 * draw. Units count y down from the top while GL counts rows from the bottom, so the conversions
 * flip y.
 */
#include "render/canvas2d.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

namespace eng {

Canvas2D::Canvas2D() : _epoch(GlEpoch::current()) {
  assert(_epoch != 0 && "Canvas2D: no GL context");
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  constexpr GLsizei stride = sizeof(Vertex2D);
  const auto attrib = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 2, offsetof(Vertex2D, pos));
  attrib(1, 2, offsetof(Vertex2D, uv));
  attrib(2, 4, offsetof(Vertex2D, colour));
  attrib(3, 4, offsetof(Vertex2D, extra));
  glBindVertexArray(0);
}

Canvas2D::~Canvas2D() {
  // Once the context is gone its object names mean nothing, and there may be no context to call GL
  // in.
  if (!GlEpoch::alive(_epoch)) return;
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

void Canvas2D::begin(glm::vec2 size_units, glm::ivec2 size_pixels, std::optional<glm::ivec4> bounds) {
  // At least one unit and one pixel each way, since the conversions divide by both sizes.
  _size = glm::max(size_units, glm::vec2(1.0f));
  _pixels = glm::max(size_pixels, glm::ivec2(1));
  _bounds = bounds;
  glViewport(0, 0, _pixels.x, _pixels.y);
  set_clip(std::nullopt);
}

Rect2D Canvas2D::visible() const {
  if (!_bounds) return {0.0f, 0.0f, _size.x, _size.y};
  const glm::vec2 unit = _size / glm::vec2(_pixels);  // units per pixel
  // Bounds are pixels from the bottom left. With 720 × 1280 units on 1440 × 2560 pixels, bounds of
  // (100, 200, 300, 400) have their top edge 1960 pixels down, giving (50, 980, 150, 200) in
  // units.
  const float top = static_cast<float>(_pixels.y - (_bounds->y + _bounds->w));
  return {_bounds->x * unit.x, top * unit.y, _bounds->z * unit.x, _bounds->w * unit.y};
}

void Canvas2D::draw(const Material& material, std::span<const Vertex2D> triangles) {
  // Drops an unfinished last triangle: 7 vertices draw 6.
  const std::size_t count = triangles.size() / 3 * 3;
  if (count == 0 || material.bind() < 0) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const int screen = material.program()->uniform("vq_screen");
  if (screen >= 0) glUniform2f(screen, _size.x, _size.y);

  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const std::size_t bytes = count * sizeof(Vertex2D);
  // A fresh store for every draw (orphaning) lets the driver hand out new
  // memory instead of waiting for the previous draw to finish. It is of this
  // draw's size, not the largest ever drawn: a software GPU takes each store
  // from the heap, and a background quad would otherwise get megabytes.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), triangles.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

// Rounds outward and adds a pixel on each side, so that edges which touch a pixel only partly are
// covered. At 2 pixels a unit and 2560 rows, the area (10, 20, 30, 40) becomes (19, 2439, 62, 82),
// counted from the bottom left.
glm::ivec4 Canvas2D::pixels_of(const Rect2D& area) const {
  const glm::vec2 scale = glm::vec2(_pixels) / _size;
  const glm::ivec2 lo =
      glm::clamp(glm::ivec2(glm::floor(glm::vec2(area.x, area.y) * scale)) - 1, glm::ivec2(0), _pixels);
  const glm::ivec2 hi = glm::clamp(
      glm::ivec2(glm::ceil(glm::vec2(area.x + area.w, area.y + area.h) * scale)) + 1, glm::ivec2(0), _pixels);
  return {lo.x, _pixels.y - hi.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

void Canvas2D::begin_target(std::unique_ptr<Framebuffer>& target, glm::ivec2 size, GlTexture::Format format,
                            glm::vec2 units, std::optional<Rect2D> area) {
  assert(!_screen && "Canvas2D: begin_target inside another");
  // Read first: making a target binds it.
  _screen = Screen{Framebuffer::bound_for_drawing(), _size, _pixels, _bounds, _clip};
  size = glm::max(size, glm::ivec2(1));
  if (!target || target->width() != size.x || target->height() != size.y)
    target = Framebuffer::colour(size.x, size.y, format, false);
  target->bind();
  _size = glm::max(units, glm::vec2(1.0f));
  _pixels = size;
  _bounds = area ? std::optional<glm::ivec4>(pixels_of(*area)) : std::nullopt;
  // Comes before the clear because glClear obeys the scissor test: with an area given, only its
  // pixels are emptied and a reused target keeps the rest of its picture.
  set_clip(std::nullopt);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Canvas2D::end_target() {
  assert(_screen && "Canvas2D: end_target without begin_target");
  if (!_screen) return;
  Framebuffer::bind_for_drawing(_screen->framebuffer, _screen->pixels);
  _size = _screen->size;
  _pixels = _screen->pixels;
  _bounds = _screen->bounds;
  // Must follow the three lines above, as the scissor box is worked out from the restored size,
  // pixels and bounds.
  set_clip(_screen->clip);
  _screen.reset();
}

// Gives two corners, (left, bottom, right, top) in pixels from the bottom, not a width and height.
// Where the clip and the bounds do not meet, right may be less than left or top less than bottom;
// callers have to treat that as empty.
glm::ivec4 Canvas2D::scissor_box() const {
  glm::ivec4 box = _bounds
                       ? glm::ivec4(_bounds->x, _bounds->y, _bounds->x + _bounds->z, _bounds->y + _bounds->w)
                       : glm::ivec4(0, 0, _pixels.x, _pixels.y);
  if (_clip) {
    const float sx = _pixels.x / _size.x, sy = _pixels.y / _size.y;
    const int x0 = static_cast<int>(std::floor(_clip->x * sx));
    const int x1 = static_cast<int>(std::ceil((_clip->x + _clip->w) * sx));
    const int y0 = static_cast<int>(std::floor(_clip->y * sy));
    const int y1 = static_cast<int>(std::ceil((_clip->y + _clip->h) * sy));
    box = {std::max(box.x, x0), std::max(box.y, _pixels.y - y1), std::min(box.z, x1),
           std::min(box.w, _pixels.y - y0)};
  }
  return box;
}

void Canvas2D::set_clip(std::optional<Rect2D> clip) {
  _clip = clip;
  // With bounds set, the scissor test stays on even without a clip, or drawing would spill outside
  // the part being redrawn.
  if (!clip && !_bounds) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // GL counts scissor rows from the bottom.
  const glm::ivec4 box = scissor_box();
  glEnable(GL_SCISSOR_TEST);
  // An empty box becomes a zero size, which draws nothing; glScissor refuses a negative one and
  // would leave the former box in force.
  glScissor(box.x, box.y, std::max(0, box.z - box.x), std::max(0, box.w - box.y));
}

void Canvas2D::draw_frosted(std::span<const Vertex2D> triangles, float reach, Rect2D bounds) {
  const std::size_t count = triangles.size() / 3 * 3;
  if (count == 0) return;
  // The shape's pixels within its clip and the screen.
  const glm::vec2 scale = glm::vec2(_pixels) / _size;
  // Bounds are lifted for this one call so that the rectangle depends only on the shape, the clip
  // and the screen. It is the key of the kept blur: cut to the redrawn part, it would differ from
  // frame to frame and the blur would not be found.
  const std::optional<glm::ivec4> redrawn = std::exchange(_bounds, std::nullopt);
  const glm::ivec4 clip = scissor_box();
  _bounds = redrawn;
  const int x0 = std::max(clip.x, static_cast<int>(std::floor(bounds.x * scale.x)));
  const int x1 = std::min(clip.z, static_cast<int>(std::ceil((bounds.x + bounds.w) * scale.x)));
  const int y0 = std::max(clip.y, _pixels.y - static_cast<int>(std::ceil((bounds.y + bounds.h) * scale.y)));
  const int y1 = std::min(clip.w, _pixels.y - static_cast<int>(std::floor(bounds.y * scale.y)));
  if (x1 <= x0 || y1 <= y0) return;
  if (!_backdrop) {
    _backdrop = std::make_unique<Backdrop>();
    _frost = std::make_unique<Material>(Program::load("shaders/frost.glsl"));
    _frost->blend = Material::Blend::alpha;
  }
  const glm::ivec4 rect{x0, y0, x1 - x0, y1 - y0};
  const float pixels_reach = reach * scale.x;
  // A frame that redraws all of the shape blurs what it drew behind it; one
  // that redraws a part in front of it (the interface redraws all of a
  // frosted shape when something behind it changes) keeps the blur it had.
  const bool whole = !redrawn || (redrawn->x <= x0 && redrawn->y <= y0 && redrawn->x + redrawn->z >= x1 &&
                                  redrawn->y + redrawn->w >= y1);
  std::shared_ptr<GlTexture> blurred = whole ? nullptr : _backdrop->kept(rect, pixels_reach);
  // Also reached by a partial redraw with no kept blur for this rectangle and reach, which then
  // has to blur the framebuffer as it stands.
  if (!blurred) blurred = _backdrop->blur(rect, pixels_reach, _pixels);
  // Sets the scissor box again after the blur's own passes, before the shape is drawn or given up.
  set_clip(_clip);
  if (!blurred) return;
  _frost->set("backdrop", blurred);
  _frost->set("backdrop_rect", glm::vec4(rect));
  draw(*_frost, triangles.first(count));
}

}  // namespace eng
