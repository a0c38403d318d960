#pragma once
// File facts: what the bytes of an image file say of it before, or beside,
// decoding — its format from the first bytes, the size its header states
// (so that a picture too big to decode is refused before any memory is
// spent on it: the decoder's own check refuses it without saying why), the
// orientation tag a camera
// stored with a JPEG (Exif) or a PNG (eXIf), and whether a JPEG's data runs
// whole to its end marker, since a decoder fills a cut-off JPEG in with grey
// instead of failing.
//
// Reads only: nothing is decoded, allocated beyond a few values, or
// trusted — every length and offset is checked against the bytes there are.
//
// Not for the pixels (image.h).

#include <cstdint>
#include <optional>
#include <span>

namespace eng {

enum class ImageFormat { unknown, jpeg, png, webp, gif, bmp, heif };

// The format the first bytes announce.
ImageFormat sniff_format(std::span<const std::uint8_t> bytes);

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The size a JPEG's frame header or a PNG's IHDR states; nothing for other
// bytes, or when the header is cut off.
std::optional<ImageSize> stated_size(std::span<const std::uint8_t> bytes);

// The orientation tag (1 … 8) of a JPEG's Exif block or a PNG's eXIf chunk;
// 1, upright, when there is none or it is damaged.
int orientation_tag(std::span<const std::uint8_t> bytes);

// Whether a JPEG's segments and its entropy-coded data lead to its end
// marker within the bytes (what follows the marker, as some phones append,
// does not matter).
bool jpeg_whole(std::span<const std::uint8_t> bytes);

}  // namespace eng
