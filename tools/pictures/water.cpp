#include "water.h"

#include <cmath>

#include "shapes.h"

namespace pictures {

float caustics(const Noise& n, glm::vec2 p) {
  // Bright threads where the folds of two warped ridged fields meet.
  const float a = n.ridged(n.warp(p * 14.0f, 0.7f, 2), 2);
  return std::pow(a, 6.0f);
}

void water(Scene& s, const WaterStyle& st) {
  const Canvas above = s.canvas;
  const Noise n = s.noise.fork(900);
  const float h = st.horizon;
  s.canvas.shade(Region{0.0f, h, 1.0f, 1.0f}, [&](glm::vec2 p, Rgb& c) {
    const float depth = (p.y - h) / (1.0f - h);  // 0 at the horizon, 1 at the bottom
    // Ripples are compressed towards the horizon, as a surface seen at a low angle is.
    const float persp = 0.04f + depth;
    const glm::vec2 q(p.x * 6.0f / persp, (p.y - h) * 70.0f / (persp * persp + 0.05f));
    // Wind roughens the water in patches, leaving calmer, glassier stretches between.
    const float wind =
        0.5f + 0.9f * smooth(-0.4f, 0.6f, n.fbm(glm::vec2(p.x * 3.0f, (p.y - h) * 8.0f / persp), 3));
    const float wave = n.fbm(glm::vec2(q.x * 0.5f, q.y * 0.12f), 4) * wind;
    const float dx = wave * 0.02f * st.ripple * persp;
    const float dy = n.fbm(glm::vec2(q.x * 0.3f, q.y * 0.1f) + 7.0f, 3) * 0.01f * st.ripple * persp;
    const glm::vec2 mirrored(p.x + dx, 2.0f * h - p.y + dy);
    Rgb colour = glm::mix(st.deep, above.sample(mirrored) * 0.92f, st.reflect * (1.0f - 0.35f * depth));
    // Ripple lines: the lit and shaded sides of the small waves.
    const float lines = n.fbm(glm::vec2(q.x * 0.9f, q.y * 0.5f) + 3.0f, 3);
    colour *= 1.0f + lines * 0.2f * st.ripple * wind;
    if (st.sun_x >= 0.0f) {
      const float path = std::exp(-std::pow((p.x - st.sun_x) / (0.05f + depth * 0.12f), 2.0f));
      const float sparkle = smooth(0.25f, 0.6f, n.fbm(glm::vec2(q.x * 1.5f, q.y * 0.8f) + 9.0f, 3));
      colour += st.glint * path * sparkle * (0.9f - 0.5f * depth);
    }
    c = colour;
  });
}

}  // namespace pictures
