/*
 * Setters store a value and bump the node's own revision, even when the value is unchanged.
 * Matrices are not cached: each query rebuilds them from the stored fields, walking up through the
 * ancestors. Moving a parent therefore changes a child's global transform but not the child's
 * revision.
 */
#include "core/node3d.h"

#include <cmath>

namespace eng {

void Node3D::set_position(const glm::vec3& p) {
  _position = p;
  ++_revision;
}

void Node3D::set_rotation(const glm::vec3& euler_radians) {
  _rotation = euler_radians;
  ++_revision;
}

void Node3D::set_scale(const glm::vec3& s) {
  _scale = s;
  ++_revision;
}

void Node3D::set_visible(bool visible) {
  _visible = visible;
  ++_revision;
}

glm::mat3 Node3D::basis(const glm::vec3& e) {
  const float cx = std::cos(e.x), sx = std::sin(e.x);
  const float cy = std::cos(e.y), sy = std::sin(e.y);
  const float cz = std::cos(e.z), sz = std::sin(e.z);
  // glm matrices are column-major: each mat3 below is written column by column.
  const glm::mat3 rx(1, 0, 0, 0, cx, sx, 0, -sx, cx);
  // With y at a quarter turn the first column becomes (0, 0, −1), so +x swings to −z.
  const glm::mat3 ry(cy, 0, -sy, 0, 1, 0, sy, 0, cy);
  const glm::mat3 rz(cz, sz, 0, -sz, cz, 0, 0, 0, 1);
  return ry * rx * rz;
}

glm::mat4 Node3D::local_transform() const {
  const glm::mat3 r = basis(_rotation);
  glm::mat4 m(1.0f);
  // Scaling the columns of R equals R · scale, so the scale acts along the node's own axes, before
  // rotation.
  m[0] = glm::vec4(r[0] * _scale.x, 0.0f);
  m[1] = glm::vec4(r[1] * _scale.y, 0.0f);
  m[2] = glm::vec4(r[2] * _scale.z, 0.0f);
  m[3] = glm::vec4(_position, 1.0f);
  return m;
}

const Node3D* Node3D::parent_3d() const {
  for (const Node* p = parent(); p; p = p->parent()) {
    // The cast skips plain nodes, which have no transform or visibility.
    if (const auto* n = dynamic_cast<const Node3D*>(p)) return n;
  }
  return nullptr;
}

glm::mat4 Node3D::global_transform() const {
  const Node3D* up = parent_3d();
  return up ? up->global_transform() * local_transform() : local_transform();
}

glm::vec3 Node3D::to_global(const glm::vec3& local_point) const {
  // The w of 1 makes the translation apply to the point.
  return glm::vec3(global_transform() * glm::vec4(local_point, 1.0f));
}

glm::vec3 Node3D::to_local(const glm::vec3& global_point) const {
  return glm::vec3(glm::inverse(global_transform()) * glm::vec4(global_point, 1.0f));
}

bool Node3D::visible_in_tree() const {
  for (const Node3D* n = this; n; n = n->parent_3d()) {
    if (!n->_visible) return false;
  }
  return true;
}

}  // namespace eng
