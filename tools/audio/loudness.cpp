#include "loudness.h"

#include "biquad.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The two stages of the K-weighting curve, given as analogue prototypes and
// turned digital by the bilinear transform, so they fit any sample rate (the
// published coefficients are for 48 kHz only; these reproduce them there).
// The shelf is not the audio-cookbook one: its mid-band gain differs by
// 0.2 dB, which would shift every reading.
constexpr double SHELF_HZ = 1681.974450955533;
constexpr double SHELF_Q = 0.7071752369554196;
constexpr double SHELF_DB = 3.999843853973347;
constexpr double SHELF_SLOPE = 0.4996667741545416;
constexpr double HIGHPASS_HZ = 38.13547087602444;
constexpr double HIGHPASS_Q = 0.5003270373238773;

Biquad k_shelf(double rate) {
  const double k = std::tan(std::numbers::pi * SHELF_HZ / rate);
  const double vh = std::pow(10.0, SHELF_DB / 20.0);
  const double vb = std::pow(vh, SHELF_SLOPE);
  return Biquad::from_coefficients(vh + vb * k / SHELF_Q + k * k, 2.0 * (k * k - vh),
                                   vh - vb * k / SHELF_Q + k * k, 1.0 + k / SHELF_Q + k * k,
                                   2.0 * (k * k - 1.0), 1.0 - k / SHELF_Q + k * k);
}

Biquad k_highpass(double rate) {
  const double k = std::tan(std::numbers::pi * HIGHPASS_HZ / rate);
  const double a0 = 1.0 + k / HIGHPASS_Q + k * k;
  // The numerator stays 1, −2, 1 unscaled, as the standard has it.
  return Biquad::from_coefficients(a0, -2.0 * a0, a0, a0, 2.0 * (k * k - 1.0), 1.0 - k / HIGHPASS_Q + k * k);
}

constexpr double BLOCK_SECONDS = 0.4;
constexpr double STEP_SECONDS = 0.1;
constexpr double ABSOLUTE_GATE = -70.0;
constexpr double RELATIVE_GATE = -10.0;

double to_lufs(double mean_square) {
  return -0.691 + 10.0 * std::log10(mean_square);
}

}  // namespace

double integrated_loudness(const Wave& wave) {
  const std::size_t frames = wave.frames();
  const auto channels = static_cast<std::size_t>(wave.channels);

  // The K-weighted energy of each 100 ms step, summed over channels; a block
  // is four consecutive steps.
  const auto step = static_cast<std::size_t>(STEP_SECONDS * wave.rate);
  std::vector<double> step_energy(frames / step, 0.0);
  for (std::size_t ch = 0; ch < channels; ++ch) {
    Biquad shelf = k_shelf(wave.rate);
    Biquad highpass = k_highpass(wave.rate);
    for (std::size_t f = 0; f < step_energy.size() * step; ++f) {
      const double y = highpass.process(shelf.process(wave.samples[f * channels + ch]));
      step_energy[f / step] += y * y;
    }
  }

  const auto steps_per_block = static_cast<std::size_t>(std::lround(BLOCK_SECONDS / STEP_SECONDS));
  const double block_frames = static_cast<double>(step * steps_per_block);
  std::vector<double> blocks;
  for (std::size_t b = 0; b + steps_per_block <= step_energy.size(); ++b) {
    double energy = 0.0;
    for (std::size_t s = 0; s < steps_per_block; ++s) energy += step_energy[b + s];
    const double mean_square = energy / block_frames;
    if (mean_square > 0.0 && to_lufs(mean_square) > ABSOLUTE_GATE) blocks.push_back(mean_square);
  }
  if (blocks.empty()) return -std::numeric_limits<double>::infinity();

  double sum = 0.0;
  for (double z : blocks) sum += z;
  const double relative_gate = to_lufs(sum / static_cast<double>(blocks.size())) + RELATIVE_GATE;

  double gated = 0.0;
  std::size_t count = 0;
  for (double z : blocks) {
    if (to_lufs(z) > relative_gate) {
      gated += z;
      ++count;
    }
  }
  return to_lufs(gated / static_cast<double>(count));
}
