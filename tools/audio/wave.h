#pragma once
// Wave: a block of audio as floating-point samples (nominally −1 … 1),
// interleaved by channel, with its rate; plus reading and writing the plain
// RIFF/WAVE files that the sound tools pass between them.
//
// It is for the asset generator only: the game itself never reads WAV. It
// reads 16-bit PCM (what it writes itself, which oggenc takes) and 32-bit
// float (what fluidsynth renders). No other format, no resampling.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

struct Wave {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // frame after frame, channels interleaved

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double seconds() const { return static_cast<double>(frames()) / rate; }
  // The largest absolute sample value.
  float peak() const;

  // Nothing when the file is missing, not WAVE or in a format listed above as unsupported.
  static std::optional<Wave> read(const std::filesystem::path& path);
  // 16-bit PCM, rounded and clamped to full scale; false when the file cannot be written.
  bool write(const std::filesystem::path& path) const;
};
