#pragma once
// Water painters: a still or rippled surface below a horizon that mirrors
// what is already painted above it, with glints along the sun's path, and a
// top-down water surface (lagoons, ponds) with depth colour and caustics.

#include "color.h"
#include "scene.h"
#include "shapes.h"

namespace pictures {

struct WaterStyle {
  float horizon = 0.6f;
  Rgb deep{0.05f, 0.15f, 0.25f};
  float reflect = 0.7f;  // how much of the mirrored picture shows
  float ripple = 1.0f;   // strength of the distortion and the ripple lines
  float sun_x = -1.0f;   // the column of the glitter path, or < 0 for none
  Rgb glint{1.0f, 0.9f, 0.7f};
};
void water(Scene& s, const WaterStyle& style);

// Bright threads of light that a rippled surface focuses on shallow ground.
float caustics(const Noise& n, glm::vec2 p);

// Seen from above: colour by depth(p) (0 shallow … 1 deep), caustic light on
// the shallows and wind waves with glints everywhere.
template <class Depth>
void water_from_above(Scene& s, Region r, Rgb shallow, Rgb deep, Depth depth) {
  const Noise n = s.noise.fork(950);
  s.canvas.shade(r, [&](glm::vec2 p, Rgb& c) {
    const float d = glm::clamp(depth(p), 0.0f, 1.0f);
    Rgb colour = glm::mix(shallow, deep, d);
    colour *= 0.9f + 0.18f * n.fbm(p * 6.0f, 4);
    colour += Rgb(0.9f, 1.0f, 1.0f) * caustics(n, p) * (1.0f - d) * 0.28f;
    // Wind waves over the whole surface, with glints on their crests.
    const glm::vec2 w = n.warp(glm::vec2(p.x * 40.0f, p.y * 22.0f), 1.2f, 3);
    const float waves = n.fbm(w, 3);
    colour *= 0.92f + 0.14f * waves;
    colour += Rgb(1.0f) * smooth(0.45f, 0.75f, waves) * (0.15f + 0.25f * d);
    c = colour;
  });
}

}  // namespace pictures
