#include "audio/stream_decoder.h"

#include <algorithm>
#include <cctype>

#if defined(VQ_OGG_WITH_STB_VORBIS)
#include "audio/stb_ogg_stream.h"
#else
#include "audio/mp3_stream.h"
#include "audio/ogg_stream.h"
#endif

namespace eng {

std::unique_ptr<StreamDecoder> open_stream(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  // The one place a build's decoders are chosen: libvorbisfile and mpg123
  // on the desktop, stb_vorbis alone where those are not built (the web).
#if defined(VQ_OGG_WITH_STB_VORBIS)
  if (ext == ".ogg") return StbOggStream::open(path);
#else
  if (ext == ".ogg") return OggStream::open(path);
  if (ext == ".mp3") return Mp3Stream::open(path);
#endif
  return nullptr;
}

}  // namespace eng
