#pragma once
// Plant painters: conifers, leafy crowns, trunks, palms, leaves of several
// kinds and flowers (daisies, sunflowers, roses, lilies, orchids). Each
// shape is lit from the upper left and carries fine texture — needles,
// leaf clumps, veins, petal streaks — so no part of it is flat.

#include "color.h"
#include "scene.h"

namespace pictures {

// A conifer: tiers of drooping, jagged boughs around a thin trunk.
void pine(Scene& s, glm::vec2 base, float height, float width, Rgb dark, Rgb light);
// A row of conifers standing about the height base (one call per forest layer).
void pine_row(Scene& s, float base, float min_h, float max_h, int count, Rgb dark, Rgb light);

// A leafy crown: a cluster of lit clumps.
void crown(Scene& s, glm::vec2 centre, float radius, Rgb dark, Rgb light);
void trunk(Scene& s, glm::vec2 base, glm::vec2 top, float base_width, float top_width, Rgb bark);
void palm(Scene& s, glm::vec2 base, glm::vec2 top, float frond, Rgb bark, Rgb dark, Rgb light);

// A single leaf from stem to tip with its midrib and veins.
void leaf_shape(Scene& s, glm::vec2 stem, glm::vec2 tip, float width, Rgb dark, Rgb light);
// A maple leaf of the given size and turn.
void maple_leaf(Scene& s, glm::vec2 centre, float size, float angle, Rgb base, Rgb edge);

struct FlowerStyle {
  int petals = 12;
  float radius = 0.1f;       // petal tip distance
  float petal_width = 0.3f;  // as a fraction of radius
  float centre = 0.25f;      // centre disc radius as a fraction of radius
  Rgb petal_base{1.0f}, petal_tip{1.0f};
  Rgb heart{0.9f, 0.7f, 0.1f};
  float angle = 0.0f;
  float tilt = 1.0f;  // 1 faces the viewer, smaller is seen at an angle
};
void flower(Scene& s, glm::vec2 centre, const FlowerStyle& style);
// A sunflower head: seeds laid out on the golden-angle spiral, ringed by petals.
void sunflower(Scene& s, glm::vec2 centre, float radius);
// A rose seen from above: whorls of cupped petals around a tight heart.
void rose(Scene& s, glm::vec2 centre, float radius, Rgb deep, Rgb pale);

}  // namespace pictures
