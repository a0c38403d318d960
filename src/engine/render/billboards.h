#pragma once
// Billboards: square quads that always face the camera, at points given in
// scene coordinates (so particles, once born, do not follow their emitter),
// each with its own side and colour, all drawn with one material whose
// program reads the vertex colour (shaders/particle.glsl). A particle system
// moves the quads every frame; the renderer turns them toward the camera.
//
// Usage:
//     auto* sparks = fx.emplace_child<Billboards>(material);
//     sparks->quads = {{pos, 0.1f, {1, 0.85f, 0.5f, 1}}, ...};
//
// Not for: simulating particles (the game's effects do that).

#include "core/node3d.h"
#include "render/material.h"

#include <memory>
#include <vector>

namespace eng {

struct Billboard {
  glm::vec3 position{0.0f};  // scene coordinates
  float size = 1.0f;
  glm::vec4 colour{1.0f};
};

class Billboards : public Node3D {
 public:
  explicit Billboards(std::shared_ptr<Material> material_ref = nullptr) : material(std::move(material_ref)) {}

  std::shared_ptr<Material> material;
  std::vector<Billboard> quads;
};

}  // namespace eng
