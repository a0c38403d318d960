/*
 * Keeps playback time without sound: whole sounds and stream chunks alike wait as a length and a
 * rate, and advance() consumes them from the front until the queue is empty and playing stops.
 */
#include "audio/null_voice.h"

#include "audio/sound.h"

namespace eng {

void NullVoice::reset() {
  _queue.clear();
  _position = 0.0;
  _playing = false;
}

void NullVoice::attach(const Sound& sound) {
  _queue.push_back({static_cast<double>(sound.frames()), sound.rate()});
}

int NullVoice::free_chunks() {
  return CHUNKS - static_cast<int>(_queue.size());
}

void NullVoice::queue(const std::int16_t*, std::size_t frames, int, int rate) {
  if (frames == 0 || free_chunks() == 0) return;
  _queue.push_back({static_cast<double>(frames), rate});
}

void NullVoice::play() {
  _playing = !_queue.empty();
}

void NullVoice::pause() {
  _playing = false;
}

void NullVoice::advance(double seconds) {
  if (!_playing) return;
  // Source time runs pitch times as fast as the clock, as in a resampler.
  double left = seconds * _pitch;
  while (left > 0.0 && !_queue.empty()) {
    const Piece& piece = _queue.front();
    // Source seconds left in this piece. At pitch 2 a 0.25 s step makes left 0.5, so a fresh
    // 44100-frame piece at 44100 Hz stays in front with _position at 22050.
    const double remaining = (piece.frames - _position) / piece.rate;
    if (left < remaining) {
      _position += left * piece.rate;
      break;
    }
    left -= remaining;
    _queue.pop_front();
    _position = 0.0;
  }
  if (_queue.empty()) _playing = false;
}

}  // namespace eng
