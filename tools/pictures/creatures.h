#pragma once
// Creature painters: bodies as lit, furred or feathered ellipsoids, eyes
// with their highlight, birds perched side on, insect wings with veins, and
// the soft out-of-focus backdrop that close-ups sit against. Animals are
// stylised, built from a few shapes each, and carry fur, feather or scale
// texture so that every part of them reads as surface, not as flat colour.

#include <algorithm>
#include <cmath>

#include "color.h"
#include "light.h"
#include "scene.h"
#include "shapes.h"

namespace pictures {

// An ellipsoid body turned by angle, lit from the upper left, with hair that
// runs along its length when fur > 0.
void body(Scene& s, glm::vec2 centre, glm::vec2 radii, float angle, Rgb dark, Rgb light, float fur = 0.5f);
void eye(Scene& s, glm::vec2 centre, float radius, Rgb iris);

struct BirdStyle {
  Rgb head{0.2f, 0.3f, 0.9f}, breast{1.0f, 0.5f, 0.1f}, wing{0.1f, 0.6f, 0.2f}, tail{0.1f, 0.5f, 0.2f};
  Rgb beak{1.0f, 0.3f, 0.1f};
  Rgb belly{0.1f, 0.3f, 0.7f};
};
// A parrot perched on a branch, facing left, `size` tall.
void bird(Scene& s, glm::vec2 perch, float size, const BirdStyle& style);

// A translucent insect wing from root to tip: tinted, veined, with a dark edge.
void wing(Scene& s, glm::vec2 root, glm::vec2 tip, float width, Rgb tint, float opacity);

// Any shape given by its signed distance, shaded as a soft rounded mass: the
// deeper inside the outline, the higher it bulges. Skin folds run across it
// when folds > 0. For bodies too irregular for one ellipsoid.
template <class Sdf> void puffy(Scene& s, Region region, Sdf sdf, float thickness, Rgb dark, Rgb light, float folds);

// Blurred colour with soft discs of light, for close-ups.
void bokeh(Scene& s, Rgb dark, Rgb light, Rgb spots, int count);

template <class Sdf> void puffy(Scene& s, Region region, Sdf sdf, float thickness, Rgb dark, Rgb light, float folds) {
  const Noise n = s.noise.fork(4400);
  auto height = [&](glm::vec2 p) { return std::sqrt(std::max(0.0f, -sdf(p) / thickness)); };
  s.canvas.shade(region, [&](glm::vec2 p, Rgb& c) {
    const float d = sdf(p);
    const float a = coverage(d, s.px * 1.2f);
    if (a <= 0.0f) return;
    const glm::vec3 normal = field_normal(height, p, thickness * 2.5f, s.px * 3.0f);
    const float wrinkle = folds * n.fbm(glm::vec2(p.x * 30.0f, p.y * 90.0f) + n.fbm(p * 10.0f, 2), 3);
    const float mottle = n.fbm(p * 60.0f, 3) * 0.12f;
    Rgb colour = glm::mix(dark, light, glm::clamp(diffuse(normal) + wrinkle * 0.3f + mottle, 0.0f, 1.0f));
    colour += Rgb(1.0f) * highlight(normal, 25.0f) * 0.12f;
    blend(c, colour, a);
  });
}

} // namespace pictures
