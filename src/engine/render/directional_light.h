#pragma once
// DirectionalLight: sunlight from one direction, a Node3D whose light travels
// along its own −z (so its Euler angles aim it). Colour times energy is what
// a surface facing it receives. One light of a scene may cast a soft shadow.
//
// Usage:
//     auto* sun = root.emplace_child<DirectionalLight>();
//     sun->set_rotation(glm::radians(glm::vec3(-58, -32, 0)));
//     sun->energy = 0.95f; sun->shadow = true;
//
// Not for: point or spot lights, which this game does not use.

#include "core/node3d.h"

namespace eng {

class DirectionalLight : public Node3D {
 public:
  using Node3D::Node3D;

  glm::vec3 colour{1.0f};
  float energy = 1.0f;

  bool shadow = false;
  float shadow_bias = 0.02f;        // world units toward the light
  float shadow_normal_bias = 1.0f;  // shadow-map texels along the surface normal
  float shadow_blur = 1.0f;         // spread of the soft edge, in texels
  int shadow_map_size = 2048;
  float shadow_distance = 40.0f;  // the shadow covers the scene up to this far from its centre

  // The way the light travels, unit length, in scene coordinates.
  glm::vec3 direction() const;
};

}  // namespace eng
