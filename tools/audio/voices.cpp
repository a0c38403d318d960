#include "voices.h"

#include "biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Partials are rendered until they have fallen by this many time constants
// (about −80 dB), below anything the 16-bit file keeps.
constexpr double DECAYS_RENDERED = 9.2;
// A sweeping filter is redesigned this often, in samples; finer steps are inaudible.
constexpr int RETUNE_EVERY = 32;

float& sample_at(Wave& clip, std::size_t index) {
  if (index >= clip.samples.size()) clip.samples.resize(index + 1, 0.0f);
  return clip.samples[index];
}

double rise(double t, double length) {
  if (length <= 0.0 || t >= length) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

Biquad design(const Hiss& hiss, double freq) {
  switch (hiss.filter) {
    case Hiss::Filter::lowpass:
      return Biquad::lowpass(SOUND_RATE, freq, hiss.q);
    case Hiss::Filter::highpass:
      return Biquad::highpass(SOUND_RATE, freq, hiss.q);
    case Hiss::Filter::bandpass:
      break;
  }
  return Biquad::bandpass(SOUND_RATE, freq, hiss.q);
}

}  // namespace

Wave make_clip() {
  Wave clip;
  clip.rate = SOUND_RATE;
  clip.channels = 1;
  return clip;
}

void add_strike(Wave& clip, const Strike& strike, std::span<const Partial> partials) {
  double longest = 0.0;
  for (const Partial& p : partials) longest = std::max(longest, p.decay);
  const auto start = static_cast<std::size_t>(std::lround(strike.at * SOUND_RATE));
  const auto length = static_cast<std::size_t>(longest * DECAYS_RENDERED * SOUND_RATE);
  std::vector<double> phase(partials.size(), 0.0);
  for (std::size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / SOUND_RATE;
    // The bend eases out exponentially, as a struck body settling.
    const double freq = strike.freq * (1.0 + (strike.bend - 1.0) * std::exp(-t / strike.bend_time));
    double sum = 0.0;
    for (std::size_t i = 0; i < partials.size(); ++i) {
      const Partial& p = partials[i];
      const double f = freq * p.ratio;
      if (f >= SOUND_RATE * 0.45) continue;  // would alias
      sum += p.gain * std::exp(-t / p.decay) * std::sin(phase[i]);
      phase[i] += TWO_PI * f / SOUND_RATE;
    }
    sample_at(clip, start + n) += static_cast<float>(strike.level * rise(t, strike.attack) * sum);
  }
}

void add_hiss(Wave& clip, const Hiss& hiss, Noise& noise) {
  const auto start = static_cast<std::size_t>(std::lround(hiss.at * SOUND_RATE));
  const auto length = static_cast<std::size_t>(hiss.length * SOUND_RATE);
  Biquad filter = design(hiss, hiss.from_hz);
  // Two sections in series make the slopes steeper, so a band sounds like a
  // pitch region of the surface rather than broad static.
  Biquad second = design(hiss, hiss.from_hz);
  // The flutter: noise slowed to below 90 Hz, so the level wanders in grains
  // a few milliseconds long.
  Biquad flutter = Biquad::lowpass(SOUND_RATE, 90.0);
  for (std::size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / SOUND_RATE;
    if (n % RETUNE_EVERY == 0) {
      const double freq = hiss.from_hz * std::pow(hiss.to_hz / hiss.from_hz, t / hiss.length);
      filter.retune(design(hiss, freq));
      second.retune(design(hiss, freq));
    }
    const double grain = std::clamp(0.5 + 12.0 * flutter.process(noise.sample()), 0.0, 1.0);
    const double envelope =
        rise(t, hiss.attack) * rise(hiss.length - t, hiss.release) * (1.0 - hiss.roughness * grain);
    sample_at(clip, start + n) +=
        static_cast<float>(hiss.level * envelope * second.process(filter.process(noise.sample())));
  }
}
