#pragma once
// NullVoice: a Voice for a machine with no sound device. It plays nothing
// but keeps time as a real source would, consuming its sound or its queued
// chunks at their rate times the pitch, so that players stay busy for the
// length of their sounds and report their ends.
//
// Not here: the clock (the owner calls advance()).

#include <cstddef>
#include <deque>

#include "audio/voice.h"

namespace eng {

class NullVoice final : public Voice {
 public:
  void reset() override;
  void attach(const Sound& sound) override;
  int free_chunks() override;
  void queue(const std::int16_t* samples, std::size_t frames, int channels, int rate) override;
  void play() override;
  void pause() override;
  bool sounding() override { return _playing; }
  void set_gain(float) override {}
  void set_pitch(float pitch) override { _pitch = pitch; }
  void advance(double seconds) override;

 private:
  struct Piece {
    double frames;
    int rate;
  };
  std::deque<Piece> _queue;  // what is left to play, the one playing first
  double _position = 0.0;    // frames of the first piece already played
  double _pitch = 1.0;
  bool _playing = false;
};

}  // namespace eng
