#pragma once
// Mesh: a triangle list made at run time (every triangle has three vertices
// of its own, no index list), kept on the CPU and uploaded to the GPU the
// first time it is drawn. Making one needs no GL context, so code that
// builds geometry is tested without a GPU. Meshes are shared by reference.
//
// Winding: the renderer takes triangles that run clockwise seen from the
// side their normal faces as front faces, and culls the others.
//
// Usage:
//     auto mesh = std::make_shared<Mesh>(std::move(vertices));
//     renderer.draw(mesh, material, transform);   // uploads once
//
// Vertex layout seen by a 3D program:
//     layout(location = 0) in vec3 vq_position;
//     layout(location = 1) in vec3 vq_normal;
//     layout(location = 2) in vec2 vq_uv;
//
// Not for: meshes that change every frame (Billboards stream theirs) or
// loading model files (the game makes all of its geometry).

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct Vertex3D {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

class Mesh {
 public:
  explicit Mesh(std::vector<Vertex3D> vertices);
  // A flat rectangle of size.x along x and size.y along z, centred on the
  // origin and facing up (+y); its texture coordinates run 0…1 from the −x,
  // −z corner to the +x, +z corner. Shadow planes, photo sheets, rings.
  static std::shared_ptr<Mesh> plane(glm::vec2 size);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex3D>& vertices() const { return _vertices; }
  std::size_t triangle_count() const { return _vertices.size() / 3; }
  // Unique to this mesh for the whole run, unlike its address.
  std::uint64_t id() const { return _id; }
  // Corners of the box holding every vertex.
  glm::vec3 min() const { return _min; }
  glm::vec3 max() const { return _max; }

  // Draws the triangles with whatever program and state are bound,
  // uploading them first if this context has not seen them.
  void draw() const;

 private:
  std::vector<Vertex3D> _vertices;
  std::uint64_t _id;
  glm::vec3 _min{0.0f};
  glm::vec3 _max{0.0f};
  void upload() const;
  mutable unsigned _vao = 0;
  mutable unsigned _buffers[2] = {0, 0};  // vertices, indices
  mutable unsigned _epoch = 0;
};

}  // namespace eng
