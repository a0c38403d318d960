/*
 * Opens a device, creates a context on it and hands both to one AlContext, which owns them from
 * then on. Until that hand-over each failing step closes what was opened before it and returns
 * null. Both kinds share the class and differ in _render: null for an output, the mixing function
 * for a loopback.
 */
#include "audio/al_context.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions; Emscripten's OpenAL, on WebAudio, has none.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define VQ_AL_LOOPBACK 1
#endif

namespace eng {

std::shared_ptr<AlContext> AlContext::open_output() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  // If the query leaves rate at 0, 44100 stands in, so rate() is positive. The private constructor
  // rules out make_shared.
  return std::shared_ptr<AlContext>(new AlContext(device, context, nullptr, rate > 0 ? rate : 44100));
}

std::shared_ptr<AlContext> AlContext::open_loopback(int rate) {
#if !defined(VQ_AL_LOOPBACK)
  (void)rate;
  return nullptr;
#else
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) return nullptr;
  // Taken by address rather than linked by name: the extension is optional
  // and other OpenAL builds may lack the symbols.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto mix = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || supported == nullptr || mix == nullptr) return nullptr;

  ALCdevice* device = open(nullptr);
  if (device == nullptr) return nullptr;
  // Asked before the context is made, with the same rate, channels and sample type as the
  // attributes below request.
  if (supported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_FALSE) {
    alcCloseDevice(device);
    return nullptr;
  }
  // Key and value pairs, ended by a single 0.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               rate,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::shared_ptr<AlContext>(new AlContext(device, context, mix, rate));
#endif
}

AlContext::AlContext(ALCdevice* device, ALCcontext* context, RenderFn mix, int rate)
    : _device(device), _context(context), _render(mix), _rate(rate) {
  // A std::string must not be built from a null pointer, hence the fallback to an empty name.
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  _name = name != nullptr ? name : "";
  make_current();
}

AlContext::~AlContext() {
  // A context must not be current when destroyed, and a device cannot be closed while it still has
  // contexts, so the order is release, destroy, close. Another context that is current stays so.
  if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(_context);
  alcCloseDevice(_device);
}

void AlContext::make_current() const {
  if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
}

void AlContext::render(float* out, int frames) const {
  // On an output context, or for zero or negative frames, out is left unwritten. 480 frames fill
  // 960 floats.
  if (_render != nullptr && frames > 0) _render(_device, out, frames);
}

void AlContext::set_paused(bool paused) const {
  if (alcIsExtensionPresent(_device, "ALC_SOFT_pause_device") == ALC_FALSE) return;
  // By address, as the loopback's: the extension is optional.
  using PauseFn = void (*)(ALCdevice*);
  // Pausing and resuming are separate functions of the same signature, so only the name looked up
  // differs.
  const auto pause = reinterpret_cast<PauseFn>(
      alcGetProcAddress(_device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (pause != nullptr) pause(_device);
}

}  // namespace eng
