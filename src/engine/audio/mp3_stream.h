#pragma once
// Mp3Stream: an MP3 file decoded as it is read (libmpg123), always as
// 16-bit samples at the file's own rate.
//
// Not here: choosing the decoder for a file (open_stream in stream_decoder.h).

#include <memory>

#include "audio/stream_decoder.h"

struct mpg123_handle_struct;

namespace eng {

class Mp3Stream final : public StreamDecoder {
 public:
  // Nothing when path does not open as mono or stereo MPEG audio.
  static std::unique_ptr<Mp3Stream> open(const std::filesystem::path& path);
  ~Mp3Stream() override;
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  std::size_t read(std::int16_t* out, std::size_t max_frames) override;

 private:
  Mp3Stream(std::string name, mpg123_handle_struct* handle, int channels, int rate);
  // Whether the decoder's output still has the format read() was opened
  // with; the players cannot follow a change half-way through a file.
  bool same_format();

  mpg123_handle_struct* _handle;
};

}  // namespace eng
