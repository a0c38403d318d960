#pragma once
// Scene: what every painter works with — the canvas, the picture's own noise
// field and its own seeded generator. Both are seeded from the picture's key,
// so a picture comes out the same on every run whatever was painted before it.
//
// Painters draw random choices (where a tree stands, how tall) from rng on
// the main thread, and use noise inside shading functions, which run on
// several threads and must not touch rng.

#include <cstdint>
#include <string_view>

#include "canvas.h"
#include "core/pcg32.h"
#include "noise.h"

namespace pictures {

struct Scene {
  Scene(Canvas& target, std::uint64_t seed)
      : canvas(target), noise(static_cast<std::uint32_t>(seed ^ (seed >> 32))), rng(seed), px(target.px()) {}

  // A uniform draw from lo … hi.
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng.next() >> 8) / 16777216.0f;
  }
  // True with probability p.
  bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

  Canvas& canvas;
  Noise noise;
  eng::Pcg32 rng;
  float px;  // one pixel in picture units
};

// The 64-bit FNV-1a hash of a picture's key: its seed.
constexpr std::uint64_t seed_of(std::string_view key) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace pictures
