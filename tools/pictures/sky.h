#pragma once
// Sky painters: graded skies, the sun's disc and glow, lit clouds, star
// fields, the band of the galaxy and curtains of polar light. Each sky carries
// large soft variation of its own, so that no two patches of it look alike
// once the picture is cut into tiles.

#include "color.h"
#include "scene.h"

namespace pictures {

// A vertical gradient from the top (0) to the horizon (1), gently mottled.
void sky(Scene& s, const Gradient& colours, float horizon, float mottle = 0.06f);

// A sun or moon: a soft disc with a wide glow added to what is there.
void sun(Scene& s, glm::vec2 centre, float radius, Rgb core, Rgb glow, float glow_radius);

struct CloudStyle {
  Region band;  // where clouds may form; they fade out at its edges
  Rgb lit{1.0f}, shade{0.6f};
  float cover = 0.5f;   // 0 clear … 1 overcast
  float scale = 4.0f;   // features across the picture
  float squash = 2.5f;  // how much flatter than wide
  glm::vec2 to_sun{-0.6f, -0.4f};
  float opacity = 0.95f;
  std::uint32_t salt = 1;
};
void clouds(Scene& s, const CloudStyle& style);

// Fair-weather heaps: each cloud a cluster of billowing domes on a flat base,
// crowns lit and bright-edged on the sun's side, the base in cool shade.
struct CumulusStyle {
  Region band;         // where the clouds' bases lie
  int count = 5;       // clouds, painted far (high) to near (low)
  float size = 0.12f;  // a typical cloud's half-width
  Rgb lit{1.0f}, shade{0.7f}, base{0.55f};
  glm::vec2 to_sun{-0.6f, -0.5f};
  float opacity = 0.97f;
  std::uint32_t salt = 1;
};
void cumulus(Scene& s, const CumulusStyle& style);

// Layered sheets: long flat banks one above another, broken along their
// length, lit on the edge that faces the sun (their undersides at sunset).
struct StratusStyle {
  Region band;
  int layers = 5;
  Rgb lit{1.0f}, shade{0.6f};
  bool lit_below = false;  // a low sun lights the undersides
  float opacity = 0.9f;
  std::uint32_t salt = 1;
};
void stratus(Scene& s, const StratusStyle& style);

// A sea of clouds seen from above, from `top` down: rounded billows in
// perspective, lit from a low sun behind them so their crowns glow.
void cloud_sea(Scene& s, float top, Rgb lit, Rgb shade, Rgb haze);

// count stars scattered over region: many faint, a few bright with a halo.
void stars(Scene& s, Region region, int count, float max_radius, Rgb tint);

// The galaxy's band from a to b: glowing dust with dark lanes, and its own stars.
void milky_way(Scene& s, glm::vec2 a, glm::vec2 b, float width);

// Curtains of light hanging from a wavy line at `top`, `height` deep.
void aurora(Scene& s, float top, float height, Rgb low, Rgb high);

}  // namespace pictures
