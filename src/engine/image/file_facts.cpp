#include "image/file_facts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint16_t ORIENTATION = 0x0112;
constexpr std::uint16_t TYPE_SHORT = 3;

bool starts_with(Bytes bytes, std::size_t at, std::string_view text) {
  if (at + text.size() > bytes.size()) return false;
  return std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

std::uint32_t big_endian(Bytes b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8u) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// A TIFF block (Exif's body) read in its own byte order.
struct Tiff {
  Bytes b;
  bool little;
  std::optional<std::uint32_t> get(std::size_t at, int size) const {
    if (at + static_cast<std::size_t>(size) > b.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
      const std::size_t k =
          little ? at + static_cast<std::size_t>(size - 1 - i) : at + static_cast<std::size_t>(i);
      v = (v << 8u) | b[k];
    }
    return v;
  }
};

// The orientation in the first directory of a TIFF block, or 1.
int tiff_orientation(Bytes block) {
  if (block.size() < 8) return 1;
  const bool little = starts_with(block, 0, "II*");
  if (!little && !starts_with(block, 0, "MM")) return 1;
  const Tiff t{block, little};
  const auto first = t.get(4, 4);
  if (!first) return 1;
  const auto count = t.get(*first, 2);
  if (!count) return 1;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const std::size_t entry = *first + 2 + 12 * static_cast<std::size_t>(i);
    const auto tag = t.get(entry, 2), type = t.get(entry + 2, 2), value = t.get(entry + 8, 2);
    if (!tag || !type || !value) return 1;
    if (*tag != ORIENTATION) continue;
    return *type == TYPE_SHORT && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : 1;
  }
  return 1;
}

// A JPEG marker that stands alone, without a length: the start and end of
// the image, the restart markers, and the padding byte's TEM.
bool bare_marker(std::uint8_t m) {
  return m == 0xD8 || m == 0xD9 || (m >= 0xD0 && m <= 0xD7) || m == 0x01;
}

// Walks a JPEG's segments, giving each one with a length to visit (marker,
// the segment's body); returns whether the end marker was reached.
template <class Visit>
bool walk_jpeg(Bytes b, Visit visit) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at + 1 < b.size()) {
    if (b[at] != 0xFF) return false;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill bytes before a marker
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0xD9) return true;
    if (bare_marker(marker)) continue;
    if (at + 2 > b.size()) return false;
    const std::size_t length = big_endian(b, at, 2);
    if (length < 2 || at + length > b.size()) return false;
    if (!visit(marker, b.subspan(at + 2, length - 2))) return false;
    at += length;
    if (marker != 0xDA) continue;
    // Entropy-coded data follows a scan's header up to the next marker that
    // is neither a stuffed 0xFF 0x00 nor a restart.
    while (at + 1 < b.size()) {
      if (b[at] == 0xFF && b[at + 1] != 0x00 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7)) break;
      ++at;
    }
  }
  return false;
}

}  // namespace

ImageFormat sniff_format(Bytes b) {
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::jpeg;
  if (starts_with(b, 0, "\x89PNG\r\n\x1a\n")) return ImageFormat::png;
  if (starts_with(b, 0, "RIFF") && starts_with(b, 8, "WEBP")) return ImageFormat::webp;
  if (starts_with(b, 0, "GIF8")) return ImageFormat::gif;
  if (starts_with(b, 0, "BM")) return ImageFormat::bmp;
  if (starts_with(b, 4, "ftypheic") || starts_with(b, 4, "ftypheix") || starts_with(b, 4, "ftypmif1") ||
      starts_with(b, 4, "ftypavif"))
    return ImageFormat::heif;
  return ImageFormat::unknown;
}

std::optional<ImageSize> stated_size(Bytes b) {
  switch (sniff_format(b)) {
    case ImageFormat::png:
      if (b.size() < 24 || !starts_with(b, 12, "IHDR")) return std::nullopt;
      return ImageSize{static_cast<int>(std::min<std::uint32_t>(big_endian(b, 16, 4), INT32_MAX)),
                       static_cast<int>(std::min<std::uint32_t>(big_endian(b, 20, 4), INT32_MAX))};
    case ImageFormat::jpeg: {
      std::optional<ImageSize> size;
      walk_jpeg(b, [&size](std::uint8_t m, Bytes body) {
        // The frame headers: C0 … CF but for the tables DHT (C4), JPG (C8) and DAC (CC).
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame && body.size() >= 5)
          size =
              ImageSize{static_cast<int>(big_endian(body, 3, 2)), static_cast<int>(big_endian(body, 1, 2))};
        return !size && m != 0xDA;
      });
      return size;
    }
    default:
      return std::nullopt;
  }
}

int orientation_tag(Bytes b) {
  switch (sniff_format(b)) {
    case ImageFormat::jpeg: {
      int found = 1;
      walk_jpeg(b, [&found](std::uint8_t marker, Bytes body) {
        // The first Exif block says it; the scan's data is no place to look.
        if (marker == 0xE1 && starts_with(body, 0, std::string_view("Exif\0\0", 6))) {
          found = tiff_orientation(body.subspan(6));
          return false;
        }
        return marker != 0xDA;
      });
      return found;
    }
    case ImageFormat::png: {
      // Chunks: length, type, data, CRC; eXIf's data is a TIFF block.
      std::size_t at = 8;
      while (at + 8 <= b.size()) {
        const std::size_t length = big_endian(b, at, 4);
        if (length > b.size() - at - 8) return 1;
        if (starts_with(b, at + 4, "eXIf")) return tiff_orientation(b.subspan(at + 8, length));
        if (starts_with(b, at + 4, "IDAT") || starts_with(b, at + 4, "IEND")) return 1;
        at += 12 + length;
      }
      return 1;
    }
    default:
      return 1;
  }
}

bool jpeg_whole(Bytes b) {
  return walk_jpeg(b, [](std::uint8_t, Bytes) { return true; });
}

}  // namespace eng
