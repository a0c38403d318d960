#pragma once
// StbOggStream: an Ogg Vorbis file decoded as it is read, by stb_vorbis: the
// decoder of builds without libvorbisfile (the web build, where stb's one
// file compiles to WebAssembly with the rest). The desktop builds it too, so
// that its tests hold it to what libvorbisfile decodes.
//
// Not here: choosing the decoder for a file (open_stream in stream_decoder.h).

#include <memory>

#include "audio/stream_decoder.h"

namespace eng {

class StbOggStream final : public StreamDecoder {
 public:
  // Nothing when path does not open as mono or stereo Ogg Vorbis.
  static std::unique_ptr<StbOggStream> open(const std::filesystem::path& path);
  ~StbOggStream() override;
  StbOggStream(const StbOggStream&) = delete;
  StbOggStream& operator=(const StbOggStream&) = delete;

  std::size_t read(std::int16_t* out, std::size_t max_frames) override;

 private:
  struct File;
  StbOggStream(std::string name, std::unique_ptr<File> file, int channels, int rate);

  std::unique_ptr<File> _file;
};

}  // namespace eng
