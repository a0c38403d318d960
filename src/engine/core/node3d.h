#pragma once
// Node3D: a node placed in the 3D scene, with a position, a rotation, a scale
// and a visibility, composing with the nearest Node3D above it (plain nodes
// between them pass the frame through unchanged).
//
// The rotation is a triple of Euler angles in radians about x, y and z,
// applied to a point z first, then x, then y: R = Ry · Rx · Rz, and the local
// transform is translate · R · scale. Points convert between a node's own
// frame and the scene's with to_global and to_local (picking on a tilted
// board undoes the tilt this way).
//
// Not here: meshes, lights and the camera, which the renderer derives.

#include "core/node.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

class Node3D : public Node {
 public:
  using Node::Node;

  const glm::vec3& position() const { return _position; }
  const glm::vec3& rotation() const { return _rotation; }
  const glm::vec3& scale() const { return _scale; }
  bool visible() const { return _visible; }
  void set_position(const glm::vec3& p);
  void set_rotation(const glm::vec3& euler_radians);
  void set_scale(const glm::vec3& s);
  void set_visible(bool visible);

  // The rotation matrix of Euler angles in this node's order.
  static glm::mat3 basis(const glm::vec3& euler_radians);

  glm::mat4 local_transform() const;
  // Scene from own frame: every Node3D ancestor's local transform, outermost first.
  glm::mat4 global_transform() const;
  glm::vec3 global_position() const { return glm::vec3(global_transform()[3]); }
  glm::vec3 to_global(const glm::vec3& local_point) const;
  // Undefined (not-a-number) while a scale in the chain is zero.
  glm::vec3 to_local(const glm::vec3& global_point) const;

  // Drawn only when this node and every Node3D above it are visible.
  bool visible_in_tree() const;

  // Grows on every change of position, rotation, scale or visibility, so a
  // renderer can tell cheaply whether something moved since it last looked.
  std::uint64_t revision() const { return _revision; }

 private:
  const Node3D* parent_3d() const;

  glm::vec3 _position{0.0f};
  glm::vec3 _rotation{0.0f};
  glm::vec3 _scale{1.0f};
  bool _visible = true;
  std::uint64_t _revision = 0;
};

}  // namespace eng
