/*
 * Decodes a whole file through a StreamDecoder and keeps its format and length, plus an OpenAL
 * buffer when a context is given. The decoded samples are dropped when load() returns. A Sound
 * with a buffer shares ownership of its context, so the destructor can still make it current to
 * delete the buffer.
 */
#include "audio/sound.h"

#include <cstdint>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "audio/al_context.h"
#include "audio/stream_decoder.h"

namespace eng {

std::shared_ptr<const Sound> Sound::load(const std::filesystem::path& path,
                                         std::shared_ptr<AlContext> context) {
  auto decoder = open_stream(path);
  if (!decoder) return nullptr;
  const auto channels = static_cast<std::size_t>(decoder->channels());
  std::vector<std::int16_t> samples;
  constexpr std::size_t PIECE = 8192;
  for (;;) {
    const std::size_t at = samples.size();
    samples.resize(at + PIECE * channels);
    const std::size_t got = decoder->read(samples.data() + at, PIECE);
    // Cuts the piece to what was decoded: 10000 stereo frames leave 16384, 20000 and again 20000
    // samples.
    samples.resize(at + got * channels);
    if (got == 0) break;
  }
  if (samples.empty()) return nullptr;

  std::shared_ptr<Sound> sound(new Sound());
  sound->_channels = decoder->channels();
  sound->_rate = decoder->rate();
  sound->_frames = samples.size() / channels;
  sound->_name = decoder->name();
  if (context) {
    context->make_current();
    ALuint buffer = 0;
    // Clears any older error, so the check below sees only this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), sound->_rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return nullptr;
    }
    // Set only after success: without _context, the destructor of a failed Sound deletes nothing.
    sound->_buffer = buffer;
    sound->_context = std::move(context);
  }
  return sound;
}

Sound::~Sound() {
  if (!_context) return;
  // The buffer belongs to its own device, which need not be the current one.
  ALCcontext* previous = alcGetCurrentContext();
  _context->make_current();
  alDeleteBuffers(1, &_buffer);
  if (previous != alcGetCurrentContext()) alcMakeContextCurrent(previous);
}

}  // namespace eng
