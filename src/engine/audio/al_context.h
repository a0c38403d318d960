#pragma once
// AlContext: one OpenAL device with its context, either a sound card's
// output (mixed in real time by OpenAL's own thread) or a loopback device
// that mixes only when asked, as many frames as asked, which lets the game
// run its sound exactly and deterministically without a sound card.
//
// Shared by the players and by every loaded Sound, so the device lives
// until the last OpenAL object made on it is gone.
//
// Not here: the device-less null mode (NullVoice), or any player logic.

#include <memory>
#include <string>

#include <AL/alc.h>

namespace eng {

class AlContext {
 public:
  // The system's default output; nothing when none opens (a machine without
  // a sound card), so the caller can fall back to the null mode.
  static std::shared_ptr<AlContext> open_output();
  // A loopback device mixing stereo float frames at rate; nothing when the
  // OpenAL in use lacks the ALC_SOFT_loopback extension.
  static std::shared_ptr<AlContext> open_loopback(int rate);

  ~AlContext();
  AlContext(const AlContext&) = delete;
  AlContext& operator=(const AlContext&) = delete;

  // Output frames per second.
  int rate() const { return _rate; }
  // The device's own name, as OpenAL reports it.
  const std::string& name() const { return _name; }

  // Makes this the context the AL calls of this thread act on.
  void make_current() const;
  // Loopback only: mixes the next frames frames into out, two floats a frame.
  void render(float* out, int frames) const;
  // Stops the device and lets it go on, where the OpenAL in use can
  // (ALC_SOFT_pause_device: OpenAL Soft's, and Emscripten's, which suspends
  // the page's audio context); elsewhere nothing happens.
  void set_paused(bool paused) const;

 private:
  // alcRenderSamplesSOFT's type; ALC_APIENTRY, which Emscripten's headers
  // lack, is empty on every system but Windows, where it is the default.
  using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
  AlContext(ALCdevice* device, ALCcontext* context, RenderFn mix, int rate);

  ALCdevice* _device;
  ALCcontext* _context;
  RenderFn _render;
  int _rate;
  std::string _name;
};

}  // namespace eng
