#pragma once
// Environment: the lighting and post-processing settings of the 3D view, a
// plain struct read by the renderer every frame. Zero-cost to change.
//
// Glow levels are numbered 0 (finest, half the viewport) to 6 (coarsest,
// 1/128 of it); each level's weight says how much of it is laid over the
// image by screen blending. Levels 0 to 4 are drawn, at most four at once
// (the finest four with a weight); 5 and 6 are ignored. Levels finer than
// the finest in use cost nothing.
//
// Not for: lights (DirectionalLight nodes) or the camera (Camera3D).

#include <glm/glm.hpp>

#include <array>

namespace eng {

struct Environment {
  glm::vec3 ambient_colour{0.0f};
  float ambient_energy = 1.0f;

  float exposure = 1.0f;  // linear tone mapping: colour × exposure, clamped

  bool glow = false;
  float glow_intensity = 0.8f;      // the sum of the levels is scaled by it
  float glow_strength = 1.0f;       // widens the blur of every level
  float glow_bloom = 0.0f;          // share of the whole image that glows
  float glow_hdr_threshold = 1.0f;  // only what is brighter glows
  std::array<float, 7> glow_levels{0, 0, 1, 0, 1, 0, 0};

  // Smooths the 3D view's edges: 2× multisampling where the GPU offers it.
  bool msaa = true;
  // Where it does not (software GL and many phones offer 4× at the least,
  // at about twice the cost of 2×), a pass over the finished image smooths
  // them instead; false takes the GPU's smallest count above one.
  bool smoothing_pass = true;
};

}  // namespace eng
