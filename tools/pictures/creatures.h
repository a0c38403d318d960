#pragma once
// Creature painters: bodies as lit, furred or feathered ellipsoids, eyes
// with their highlight, birds perched side on, insect wings with veins, and
// the soft out-of-focus backdrop that close-ups sit against. Animals are
// stylised, built from a few shapes each, and carry fur, feather or scale
// texture so that every part of them reads as surface, not as flat colour.

#include "color.h"
#include "scene.h"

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

// Blurred colour with soft discs of light, for close-ups.
void bokeh(Scene& s, Rgb dark, Rgb light, Rgb spots, int count);

}  // namespace pictures
