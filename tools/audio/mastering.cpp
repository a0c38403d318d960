#include "mastering.h"

#include "loudness.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>
#include <numbers>

namespace {

double factor(double db) {
  return std::pow(10.0, db / 20.0);
}

// The largest absolute value across the channels of one frame.
float frame_peak(const Wave& wave, std::size_t frame) {
  float top = 0.0f;
  for (int c = 0; c < wave.channels; ++c)
    top = std::max(
        top,
        std::abs(
            wave.samples[frame * static_cast<std::size_t>(wave.channels) + static_cast<std::size_t>(c)]));
  return top;
}

}  // namespace

void mix_into(Wave& sum, const Wave& part) {
  if (sum.samples.empty()) {
    sum.rate = part.rate;
    sum.channels = part.channels;
  }
  assert(sum.rate == part.rate && sum.channels == part.channels && "parts of one mix must match");
  if (sum.samples.size() < part.samples.size()) sum.samples.resize(part.samples.size(), 0.0f);
  for (std::size_t i = 0; i < part.samples.size(); ++i) sum.samples[i] += part.samples[i];
}

void apply_gain(Wave& wave, double db) {
  const auto g = static_cast<float>(factor(db));
  for (float& s : wave.samples) s *= g;
}

void scale_to_peak(Wave& wave, double peak_db) {
  const float top = wave.peak();
  if (top <= 0.0f) return;
  apply_gain(wave, peak_db - 20.0 * std::log10(top));
}

void trim_silence(Wave& wave, double threshold_db) {
  const auto threshold = static_cast<float>(factor(threshold_db)) * wave.peak();
  const std::size_t frames = wave.frames();
  std::size_t first = 0;
  while (first < frames && frame_peak(wave, first) <= threshold) ++first;
  if (first == frames) {
    wave.samples.clear();
    return;
  }
  std::size_t last = frames - 1;
  while (last > first && frame_peak(wave, last) <= threshold) --last;
  const auto ch = static_cast<std::size_t>(wave.channels);
  wave.samples = std::vector<float>(wave.samples.begin() + static_cast<std::ptrdiff_t>(first * ch),
                                    wave.samples.begin() + static_cast<std::ptrdiff_t>((last + 1) * ch));
}

void fade_edges(Wave& wave, double in, double out) {
  const std::size_t frames = wave.frames();
  const auto ch = static_cast<std::size_t>(wave.channels);
  auto ramp = [&](std::size_t frame, std::size_t length, bool rising) {
    // 0 at the outer edge, 1 where the fade meets the untouched sound.
    const double x = length > 1 ? static_cast<double>(frame) / static_cast<double>(length - 1) : 1.0;
    const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    const std::size_t at = rising ? frame : frames - 1 - frame;
    for (std::size_t c = 0; c < ch; ++c) wave.samples[at * ch + c] *= static_cast<float>(gain);
  };
  const std::size_t in_frames = std::min(frames, static_cast<std::size_t>(in * wave.rate) + 1);
  const std::size_t out_frames = std::min(frames, static_cast<std::size_t>(out * wave.rate) + 1);
  for (std::size_t f = 0; f < in_frames; ++f) ramp(f, in_frames, true);
  for (std::size_t f = 0; f < out_frames; ++f) ramp(f, out_frames, false);
}

double normalize_loudness(Wave& wave, double target_lufs) {
  const double measured = integrated_loudness(wave);
  if (std::isfinite(measured)) apply_gain(wave, target_lufs - measured);
  return measured;
}

double limit_peaks(Wave& wave, double ceiling_db, double release) {
  const double ceiling = factor(ceiling_db);
  const std::size_t frames = wave.frames();
  const auto ch = static_cast<std::size_t>(wave.channels);
  // The gain each frame needs on its own, then a running minimum over a short
  // look-ahead window so the gain is already down when the peak arrives.
  const auto lookahead = static_cast<std::size_t>(0.005 * wave.rate);
  std::vector<double> need(frames, 1.0);
  for (std::size_t f = 0; f < frames; ++f) {
    const float top = frame_peak(wave, f);
    if (top > ceiling) need[f] = ceiling / top;
  }
  std::vector<double> floor(frames, 1.0);
  std::deque<std::size_t> window;  // indices of rising 'need', front is the window's minimum
  for (std::size_t f = 0; f < frames + lookahead; ++f) {
    if (f < frames) {
      while (!window.empty() && need[window.back()] >= need[f]) window.pop_back();
      window.push_back(f);
    }
    if (f < lookahead) continue;
    const std::size_t at = f - lookahead;
    while (window.front() + lookahead < at) window.pop_front();
    floor[at] = need[window.front()];
  }
  // A moving average half the window wide turns the steps of that minimum
  // into ramps; at every peak it only averages values at or below the
  // peak's own need, so no sample passes the ceiling.
  const std::size_t half = lookahead / 2;
  std::vector<double> target(frames, 1.0);
  double sum = 0.0;
  for (std::size_t f = 0; f < frames + half; ++f) {
    if (f < frames) sum += floor[f];
    if (f >= 2 * half + 1) sum -= floor[f - 2 * half - 1];
    if (f < half) continue;
    const std::size_t at = f - half;
    const std::size_t first = at >= half ? at - half : 0;
    const std::size_t last = std::min(frames - 1, at + half);
    target[at] = sum / static_cast<double>(last - first + 1);
  }
  // Recovering smoothly after each dip.
  const double recover = 1.0 - std::exp(-1.0 / (release * wave.rate));
  double gain = 1.0, deepest = 1.0;
  for (std::size_t f = 0; f < frames; ++f) {
    gain = std::min(target[f], gain + (1.0 - gain) * recover);
    deepest = std::min(deepest, gain);
    for (std::size_t c = 0; c < ch; ++c) wave.samples[f * ch + c] *= static_cast<float>(gain);
  }
  return 20.0 * std::log10(deepest);
}

void finish_one_shot(Wave& clip, double peak_db, double max_seconds) {
  // Vorbis smears a sharp attack back in time by part of a block, which
  // would make the decoded file open on a small step. A little silence in
  // front takes the smear, and no one hears the delay.
  constexpr double LEAD_IN = 0.002;
  const auto channels = static_cast<std::size_t>(clip.channels);
  trim_silence(clip, -62.0);
  const auto limit = static_cast<std::size_t>((max_seconds - LEAD_IN) * clip.rate) * channels;
  double fade_out = 0.015;
  if (clip.samples.size() > limit) {
    clip.samples.resize(limit);
    fade_out = 0.25;
  }
  fade_edges(clip, 0.002, fade_out);
  scale_to_peak(clip, peak_db);
  clip.samples.insert(clip.samples.begin(), static_cast<std::size_t>(LEAD_IN * clip.rate) * channels, 0.0f);
}
