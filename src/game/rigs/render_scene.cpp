/*
 * Builds a fixed lit scene straight from meshes, lights and a camera, with no game rules behind
 * it: an n by n board of tiles on a tray, with one cell left empty. The constructor does all the
 * work, and cell_pos() and to_pixel() then tell where a cell lies and where a point appears in an
 * image.
 */
#include "rigs/render_scene.h"

#include "board/meshes.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace eng;

namespace {

std::shared_ptr<Material> lit(glm::vec4 albedo) {
  auto m = std::make_shared<Material>(Program::load("shaders/lit.glsl"));
  m->set("albedo", albedo);
  return m;
}

}  // namespace

RenderScene::RenderScene(Renderer& renderer, int size) : n(size) {
  // A reference: these settings change the renderer itself and stay after the scene is gone.
  Environment& env = renderer.environment();
  env.ambient_colour = {0.75f, 0.72f, 0.8f};
  env.ambient_energy = 0.45f;
  env.exposure = 1.0f;
  env.glow = true;
  env.glow_intensity = 0.7f;
  env.glow_strength = 1.0f;
  env.glow_bloom = 0.0f;
  env.glow_hdr_threshold = 1.05f;
  env.glow_levels = {0, 1, 1, 1, 1, 0, 0};
  env.msaa = true;

  sun = root.emplace_child<DirectionalLight>();
  sun->set_rotation(glm::radians(glm::vec3(-58.0f, -32.0f, 0.0f)));
  sun->energy = 0.95f;
  sun->colour = {1.0f, 0.95f, 0.88f};
  sun->shadow = true;
  sun->shadow_bias = 0.02f;
  sun->shadow_normal_bias = 1.0f;
  sun->shadow_blur = 2.0f;
  sun->shadow_map_size = 2048;
  sun->shadow_distance = 40.0f;

  rim = root.emplace_child<DirectionalLight>();
  rim->set_rotation(glm::radians(glm::vec3(-22.0f, 150.0f, 0.0f)));
  rim->energy = 0.45f;
  rim->colour = {0.7f, 0.8f, 1.0f};

  // The framing of a 4×4 board in a whole 9:16 viewport, pitched 64° down.
  camera = root.emplace_child<Camera3D>();
  camera->fov_y = 38.0f;
  camera->z_near = 0.1f;
  camera->z_far = 300.0f;
  // The distance scales with the board's half width plus a margin: n = 4 gives 2.2 / 2.2, so
  // 13.08, and n = 3 gives 1.7 / 2.2, so about 10.11.
  const float d = 13.084001f * (n * 0.5f + 0.2f) / 2.2f, pitch = glm::radians(64.0f);
  // The position lies d from the origin along the pitch, so the rotation by -pitch below aims the
  // camera at the board's centre.
  camera->set_position({0.0f, d * std::sin(pitch), d * std::cos(pitch)});
  camera->set_rotation({-pitch, 0.0f, 0.0f});
  camera->v_offset = -0.091644f;

  const float outer = n + 0.4f;
  tray = root.emplace_child<MeshInstance>(Meshes::rounded_box({outer, 0.22f, outer}, 0.16f),
                                          lit({0.22f, 0.2f, 0.27f, 1}));
  // Puts the tray's top at -0.005, just under the plane of the cells, and its underside at -0.225,
  // above the contact shadow.
  tray->set_position({0.0f, -0.115f, 0.0f});

  auto shade = std::make_shared<Material>(Program::load("shaders/unlit.glsl"));
  shade->set("tex", Meshes::soft_dot(128, 1.4f));
  shade->set("albedo", glm::vec4(0, 0, 0, 0.55f));
  shade->blend = Material::Blend::alpha;
  shade->depth_write = false;
  contact_shadow = root.emplace_child<MeshInstance>(Mesh::plane(glm::vec2(1.5f * outer)), shade);
  contact_shadow->set_position({0.0f, -0.27f, 0.0f});
  contact_shadow->casts_shadow = false;

  const auto tile_mesh = Meshes::rounded_box({0.94f, 0.26f, 0.94f}, 0.07f);
  for (int cell = 0; cell < n * n; ++cell) {
    if (cell == gap()) {
      // The empty cell keeps a null entry so that tiles stays indexed by cell; check for null
      // before use.
      tiles.push_back(nullptr);
      continue;
    }
    // A soft gradient stands in for the picture.
    const float u = static_cast<float>(cell % n) / (n - 1), v = static_cast<float>(cell / n) / (n - 1);
    // For n = 4, cell 6 has u = 2/3 and v = 1/3, giving about (0.68, 0.55, 0.53).
    auto material = lit({0.35f + 0.5f * u, 0.45f + 0.3f * v, 0.8f - 0.4f * u, 1});
    // Red and green exceed the glow threshold of 1.05 set above, so this tile feeds the glow.
    if (cell == GLOWING) material->set("emission", glm::vec3(1.6f, 1.3f, 0.7f));
    auto* tile = root.emplace_child<MeshInstance>(tile_mesh, material);
    tile->set_position(cell_pos(cell) + glm::vec3(0.0f, TILE_TOP / 2, 0.0f));
    tiles.push_back(tile);
  }
}

glm::vec3 RenderScene::cell_pos(int cell) const {
  // Cells are one unit apart and centred on the origin, row by row: for n = 4, cell 6 is at (0.5,
  // 0, -0.5).
  return {(cell % n - (n - 1) / 2.0f), 0.0f, (cell / n - (n - 1) / 2.0f)};
}

glm::vec2 RenderScene::to_pixel(glm::vec3 point, glm::ivec2 size) const {
  const glm::vec4 clip =
      camera->projection(static_cast<float>(size.x) / size.y) * camera->view() * glm::vec4(point, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // The size must be that of the image drawn, as it sets both the aspect and the scale.
  return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y};
}
