#pragma once
// Colour helpers shared by the scene's units.

#include <glm/glm.hpp>

// Moves red, green and blue the fraction f of the way toward 1; alpha stays.
inline glm::vec4 lighten(glm::vec4 c, float f) {
  return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a};
}
