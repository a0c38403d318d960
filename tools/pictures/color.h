#pragma once
// Colours and gradients for the picture generator: an Rgb is three floats on
// the 0…1 scale (sRGB-encoded, as the files store them), and a Gradient is a
// list of stops sampled with linear blending between neighbours.
//
// Painters think in palettes, not in bytes; conversion to 8-bit happens once,
// when a Canvas becomes an image.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace pictures {

using Rgb = glm::vec3;

// 0xRRGGBB, the way palettes are usually written down.
constexpr Rgb hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f};
}

// Blends colour over base with opacity alpha (0 leaves base as it is).
inline void blend(Rgb& base, const Rgb& colour, float alpha) {
  base += (colour - base) * glm::clamp(alpha, 0.0f, 1.0f);
}

class Gradient {
 public:
  // Stops as (position, colour) with positions rising from 0 to 1.
  Gradient(std::initializer_list<std::pair<float, Rgb>> stops) : _stops(stops) {}

  Rgb at(float t) const {
    if (t <= _stops.front().first) return _stops.front().second;
    for (std::size_t i = 1; i < _stops.size(); ++i) {
      if (t <= _stops[i].first) {
        const auto& [t0, c0] = _stops[i - 1];
        const auto& [t1, c1] = _stops[i];
        return glm::mix(c0, c1, (t - t0) / (t1 - t0));
      }
    }
    return _stops.back().second;
  }

 private:
  std::vector<std::pair<float, Rgb>> _stops;
};

}  // namespace pictures
