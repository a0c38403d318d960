#pragma once
// Random: the unseeded source for the game's visual choices (particle
// spreads, hop heights, sound detune, which picture the attract loop shows).
// It starts from a seed that differs from run to run; a test passes its own
// seed to get the same draws every time.
//
// Not for anything that must repeat across runs and devices: the daily
// puzzle's shuffle uses Pcg32 with the date as its seed.

#include "core/pcg32.h"

#include <cstdint>
#include <functional>

namespace eng {

// A seed that differs from run to run and from call to call: the clocks
// mixed with a counter, so two seeds taken in the same instant still differ.
std::uint64_t entropy_seed();

// 32-bit draws of a Pcg32 seeded by seed, as a function: the form in which
// the game hands its random origin to the units that take one.
std::function<std::uint32_t()> seeded_draws(std::uint64_t seed);

class Random {
 public:
  // Seeded by entropy_seed().
  Random();
  explicit Random(std::uint64_t seed) : _gen(seed) {}

  // Uniform in [0, 1).
  double unit();
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform in lo … hi inclusive (lo ≤ hi).
  int between(int lo, int hi) { return _gen.between(lo, hi); }
  // Uniform in 0 … bound − 1; 0 when bound is 0.
  std::uint32_t below(std::uint32_t bound) { return _gen.below(bound); }

 private:
  Pcg32 _gen;
};

}  // namespace eng
