#pragma once
// Noise: seeded, repeatable noise fields for the picture generator — gradient
// noise, fractal sums of it (fbm), ridged sums for rock and mountain crests,
// domain warping for fluid shapes, and a hash of integer coordinates for
// per-cell random choices (which window is lit, where a star sits).
//
// Every value depends only on the seed and the coordinates, never on the order
// of calls, so painters may call it from any thread and any pixel order and
// still get the same picture. It is not for anything but pictures.

#include <cstdint>

#include <glm/vec2.hpp>

namespace pictures {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _seed(seed) {}

  // Smooth gradient noise, roughly −1 … 1, one feature per unit.
  float gradient(glm::vec2 p) const;
  // Octaves of gradient noise, each twice as fine and gain times as strong,
  // normalised to roughly −1 … 1.
  float fbm(glm::vec2 p, int octaves, float gain = 0.5f) const;
  // Octaves of folded noise, 0 … 1, with sharp crests along the folds.
  float ridged(glm::vec2 p, int octaves) const;
  // p moved by a smooth noise field of the given strength: marbling and flow.
  glm::vec2 warp(glm::vec2 p, float strength, int octaves = 4) const;
  // A uniform value 0 … 1 for an integer cell; channel picks an independent stream.
  float hash01(int x, int y, int channel = 0) const;

  // The same noise family under another seed, for an independent field.
  Noise fork(std::uint32_t salt) const { return Noise(_seed * 747796405u + salt * 2891336453u + 1u); }

 private:
  std::uint32_t hash(int x, int y) const;
  std::uint32_t _seed;
};

}  // namespace pictures
