#include "audio/player.h"

#include <cmath>

#include "audio/sound.h"
#include "audio/stream_decoder.h"
#include "audio/voice.h"

namespace eng {

namespace {

// Frames decoded into one stream chunk: with Voice::CHUNKS of them queued a
// stream holds about 0.7 s at 44.1 kHz, enough to ride over a slow frame.
constexpr std::size_t CHUNK_FRAMES = 8192;

}  // namespace

Player::Player(std::unique_ptr<Voice> voice) : _voice(std::move(voice)) {
  _voice->set_gain(1.0f);
  _voice->set_pitch(1.0f);
}

Player::~Player() = default;

void Player::play(std::shared_ptr<const Sound> sound) {
  stop();
  if (!sound) return;
  _sound = std::move(sound);
  _name = _sound->name();
  _voice->attach(*_sound);
  _busy = true;
  if (!_paused) _voice->play();
}

void Player::play(std::unique_ptr<StreamDecoder> stream) {
  stop();
  if (!stream) return;
  _stream = std::move(stream);
  _name = _stream->name();
  _chunk.resize(CHUNK_FRAMES * static_cast<std::size_t>(_stream->channels()));
  _busy = true;
  feed();
  if (!_paused) _voice->play();
}

void Player::stop() {
  _voice->reset();
  finish();
}

void Player::finish() {
  _sound.reset();
  _stream.reset();
  _stream_done = false;
  _busy = false;
  _name.clear();
}

void Player::set_paused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (!_busy) return;
  if (paused)
    _voice->pause();
  else
    _voice->play();
}

void Player::set_level_db(double db) {
  _level_db = db;
  _voice->set_gain(static_cast<float>(std::pow(10.0, db / 20.0)));
}

void Player::set_pitch(double pitch) {
  _pitch = pitch > 0.0 ? pitch : 0.001;
  _voice->set_pitch(static_cast<float>(_pitch));
}

void Player::advance(double seconds) {
  if (_busy && !_paused) _voice->advance(seconds);
}

void Player::feed() {
  while (!_stream_done && _voice->free_chunks() > 0) {
    const std::size_t got = _stream->read(_chunk.data(), CHUNK_FRAMES);
    if (got == 0) {
      _stream_done = true;
      break;
    }
    _voice->queue(_chunk.data(), got, _stream->channels(), _stream->rate());
  }
}

bool Player::update() {
  if (!_busy) return false;
  if (_stream) feed();
  if (_paused || _voice->sounding()) return false;
  if (_stream && !_stream_done) {
    // The queue ran dry before the next chunk came (a long frame): go on
    // with what has been fed since.
    _voice->play();
    return false;
  }
  _voice->reset();
  finish();
  return true;
}

}  // namespace eng
