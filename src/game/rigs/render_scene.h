#pragma once
// RenderScene: the renderer's reference scene, shared by the render test and
// the render benchmark: a board's worth of tiles (the game's tile box) on
// its tray, lit by the game's sun (casting the shadow) and rim light,
// with the game's ambient light and glow, seen by the game's camera framed
// for a portrait 9:16 viewport (for a 4×4 board; larger boards stand
// proportionally farther). One tile is lit from within above the glow
// threshold so the glow has something to show. Under the tray lies the
// board's contact shadow, an unlit, alpha-blended soft dot.
//
// The environment, lights and camera are written out here rather than taken
// from World: they are the game's as they stood when the render benchmark's
// goal was set against this scene, and they stay so when the game's look
// changes, so that the yardstick (and the renderer tests' pictures) do not
// move with it.

#include "core/node.h"
#include "render/camera3d.h"
#include "render/directional_light.h"
#include "render/mesh_instance.h"
#include "render/renderer.h"

#include <vector>

struct RenderScene {
  static constexpr int GLOWING = 5;  // the tile (and cell) that glows
  static constexpr float TILE_TOP = 0.26f;

  // Sets the renderer's environment and builds an n×n board (4 by default;
  // 6 makes the 37 boxes of the largest board).
  explicit RenderScene(eng::Renderer& renderer, int size = 4);

  // The empty cell, the last.
  int gap() const { return n * n - 1; }
  // Where a cell's tile stands, y = 0 at its foot.
  glm::vec3 cell_pos(int cell) const;
  // The pixel (x right, y down) a scene point appears at.
  glm::vec2 to_pixel(glm::vec3 point, glm::ivec2 size) const;

  int n;
  eng::Node root;
  eng::Camera3D* camera = nullptr;
  eng::DirectionalLight* sun = nullptr;
  eng::DirectionalLight* rim = nullptr;
  eng::MeshInstance* tray = nullptr;
  eng::MeshInstance* contact_shadow = nullptr;  // the soft dot under the tray
  std::vector<eng::MeshInstance*> tiles;        // by cell; none for the gap
};
