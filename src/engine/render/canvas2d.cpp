#include "render/canvas2d.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

#include <cassert>
#include <cmath>
#include <cstddef>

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
  if (!GlEpoch::alive(_epoch)) return;
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

void Canvas2D::begin(glm::vec2 size_units, glm::ivec2 size_pixels, std::optional<glm::ivec4> bounds) {
  _size = glm::max(size_units, glm::vec2(1.0f));
  _pixels = glm::max(size_pixels, glm::ivec2(1));
  _bounds = bounds;
  glViewport(0, 0, _pixels.x, _pixels.y);
  set_clip(std::nullopt);
}

Rect2D Canvas2D::visible() const {
  if (!_bounds) return {0.0f, 0.0f, _size.x, _size.y};
  const glm::vec2 unit = _size / glm::vec2(_pixels);  // units per pixel
  const float top = static_cast<float>(_pixels.y - (_bounds->y + _bounds->w));
  return {_bounds->x * unit.x, top * unit.y, _bounds->z * unit.x, _bounds->w * unit.y};
}

void Canvas2D::draw(const Material& material, std::span<const Vertex2D> triangles) {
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

void Canvas2D::set_clip(std::optional<Rect2D> clip) {
  if (!clip && !_bounds) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // x0, y0, x1, y1 in pixels; GL counts scissor rows from the bottom.
  glm::ivec4 box = _bounds
                       ? glm::ivec4(_bounds->x, _bounds->y, _bounds->x + _bounds->z, _bounds->y + _bounds->w)
                       : glm::ivec4(0, 0, _pixels.x, _pixels.y);
  if (clip) {
    const float sx = _pixels.x / _size.x, sy = _pixels.y / _size.y;
    const int x0 = static_cast<int>(std::floor(clip->x * sx));
    const int x1 = static_cast<int>(std::ceil((clip->x + clip->w) * sx));
    const int y0 = static_cast<int>(std::floor(clip->y * sy));
    const int y1 = static_cast<int>(std::ceil((clip->y + clip->h) * sy));
    box = {std::max(box.x, x0), std::max(box.y, _pixels.y - y1), std::min(box.z, x1),
           std::min(box.w, _pixels.y - y0)};
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, std::max(0, box.z - box.x), std::max(0, box.w - box.y));
}

}  // namespace eng
