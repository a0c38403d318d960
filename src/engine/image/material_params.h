#pragma once
// MaterialParams: the named parameters of a material as code that must stay
// free of any graphics API sees them. The interface toolkit's widgets and
// the drawings they record hold a custom material through it: they set and
// read its values and pictures by name, and a recording notes its revision
// so that it can tell the material's look changed. The renderer's Material
// (render/material.h) implements it, and the glue that hands a recording to
// the GPU (ui_render/ui_renderer.h) draws through that; tests of the
// toolkit stand in for it with no GPU at all.
//
// Every value is kept as four floats whatever its type (a real uses x, a
// pair x and y); setting a name the material's program lacks does nothing
// and returns false.
//
// Not for programs, render state or drawing: those are the renderer's.

#include "image/texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

class MaterialParams {
 public:
  virtual ~MaterialParams() = default;

  bool set(std::string_view name, float v) { return set_value(name, {v, 0, 0, 0}); }
  bool set(std::string_view name, glm::vec2 v) { return set_value(name, {v, 0, 0}); }
  bool set(std::string_view name, glm::vec3 v) { return set_value(name, {v, 0}); }
  bool set(std::string_view name, glm::vec4 v) { return set_value(name, v); }
  virtual bool set(std::string_view name, TextureRef texture) = 0;
  virtual bool set_value(std::string_view name, glm::vec4 v) = 0;
  // The present value of a numeric parameter; nothing for an unknown name.
  virtual std::optional<glm::vec4> value(std::string_view name) const = 0;
  virtual TextureRef texture(std::string_view name) const = 0;
  // Goes up whenever a parameter takes a new value, so that a recorded
  // drawing can tell the material's look changed.
  virtual std::uint64_t revision() const = 0;
};

}  // namespace eng
