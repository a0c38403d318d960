#include "render/mesh.h"

#include "render/gl_epoch.h"

#include "render/gl_api.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <map>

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
  glDeleteBuffers(2, _buffers);
  glDeleteVertexArrays(1, &_vao);
}

void Mesh::draw() const {
  if (_vertices.empty()) return;
  if (!GlEpoch::alive(_epoch)) upload();
  glBindVertexArray(_vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

// First draw in this context (names of an earlier context are void). Equal
// vertices, which neighbouring triangles repeat, are sent once and indexed,
// so the GPU shades each one once instead of up to six times: on a software
// GPU the vertex work is single-threaded and shows in every frame.
void Mesh::upload() const {
  std::vector<Vertex3D> unique;
  std::vector<std::uint32_t> indices;
  indices.reserve(_vertices.size());
  static_assert(sizeof(Vertex3D) == 8 * sizeof(std::uint32_t), "a vertex is eight floats, no padding");
  const auto bits = [](const Vertex3D& v) {
    std::array<std::uint32_t, 8> key;
    std::memcpy(key.data(), &v, sizeof key);
    return key;
  };
  std::map<std::array<std::uint32_t, 8>, std::uint32_t> seen;
  for (const auto& v : _vertices) {
    const auto [at, fresh] = seen.try_emplace(bits(v), static_cast<std::uint32_t>(unique.size()));
    if (fresh) unique.push_back(v);
    indices.push_back(at->second);
  }
  _epoch = GlEpoch::current();
  glGenVertexArrays(1, &_vao);
  glGenBuffers(2, _buffers);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(Vertex3D)), unique.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(Vertex3D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex3D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex3D, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex3D, uv)));
  glBindVertexArray(0);
}

}  // namespace eng
