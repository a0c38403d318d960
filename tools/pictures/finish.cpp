/*
 * Adds two passes over the whole canvas: light that fans out from a point, and a closing grade of
 * vignette, contrast and grain.
 */
#include "finish.h"

#include <cmath>

#include "shapes.h"

namespace pictures {

void light_shafts(Scene& s, glm::vec2 source, Rgb colour, float strength, int shafts) {
  const Noise n = s.noise.fork(2000);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const glm::vec2 d = p - source;
    // Taking x before y puts angle zero straight below the source, so the jump from π to −π falls
    // straight above it.
    const float angle = std::atan2(d.x, d.y);
    const float beams =
        smooth(0.1f, 0.9f, n.fbm(glm::vec2(angle * static_cast<float>(shafts), 0.3f), 3) * 0.5f + 0.5f);
    const float fall = std::exp(-glm::length(d) * 1.6f);
    c += colour * beams * fall * strength;
  });
}

void finish(Scene& s, float vignette) {
  const Noise n = s.noise.fork(2100);
  s.canvas.shade([&](glm::vec2 p, Rgb& c) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    const float v = 1.0f - vignette * smooth(0.25f, 0.75f, glm::length(d));
    // A touch of contrast lifts the mid-tones the way a print does.
    c = glm::mix(c, c * c * (3.0f - 2.0f * c), 0.15f);
    const float paper = n.fbm(p * 420.0f, 2) * 0.018f;
    const float grain =
        (n.hash01(static_cast<int>(p.x * 4096.0f), static_cast<int>(p.y * 4096.0f)) - 0.5f) * 0.025f;
    // Grain is added after the vignette multiplies, so it keeps its strength in the darkened
    // corners.
    c = c * v + Rgb(paper + grain);
  });
}

}  // namespace pictures
