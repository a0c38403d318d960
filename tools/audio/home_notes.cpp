#include "home_notes.h"

#include "mastering.h"
#include "voices.h"

#include <array>
#include <cmath>

namespace {

// C5 D5 E5 F5 G5 A5 B5 C6 D6 E6 F6 G6: a plain major scale keeps any run of
// consecutive notes consonant, whichever note a run starts on.
constexpr std::array<int, HOME_NOTES> SCALE{72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89, 91};

// Every note ships at the same peak; the ladder's steps differ in pitch only.
constexpr double PEAK_DB = -3.0;
constexpr double MAX_SECONDS = 1.0;

}  // namespace

Wave render_home_note(int index) {
  const double freq = 440.0 * std::pow(2.0, (SCALE.at(static_cast<std::size_t>(index)) - 69) / 12.0);
  // Higher bars ring shorter, as on the real instrument.
  const double ring = 0.24 * std::pow(523.25 / freq, 0.4);
  const std::array bar{Partial{1.0, 1.0, ring}, Partial{3.99, 0.3, ring * 0.2},
                       Partial{9.9, 0.06, ring * 0.06}};
  Wave clip = make_clip();
  add_strike(clip, {.freq = freq, .attack = 0.002}, bar);
  // The mallet's felt: a breath of dark noise at the moment of the strike.
  Noise noise(static_cast<std::uint64_t>(index) + 1);
  add_hiss(clip,
           {.length = 0.008,
            .attack = 0.001,
            .release = 0.006,
            .from_hz = 2500,
            .to_hz = 2500,
            .level = 0.15,
            .filter = Hiss::Filter::lowpass},
           noise);
  finish_one_shot(clip, PEAK_DB, MAX_SECONDS);
  return clip;
}
