#pragma once
// Colour arithmetic shared by the game's units (the interface kit's button
// looks, the board's ring, the celebration's colours): one definition, so a
// colour "lightened by 0.4" is the same colour wherever the game names it.

#include <glm/glm.hpp>

// Moves red, green and blue the fraction f of the way toward 1; alpha stays.
// White stays white.
inline glm::vec4 lighten(glm::vec4 c, float f) {
  return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a};
}

// Moves red, green and blue the fraction f of the way toward 0; alpha stays.
inline glm::vec4 darken(glm::vec4 c, float f) {
  return {glm::vec3(c) * (1.0f - f), c.a};
}
