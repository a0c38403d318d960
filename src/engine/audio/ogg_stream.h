#pragma once
// OggStream: an Ogg Vorbis file decoded as it is read (libvorbisfile).
//
// Not here: choosing the decoder for a file (open_stream in stream_decoder.h).

#include <memory>

#include "audio/stream_decoder.h"

namespace eng {

class OggStream final : public StreamDecoder {
 public:
  // Nothing when path does not open as mono or stereo Ogg Vorbis.
  static std::unique_ptr<OggStream> open(const std::filesystem::path& path);
  ~OggStream() override;
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  std::size_t read(std::int16_t* out, std::size_t max_frames) override;

 private:
  struct File;
  OggStream(std::string name, std::unique_ptr<File> file, int channels, int rate);

  std::unique_ptr<File> _file;
};

}  // namespace eng
