#include "render/mesh.h"

#include "render/gl_epoch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace eng {

Mesh::Mesh(std::vector<Vertex3D> vertices) : _vertices(std::move(vertices)) {
  static std::uint64_t next_id = 0;
  _id = ++next_id;
  if (_vertices.empty()) return;
  _min = _max = _vertices.front().position;
  for (const auto& v : _vertices) {
    _min = glm::min(_min, v.position);
    _max = glm::max(_max, v.position);
  }
}

std::shared_ptr<Mesh> Mesh::plane(glm::vec2 size) {
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 up(0, 1, 0);
  const Vertex3D a{{-h.x, 0, -h.y}, up, {0, 0}}, b{{h.x, 0, -h.y}, up, {1, 0}}, c{{h.x, 0, h.y}, up, {1, 1}},
      d{{-h.x, 0, h.y}, up, {0, 1}};
  // Clockwise seen from above, the side the normal faces.
  return std::make_shared<Mesh>(std::vector<Vertex3D>{a, b, c, a, c, d});
}

Mesh::~Mesh() {
  if (!GlEpoch::alive(_epoch)) return;
  glDeleteBuffers(1, &_vbo);
  glDeleteVertexArrays(1, &_vao);
}

void Mesh::draw() const {
  if (_vertices.empty()) return;
  if (!GlEpoch::alive(_epoch)) {
    // First draw in this context (names of an earlier context are void).
    _epoch = GlEpoch::current();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex3D)), _vertices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(Vertex3D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex3D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex3D, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex3D, uv)));
  }
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  glBindVertexArray(0);
}

} // namespace eng
