#include "audio/stb_ogg_stream.h"

#include <climits>

// stb's library holds the decoder; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

// Kept out of the header so that stb_vorbis's types stay inside this unit.
struct StbOggStream::File {
  stb_vorbis* vorbis = nullptr;
  ~File() {
    if (vorbis) stb_vorbis_close(vorbis);
  }
};

std::unique_ptr<StbOggStream> StbOggStream::open(const std::filesystem::path& path) {
  auto file = std::make_unique<File>();
  int error = 0;
  file->vorbis = stb_vorbis_open_filename(path.string().c_str(), &error, nullptr);
  if (file->vorbis == nullptr) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(file->vorbis);
  if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0 || info.sample_rate > INT_MAX)
    return nullptr;
  return std::unique_ptr<StbOggStream>(
      new StbOggStream(path.string(), std::move(file), info.channels, static_cast<int>(info.sample_rate)));
}

StbOggStream::StbOggStream(std::string name, std::unique_ptr<File> file, int channels, int rate)
    : StreamDecoder(std::move(name), channels, rate), _file(std::move(file)) {}

StbOggStream::~StbOggStream() = default;

std::size_t StbOggStream::read(std::int16_t* out, std::size_t max_frames) {
  const auto channels = static_cast<std::size_t>(this->channels());
  std::size_t have = 0;
  // Each call decodes at most what is left of one Vorbis packet; 0 is the
  // end of the file or damage that makes the rest unreadable.
  while (have < max_frames) {
    const std::size_t want = std::min<std::size_t>(max_frames - have, INT_MAX / channels);
    const int got = stb_vorbis_get_samples_short_interleaved(
        _file->vorbis, this->channels(), out + have * channels, static_cast<int>(want * channels));
    if (got <= 0) break;
    have += static_cast<std::size_t>(got);
  }
  return have;
}

}  // namespace eng
