#pragma once
// Water painters: a still or rippled surface below a horizon that mirrors
// what is already painted above it, with glints along the sun's path, and a
// top-down water surface (lagoons, ponds) with depth colour and caustics.

#include "color.h"
#include "scene.h"

namespace pictures {

struct WaterStyle {
  float horizon = 0.6f;
  Rgb deep{0.05f, 0.15f, 0.25f};
  float reflect = 0.7f;     // how much of the mirrored picture shows
  float ripple = 1.0f;      // strength of the distortion and the ripple lines
  float sun_x = -1.0f;      // the column of the glitter path, or < 0 for none
  Rgb glint{1.0f, 0.9f, 0.7f};
};
void water(Scene& s, const WaterStyle& style);

// Seen from above: colour by depth(p) (0 shallow … 1 deep) with caustic light.
template <class Depth> void water_from_above(Scene& s, Region r, Rgb shallow, Rgb deep, Depth depth);

float caustics(const Noise& n, glm::vec2 p);

template <class Depth> void water_from_above(Scene& s, Region r, Rgb shallow, Rgb deep, Depth depth) {
  const Noise n = s.noise.fork(950);
  s.canvas.shade(r, [&](glm::vec2 p, Rgb& c) {
    const float d = glm::clamp(depth(p), 0.0f, 1.0f);
    Rgb colour = glm::mix(shallow, deep, d);
    colour *= 0.93f + 0.12f * n.fbm(p * 9.0f, 4);
    colour += Rgb(0.9f, 1.0f, 1.0f) * caustics(n, p) * (1.0f - d) * 0.28f;
    c = colour;
  });
}

} // namespace pictures
