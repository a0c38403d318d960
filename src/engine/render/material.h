#pragma once
// Material: a Program together with the values of its named parameters and
// the render state it draws with (blending, depth test and write, culling).
// Materials are cheap; each tile has its own, all sharing one program. The
// same Material type draws 2D batches (Canvas2D) and 3D meshes (Renderer).
//
// Usage:
//     Material m(Program::load("shaders/tile.glsl"));
//     m.set("glow", 0.5f);  m.set("home", glm::vec2(1, 2));
//     m.set("photo", texture);
//     m.blend = Material::Blend::alpha;  m.depth_write = false;
//     glm::vec4 now = *m.value("glow");   // tweens read and write values
//
// Every value is kept as four floats whatever its type (a real uses x, a pair
// x and y); setting a name the program lacks does nothing and returns false.
// Code without GL (the interface toolkit) reaches the parameters through
// MaterialParams (image/material_params.h).
// Not for: compiling (Program) or deciding when to draw (Renderer).

#include "image/material_params.h"
#include "image/texture.h"
#include "render/program.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Material final : public MaterialParams {
 public:
  enum class Blend {
    opaque,         // replaces what lies behind
    alpha,          // straight alpha: colour × a + behind × (1 − a)
    premultiplied,  // colour already multiplied by alpha
    additive,       // colour × a added to what lies behind
  };
  enum class Cull { back, front, none };

  // A material of no program draws nothing.
  explicit Material(ProgramRef program = nullptr);

  const ProgramRef& program() const { return _program; }

  using MaterialParams::set;  // a real, a pair, a 3-vector or a colour
  bool set(std::string_view name, TextureRef texture) override;
  bool set_value(std::string_view name, glm::vec4 v) override;
  std::optional<glm::vec4> value(std::string_view name) const override;
  TextureRef texture(std::string_view name) const override;
  std::uint64_t revision() const override { return _revision; }

  Blend blend = Blend::opaque;
  bool depth_test = true;
  bool depth_write = true;
  Cull cull = Cull::back;
  // Transparent materials draw in rising priority, then far to near.
  int priority = 0;
  // Whether what it draws may be brighter than the glow threshold. The
  // renderer skips the glow passes on a frame in which nothing drawn may
  // glow; a material whose program stays below the threshold except when a
  // parameter says otherwise clears it while that parameter rests.
  bool glows = true;

  // Makes the program current, uploads the parameters (textures from unit 0
  // up) and sets the render state. Returns the first free texture unit, or -1
  // when there is no program.
  int bind() const;

 private:
  ProgramRef _program;
  std::vector<glm::vec4> _values;
  std::vector<TextureRef> _textures;
  std::uint64_t _revision = 0;
};

}  // namespace eng
