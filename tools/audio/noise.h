#pragma once
// Noise: white noise from the project's seeded generator, so every
// regeneration of a sound gives the same samples on every machine.

#include "core/pcg32.h"

class Noise {
 public:
  explicit Noise(std::uint64_t seed) : _random(seed) {}

  // A uniform draw from −1 … 1.
  double sample() { return static_cast<double>(_random.next()) / 2147483647.5 - 1.0; }
  // A uniform draw from lo … hi, for varying the parameters of a recipe.
  double between(double lo, double hi) { return lo + (hi - lo) * (sample() * 0.5 + 0.5); }

 private:
  eng::Pcg32 _random;
};
