#include "audio/stream_decoder.h"

#include <algorithm>
#include <cctype>

#include "audio/mp3_stream.h"
#include "audio/ogg_stream.h"

namespace eng {

std::unique_ptr<StreamDecoder> open_stream(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".ogg") return OggStream::open(path);
  if (ext == ".mp3") return Mp3Stream::open(path);
  return nullptr;
}

}  // namespace eng
