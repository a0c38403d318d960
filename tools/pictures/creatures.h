#pragma once
// Creature painters: bodies as lit, furred or feathered ellipsoids, eyes
// with their highlight, birds perched side on, insect wings with veins, and
// the soft out-of-focus backdrop that close-ups sit against. Animals are
// stylised, built from a few shapes each, and carry fur, feather or scale
// texture so that every part of them reads as surface, not as flat colour.
// Larger animals are figures: one silhouette blended from many parts (body,
// jointed legs, neck, head), rounded and lit as a single mass and coloured
// by a coat function that carries its markings, with a contact shadow
// grounding it.

#include <functional>

#include "color.h"
#include "scene.h"

namespace pictures {

// An ellipsoid body turned by angle, lit from the upper left, with hair that
// runs along its length when fur > 0.
void body(Scene& s, glm::vec2 centre, glm::vec2 radii, float angle, Rgb dark, Rgb light, float fur = 0.5f);
void eye(Scene& s, glm::vec2 centre, float radius, Rgb iris);

// Smooth union of two signed distances, blending over k: limbs grow out of
// bodies without a seam.
float smooth_union(float a, float b, float k);

// A whole animal as one silhouette: shape gives its signed distance, coat its
// colour at a point (markings, countershading). The mass is rounded from the
// outline inwards over `depth`, lit from the upper left, and covered in
// strands running along `grain` (an angle) `strand` long.
struct Hide {
  float depth = 0.05f;    // how far in from the outline the body is fully round
  float fur = 0.3f;       // strength of the hair texture
  float strand = 0.01f;   // length of a strand, picture units
  float grain = 0.0f;     // the direction hair runs, radians
  float sheen = 0.08f;    // a soft highlight on the crowns of the mass
  float ambient = 0.35f;  // the darkest the shaded side goes, as a share of the coat
};
using Shape = std::function<float(glm::vec2)>;
using Coat = std::function<Rgb(glm::vec2)>;
void figure(Scene& s, Region bounds, const Shape& shape, const Coat& coat, const Hide& hide);

// The soft dark pool under something standing or lying on the ground.
void contact_shadow(Scene& s, glm::vec2 centre, glm::vec2 radii, float strength);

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
