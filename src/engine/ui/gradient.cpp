/*
 * Spreads colours evenly as stops, and samples them by walking to the first stop at or beyond the
 * asked offset and blending from the one before.
 */
#include "ui/gradient.h"

namespace eng {

Gradient Gradient::even(const std::vector<glm::vec4>& colours) {
  Gradient g;
  const std::size_t n = colours.size();
  // Three colours land at 0, 0.5 and 1; a lone one sits at 0, which avoids dividing by zero.
  for (std::size_t i = 0; i < n; ++i)
    g.stops.push_back({n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f, colours[i]});
  return g;
}

glm::vec4 Gradient::sample(float t) const {
  if (stops.empty()) return glm::vec4(1.0f);
  if (t <= stops.front().offset) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const Stop& a = stops[i - 1];
    const Stop& b = stops[i];
    if (t <= b.offset) {
      const float span = b.offset - a.offset;
      return span > 0 ? glm::mix(a.colour, b.colour, (t - a.offset) / span) : b.colour;
    }
  }
  return stops.back().colour;
}

}  // namespace eng
