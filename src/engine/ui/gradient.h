#pragma once
// Gradient: colours at offsets from 0 to 1, sampled with linear blending
// between neighbours and held flat beyond the ends. Particles colour their
// pieces over life and pick each piece's colour from one.
//
// Not for drawing gradients on screen.

#include <glm/glm.hpp>

#include <vector>

namespace eng {

struct Gradient {
  struct Stop {
    float offset;
    glm::vec4 colour;
  };
  std::vector<Stop> stops;  // in rising offset

  // Colours spread evenly: the first at 0, the last at 1.
  static Gradient even(const std::vector<glm::vec4>& colours);
  // White when there are no stops.
  glm::vec4 sample(float t) const;
};

}  // namespace eng
