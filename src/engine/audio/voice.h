#pragma once
// Voice: what a Player drives to make sound — an OpenAL source (AlVoice) or,
// with no device at all, a stand-in that only counts time (NullVoice), so
// that players report busy and end as long as their sounds last either way.
//
// A voice plays either one whole Sound or a queue of stream chunks that the
// player keeps topped up; it knows nothing of decoders or notifications.
//
// Not here: feeding streams, pausing rules, end notifications (Player).

#include <cstddef>
#include <cstdint>

namespace eng {

class Sound;

class Voice {
 public:
  // Stream chunks a voice can hold queued at once.
  static constexpr int CHUNKS = 4;

  virtual ~Voice() = default;

  // Stops and forgets everything queued or attached.
  virtual void reset() = 0;
  // Attaches sound to play from its beginning; only after reset().
  virtual void attach(const Sound& sound) = 0;
  // Streaming only: frees the chunks played so far and returns how many
  // more chunks can be queued now.
  virtual int free_chunks() = 0;
  // Streaming only: queues frames of interleaved 16-bit samples.
  virtual void queue(const std::int16_t* samples, std::size_t frames, int channels, int rate) = 0;

  // Starts, resumes, or restarts after running dry.
  virtual void play() = 0;
  virtual void pause() = 0;
  // Whether it is producing sound now: started, not paused, not run out.
  virtual bool sounding() = 0;

  // Linear gain, 1 for the sound as recorded.
  virtual void set_gain(float gain) = 0;
  // Playback speed factor, which raises the pitch with it.
  virtual void set_pitch(float pitch) = 0;

  // Lets seconds of playing time pass; only a voice without a device needs
  // to be told.
  virtual void advance(double seconds) { (void)seconds; }
};

}  // namespace eng
