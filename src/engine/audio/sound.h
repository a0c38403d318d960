#pragma once
// Sound: a short sound decoded whole, once, when it is loaded, so starting
// it costs nothing but a player. On an OpenAL device its samples live in an
// OpenAL buffer that any number of players may play at the same time; in
// the null mode only its length is kept.
//
// Not here: long music (streamed by Player from a StreamDecoder).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AlContext;

class Sound {
 public:
  // Decodes path (Ogg Vorbis or MP3) into memory, into a buffer on context
  // when one is given; nothing when the file is missing or does not decode.
  static std::shared_ptr<const Sound> load(const std::filesystem::path& path,
                                           std::shared_ptr<AlContext> context);

  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  int channels() const { return _channels; }
  int rate() const { return _rate; }
  std::size_t frames() const { return _frames; }
  // The length in seconds at pitch 1.
  double seconds() const { return static_cast<double>(_frames) / _rate; }
  // The file it came from.
  const std::string& name() const { return _name; }
  // The OpenAL buffer holding the samples; 0 in the null mode.
  unsigned al_buffer() const { return _buffer; }

 private:
  Sound() = default;

  std::shared_ptr<AlContext> _context;
  unsigned _buffer = 0;
  int _channels = 1;
  int _rate = 44100;
  std::size_t _frames = 0;
  std::string _name;
};

}  // namespace eng
