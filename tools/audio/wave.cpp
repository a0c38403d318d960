/*
 * Converts between WAV bytes and interleaved float samples. Reading loads the whole file and walks
 * its chunks, keeping the layout from "fmt " until a data chunk is decoded, so the format has to
 * come before the data. Writing builds a 44-byte header and the 16-bit samples in one buffer, then
 * stores it with a single call. The integer helpers work byte by byte, which keeps them
 * independent of the host's byte order.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
// Copies four characters and no terminator, so a shorter name needs its padding, as in "fmt ".
void put_tag(std::vector<unsigned char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// One sample, 32-bit float or 16-bit integer, as a float in −1 … 1.
float decode_sample(const unsigned char* p, std::uint16_t format) {
  // memcpy, because p need not be aligned for a float.
  if (format == FORMAT_FLOAT) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
  }
  // The signed cast restores negatives: bytes 00 80 give 0x8000, then −32768, then −1.0.
  return static_cast<float>(static_cast<std::int16_t>(le16(p))) / 32768.0f;
}

}  // namespace

float Wave::peak() const {
  float top = 0.0f;
  for (float s : samples) top = std::max(top, std::abs(s));
  return top;
}

std::optional<Wave> Wave::read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;

  Wave wave;
  std::uint16_t format = 0;
  int bits = 0;
  // Requiring eight bytes for the chunk header also keeps bytes.size() - body below from wrapping
  // round.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t size = le32(chunk + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more than the file holds is cut to what is there,
    // which is how a writer that never patched its sizes leaves the data chunk.
    const std::size_t length = std::min(size, bytes.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
      format = le16(chunk + 8);
      wave.channels = le16(chunk + 10);
      wave.rate = static_cast<int>(le32(chunk + 12));
      bits = le16(chunk + 22);
      // The extensible layout keeps the real format code at the start of its sub-format field, 24
      // bytes into the body, hence the 26 bytes required.
      if (format == FORMAT_EXTENSIBLE && length >= 26) format = le16(chunk + 32);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without an earlier "fmt " chunk the format is still 0, so the data is refused here.
      const bool known = (format == FORMAT_PCM && bits == 16) || (format == FORMAT_FLOAT && bits == 32);
      if (!known || wave.channels <= 0) return std::nullopt;
      const std::size_t width = static_cast<std::size_t>(bits / 8);
      wave.samples.reserve(length / width);
      for (std::size_t i = 0; i + width <= length; i += width)
        wave.samples.push_back(decode_sample(bytes.data() + body + i, format));
      // Drops an incomplete last frame: 7 stereo samples make 3 frames and are cut to 6.
      wave.samples.resize(wave.frames() * static_cast<std::size_t>(wave.channels));
      return wave;
    }
    at = body + length + (length & 1u);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

bool Wave::write(const std::filesystem::path& path) const {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 − 8 = 36, plus the samples.
  put32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, FORMAT_PCM);
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate * channels * 2));
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  put_tag(out, "data");
  put32(out, data_bytes);
  for (float s : samples) {
    // Clamping first keeps the result within ±32767, so the narrowing cast cannot wrap; 0.5
    // becomes 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}
