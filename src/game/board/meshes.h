#pragma once
// Meshes: the geometry and sprite images the board scene makes instead of
// loading them: the rounded box of the tray and of every tile, the soft round
// dot of the contact shadow and of round particles, and the four-pointed
// sparkle of spark particles. All three operations are class-level; every
// result is cached under a key of its arguments and shared by all users, so
// two equal requests return the very same object.
//
// The geometry is made on the CPU (eng::Mesh uploads itself when first drawn
// in each GL context) and the sprites go to the GPU through an injected
// texture factory, so all of it is tested without a window. A sprite whose
// GL context is gone is made anew in the current one, at the size it had.
// Not for: drawing, or any per-board state.

#include "image/texture.h"
#include "render/mesh.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <variant>

class Meshes {
 public:
  // A closed box of full extent size centred on the origin whose edges and
  // corners are rounded with radius r (clamped to just under the smallest
  // half extent), k segments per 45° of rounding. Triangles run clockwise
  // seen from outside; texture coordinates are the top-down projection
  // (x / size.x + 0.5, z / size.z + 0.5) on every face. Needs r > 0 and
  // k ≥ 1: a sharp box has no normal at its edges.
  static std::shared_ptr<eng::Mesh> rounded_box(glm::vec3 size, float r, int k = 4);
  // A white square sprite of side size pixels whose alpha falls from the
  // centre to the inscribed circle as (1 − d)^hardness.
  static eng::TextureRef soft_dot(int size = 64, float hardness = 2.2f);
  // A white four-pointed star sprite. Cached under one key: only the first
  // size ever asked for is made.
  static eng::TextureRef sparkle(int size = 64);

  // The factory that turns sprite images into textures: the renderer's GPU
  // one unless replaced (tests use a CPU one). Set it before the first
  // sprite is asked for; sprites need a GL context with the GPU factory.
  static void set_texture_factory(eng::TextureFactory factory);

 private:
  using Entry = std::variant<std::shared_ptr<eng::Mesh>, eng::TextureRef>;
  // The cached sprite under key if it can still be drawn, else null.
  static eng::TextureRef cached_sprite(const std::string& key);
  static eng::TextureRef store(const std::string& key, const eng::Image& image);
  static std::map<std::string, Entry> _cache;
  static eng::TextureFactory _factory;
};
