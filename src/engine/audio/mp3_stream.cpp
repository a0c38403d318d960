#include "audio/mp3_stream.h"

#include <mpg123.h>

namespace eng {

namespace {

// Deletes a handle that did not make it into an Mp3Stream.
struct HandleCloser {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::open(const std::filesystem::path& path) {
  // Required before libmpg123 1.27 and harmless after; a repeat does nothing.
  static const bool initialised = mpg123_init() == MPG123_OK;
  if (!initialised) return nullptr;

  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &err));
  if (!handle) return nullptr;
  // Only 16-bit output is accepted, so read() never has to convert; every
  // rate and channel count is allowed and checked after the first frame.
  mpg123_param(handle.get(), MPG123_FLAGS, MPG123_QUIET, 0.0);
  mpg123_format_none(handle.get());
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i)
    mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  if (mpg123_open(handle.get(), path.string().c_str()) != MPG123_OK) return nullptr;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return nullptr;
  if (channels < 1 || channels > 2 || rate <= 0 || encoding != MPG123_ENC_SIGNED_16) return nullptr;
  return std::unique_ptr<Mp3Stream>(
      new Mp3Stream(path.string(), handle.release(), channels, static_cast<int>(rate)));
}

Mp3Stream::Mp3Stream(std::string name, mpg123_handle_struct* handle, int channels, int rate)
    : StreamDecoder(std::move(name), channels, rate), _handle(handle) {}

Mp3Stream::~Mp3Stream() {
  HandleCloser{}(_handle);
}

bool Mp3Stream::same_format() {
  long now_rate = 0;
  int now_channels = 0;
  int encoding = 0;
  return mpg123_getformat(_handle, &now_rate, &now_channels, &encoding) == MPG123_OK && now_rate == rate() &&
         now_channels == channels() && encoding == MPG123_ENC_SIGNED_16;
}

std::size_t Mp3Stream::read(std::int16_t* out, std::size_t max_frames) {
  const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels());
  auto* bytes = reinterpret_cast<unsigned char*>(out);
  std::size_t have = 0;
  const std::size_t want = max_frames * frame_bytes;
  while (have < want) {
    std::size_t done = 0;
    const int status = mpg123_read(_handle, bytes + have, want - have, &done);
    have += done;
    if (status == MPG123_NEW_FORMAT && same_format()) continue;
    if (status != MPG123_OK || done == 0) break;  // the end, damage, or a new format
  }
  return have / frame_bytes;
}

}  // namespace eng
