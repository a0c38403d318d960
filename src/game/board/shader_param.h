#pragma once
// shader_param: a named parameter of a material as a value a tween can move
// (a real, a pair or a colour), read back from the material itself so a
// tween that starts from the present value starts where the picture is.
//
//   tile->create_tween()->to(shader_param<float>(material, "glow"), 0.0f, 0.9);
//
// The Prop holds the material by reference count; bind the tween to the
// node that shows the material, so the animation ends with it.
//
// glowing_param is the same for a real that makes its material glow while
// it is away from its resting value (a tile's "glow", the tray's "pulse"):
// it keeps the material's glows flag in step, so the renderer spends
// nothing on glow while every such parameter rests.

#include "core/tween.h"
#include "render/material.h"

#include <memory>
#include <string>

template <class T>
eng::Prop<T> shader_param(std::shared_ptr<eng::Material> material, std::string name) {
  return {[material, name] {
            const glm::vec4 v = material->value(name).value_or(glm::vec4(0.0f));
            if constexpr (std::is_same_v<T, float>)
              return v.x;
            else if constexpr (std::is_same_v<T, glm::vec2>)
              return glm::vec2(v);
            else
              return T(v);
          },
          [material, name](const T& v) { material->set(name, v); }};
}

inline eng::Prop<float> glowing_param(std::shared_ptr<eng::Material> material, std::string name, float rest) {
  eng::Prop<float> p = shader_param<float>(material, name);
  p.set = [material, name, rest](const float& v) {
    material->set(name, v);
    material->glows = v != rest;
  };
  return p;
}
