#pragma once
// MeshInstance: a mesh drawn with a material at a Node3D's place. Mesh and
// material are shared references, so every tile can share one mesh while
// holding a material of its own.
//
// Usage:
//     auto* tile = pivot.emplace_child<MeshInstance>(mesh, material);
//     tile->material->set("glow", 0.4f);
//
// Not for: particles (Billboards) or 2D drawing (Canvas2D).

#include "core/node3d.h"
#include "render/material.h"
#include "render/mesh.h"

#include <memory>

namespace eng {

class MeshInstance : public Node3D {
 public:
  MeshInstance(std::shared_ptr<Mesh> mesh_ref = nullptr, std::shared_ptr<Material> material_ref = nullptr)
      : mesh(std::move(mesh_ref)), material(std::move(material_ref)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool casts_shadow = true;
  // A coarser stand-in for mesh in the shadow map, where its fine detail
  // would cost triangles and show as nothing; none draws mesh itself.
  std::shared_ptr<Mesh> shadow_mesh;
};

}  // namespace eng
