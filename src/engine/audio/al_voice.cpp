#include "audio/al_voice.h"

#include <AL/al.h>

#include "audio/al_context.h"
#include "audio/sound.h"

namespace eng {

AlVoice::AlVoice(std::shared_ptr<AlContext> context) : _context(std::move(context)), _chunks(CHUNKS) {
  _context->make_current();
  alGenSources(1, &_source);
  alGenBuffers(CHUNKS, _chunks.data());
  alSourcei(_source, AL_LOOPING, AL_FALSE);
  // Relative to the listener at its very position: no distance fall-off and
  // no panning, so the level set is the level heard.
  alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(_source, AL_ROLLOFF_FACTOR, 0.0f);
  _free = _chunks;
}

AlVoice::~AlVoice() {
  _context->make_current();
  alSourceStop(_source);
  alSourcei(_source, AL_BUFFER, 0);
  alDeleteSources(1, &_source);
  alDeleteBuffers(CHUNKS, _chunks.data());
}

void AlVoice::reset() {
  alSourceStop(_source);
  // Detaching on a stopped source unqueues every buffer, played or not.
  alSourcei(_source, AL_BUFFER, 0);
  // A stopped source counts every buffer queued on it as played, even one
  // queued afterwards; the initial state lets new ones wait their turn.
  alSourceRewind(_source);
  _free = _chunks;
}

void AlVoice::attach(const Sound& sound) {
  alSourcei(_source, AL_BUFFER, static_cast<ALint>(sound.al_buffer()));
}

int AlVoice::free_chunks() {
  ALint state = AL_INITIAL;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) {
    // It ran dry: everything queued has played.
    reset();
    return static_cast<int>(_free.size());
  }
  ALint processed = 0;
  alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint done = 0;
    alSourceUnqueueBuffers(_source, 1, &done);
    _free.push_back(done);
  }
  return static_cast<int>(_free.size());
}

void AlVoice::queue(const std::int16_t* samples, std::size_t frames, int channels, int rate) {
  if (_free.empty() || frames == 0) return;
  const ALuint buffer = _free.back();
  _free.pop_back();
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
               static_cast<ALsizei>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t)),
               rate);
  alSourceQueueBuffers(_source, 1, &buffer);
}

void AlVoice::play() {
  alSourcePlay(_source);
}

void AlVoice::pause() {
  alSourcePause(_source);
}

bool AlVoice::sounding() {
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AlVoice::set_gain(float gain) {
  alSourcef(_source, AL_GAIN, gain);
}

void AlVoice::set_pitch(float pitch) {
  alSourcef(_source, AL_PITCH, pitch);
}

}  // namespace eng
