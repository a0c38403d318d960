#pragma once
// AlVoice: a Voice on one OpenAL source, with its own few buffers that a
// stream cycles through. Sources are non-positional: every sound plays
// centred at its own level, as a 2D game wants.
//
// Not here: the device (AlContext) or the decoded sounds (Sound).

#include <memory>
#include <vector>

#include "audio/voice.h"

namespace eng {

class AlContext;

class AlVoice final : public Voice {
 public:
  explicit AlVoice(std::shared_ptr<AlContext> context);
  ~AlVoice() override;
  AlVoice(const AlVoice&) = delete;
  AlVoice& operator=(const AlVoice&) = delete;

  void reset() override;
  void attach(const Sound& sound) override;
  int free_chunks() override;
  void queue(const std::int16_t* samples, std::size_t frames, int channels, int rate) override;
  void play() override;
  void pause() override;
  bool sounding() override;
  void set_gain(float gain) override;
  void set_pitch(float pitch) override;

 private:
  std::shared_ptr<AlContext> _context;
  unsigned _source = 0;
  std::vector<unsigned> _chunks;  // every stream buffer of this voice
  std::vector<unsigned> _free;    // those not queued now
};

}  // namespace eng
