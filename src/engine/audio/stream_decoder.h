#pragma once
// StreamDecoder: a compressed sound file read piece by piece as 16-bit PCM,
// so a music track of several minutes never sits in memory whole. The one
// interface lets a player feed itself from Ogg Vorbis or MP3 alike; the
// decoded one-shots (Sound) are read through it too.
//
// Not here: playing anything (Player), or keeping decoded audio (Sound).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;

  // The format, fixed when the file is opened: interleaved channels per
  // frame (1 or 2) and frames per second.
  int channels() const { return _channels; }
  int rate() const { return _rate; }

  // Decodes up to max_frames frames into out (max_frames × channels samples)
  // and returns how many it wrote; 0 only at the end of the file or on a
  // damaged file, which both end the sound.
  virtual std::size_t read(std::int16_t* out, std::size_t max_frames) = 0;

  // The file this decoder reads, for logs and for telling tracks apart.
  const std::string& name() const { return _name; }

 protected:
  StreamDecoder(std::string name, int channels, int rate)
      : _name(std::move(name)), _channels(channels), _rate(rate) {}

 private:
  std::string _name;
  int _channels;
  int _rate;
};

// Opens path by its extension (".ogg" Ogg Vorbis, ".mp3" MP3, either case);
// nothing when the file is missing, of another kind, not decodable, or has
// more than two channels.
std::unique_ptr<StreamDecoder> open_stream(const std::filesystem::path& path);

}  // namespace eng
