#include "audio/ogg_stream.h"

#include <vorbis/vorbisfile.h>

namespace eng {

// Kept out of the header so that vorbisfile's types stay inside this unit.
struct OggStream::File {
  OggVorbis_File vf{};
  ~File() { ov_clear(&vf); }
};

std::unique_ptr<OggStream> OggStream::open(const std::filesystem::path& path) {
  auto file = std::make_unique<File>();
  // A failed open leaves the struct cleared, which ov_clear accepts again.
  if (ov_fopen(path.string().c_str(), &file->vf) != 0) return nullptr;
  const vorbis_info* info = ov_info(&file->vf, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) return nullptr;
  return std::unique_ptr<OggStream>(
      new OggStream(path.string(), std::move(file), info->channels, static_cast<int>(info->rate)));
}

OggStream::OggStream(std::string name, std::unique_ptr<File> file, int channels, int rate)
    : StreamDecoder(std::move(name), channels, rate), _file(std::move(file)) {}

OggStream::~OggStream() = default;

std::size_t OggStream::read(std::int16_t* out, std::size_t max_frames) {
  const std::size_t frame_bytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels());
  char* bytes = reinterpret_cast<char*>(out);
  std::size_t have = 0;
  const std::size_t want = max_frames * frame_bytes;
  while (have < want) {
    int section = 0;
    const long got = ov_read(&_file->vf, bytes + have, static_cast<int>(want - have), 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: the next read picks up after it
    if (got <= 0) break;           // the end, or damage that makes the rest unreadable
    have += static_cast<std::size_t>(got);
  }
  return have / frame_bytes;
}

}  // namespace eng
