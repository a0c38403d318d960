#include "render/canvas2d.h"

#include "render/gl_epoch.h"

#include <epoxy/gl.h>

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

void Canvas2D::begin(glm::vec2 size_units, glm::ivec2 size_pixels) {
  _size = glm::max(size_units, glm::vec2(1.0f));
  _pixels = glm::max(size_pixels, glm::ivec2(1));
  glViewport(0, 0, _pixels.x, _pixels.y);
  glDisable(GL_SCISSOR_TEST);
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
  // Orphaning the store each time it grows or is reused lets the driver hand
  // out fresh memory instead of waiting for the previous draw to finish.
  if (bytes > _capacity) _capacity = bytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), triangles.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

void Canvas2D::set_clip(std::optional<Rect2D> clip) {
  if (!clip) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const float sx = _pixels.x / _size.x, sy = _pixels.y / _size.y;
  const int x0 = static_cast<int>(std::floor(clip->x * sx));
  const int x1 = static_cast<int>(std::ceil((clip->x + clip->w) * sx));
  const int y0 = static_cast<int>(std::floor(clip->y * sy));
  const int y1 = static_cast<int>(std::ceil((clip->y + clip->h) * sy));
  glEnable(GL_SCISSOR_TEST);
  // GL counts scissor rows from the bottom.
  glScissor(x0, _pixels.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace eng
