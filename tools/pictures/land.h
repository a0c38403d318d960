#pragma once
// Land painters: ranges of mountains seen side on (each layer one ridge line,
// lit facets, snow and valley haze), rolling hills, textured ground and
// grass, and fog banks. Far layers are painted first and take more of the
// haze colour, which gives the set its depth.

#include "color.h"
#include "scene.h"

namespace pictures {

struct RidgeStyle {
  float base = 0.5f;        // the ridge line's mean height
  float amplitude = 0.15f;  // how far peaks rise above it
  float frequency = 3.0f;   // peaks across the picture
  Rgb lit{0.6f}, shade{0.3f};
  Rgb haze{0.8f};  // the air colour it fades into at its foot
  float haze_amount = 0.3f;
  float snow = 0.0f;  // depth of the snow caps below the crest, 0 for none
  bool sharp = true;  // rocky crests, or rounded hills
  std::uint32_t salt = 1;
};
// The ridge line's height at x, so other painters can stand things on it.
float ridge_top(const Scene& s, const RidgeStyle& style, float x);
void ridge(Scene& s, const RidgeStyle& style);

// Ground below the line y = top(x): a colour gradient with clumps and fine grain.
struct GroundStyle {
  Rgb near{0.3f}, far{0.5f};
  Rgb fleck{0.6f};
  float texture = 0.25f;
  float scale = 14.0f;
  std::uint32_t salt = 1;
};
void ground(Scene& s, Region region, const GroundStyle& style);

// Blades of grass, rising from the bottom of region.
void grass(Scene& s, Region region, int blades, Rgb dark, Rgb light, float max_height);

// Pebbles, shells or rocks strewn over region: each a small lit dome with its shadow.
void stones(Scene& s, Region region, int count, float min_r, float max_r, Rgb dark, Rgb light);

// Patches of sunlight falling through leaves onto what is painted in region.
void dapple(Scene& s, Region region, Rgb sun, float strength, float scale = 9.0f);

// A soft band of fog centred at y, drifting in wisps.
void fog(Scene& s, float y, float depth, Rgb colour, float opacity);

}  // namespace pictures
