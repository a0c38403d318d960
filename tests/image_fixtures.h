#pragma once
// Small image files made in the tests themselves, byte by byte where the
// game's own encoder cannot make them: PNGs of any bit depth and colour
// type (stored, uncompressed deflate), an orientation tag put into a JPEG
// or a PNG, and the pictures they hold.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "image/image.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void put32(Bytes& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

inline std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

inline void chunk(Bytes& png, std::string_view type, const Bytes& data) {
  put32(png, static_cast<std::uint32_t>(data.size()));
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  put32(png, crc32(body.data(), body.size()));
}

// A TIFF block whose first directory holds only the orientation tag.
inline Bytes tiff_with_orientation(int orientation, bool little_endian) {
  const auto u16 = [little_endian](Bytes& b, std::uint16_t v) {
    const std::uint8_t hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v);
    b.insert(b.end(), little_endian ? std::initializer_list<std::uint8_t>{lo, hi}
                                    : std::initializer_list<std::uint8_t>{hi, lo});
  };
  const auto u32 = [&u16, little_endian](Bytes& b, std::uint32_t v) {
    u16(b, static_cast<std::uint16_t>(little_endian ? v : v >> 16));
    u16(b, static_cast<std::uint16_t>(little_endian ? v >> 16 : v));
  };
  Bytes t = little_endian ? Bytes{'I', 'I', 42, 0} : Bytes{'M', 'M', 0, 42};
  u32(t, 8);       // the first directory follows the header
  u16(t, 2);       // two entries: a tag the reader passes over, then the orientation
  u16(t, 0x010F);  // the camera's make, ASCII, its text elsewhere
  u16(t, 2);
  u32(t, 4);
  u32(t, 0);
  u16(t, 0x0112);
  u16(t, 3);  // SHORT
  u32(t, 1);
  u16(t, static_cast<std::uint16_t>(orientation));
  u16(t, 0);
  u32(t, 0);  // no next directory
  return t;
}

// jpeg with an Exif block holding the orientation put after its start marker.
inline Bytes with_orientation(const Bytes& jpeg, int orientation, bool little_endian = false) {
  Bytes exif{'E', 'x', 'i', 'f', 0, 0};
  const Bytes tiff = tiff_with_orientation(orientation, little_endian);
  exif.insert(exif.end(), tiff.begin(), tiff.end());
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  out.push_back(0xFF);
  out.push_back(0xE1);
  const std::size_t length = exif.size() + 2;
  out.push_back(static_cast<std::uint8_t>(length >> 8));
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), exif.begin(), exif.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

// A PNG of width × height, colour type (0 grey, 2 colour, 4 grey and
// alpha, 6 colour and alpha) and bit depth (8 or 16), from rows of samples
// (each sample one value of that depth), with an orientation tag when
// orientation is not 0.
inline Bytes png(int width, int height, int colour_type, int depth, const std::vector<std::uint16_t>& samples,
                 int orientation = 0) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(),
                {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colour_type), 0, 0, 0});
  chunk(out, "IHDR", header);
  if (orientation) chunk(out, "eXIf", tiff_with_orientation(orientation, false));
  const int per_pixel = colour_type == 0 ? 1 : colour_type == 2 ? 3 : colour_type == 4 ? 2 : 4;
  Bytes raw;
  std::size_t s = 0;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int i = 0; i < width * per_pixel; ++i, ++s) {
      if (depth == 16) raw.push_back(static_cast<std::uint8_t>(samples[s] >> 8));
      raw.push_back(static_cast<std::uint8_t>(samples[s]));
    }
  }
  // zlib: one stored block per 65535 bytes, then Adler-32.
  Bytes z{0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.insert(z.end(), {static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(n),
                       static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                       static_cast<std::uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    if (last) break;
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

// image (a PNG or a baseline JPEG from the game's encoder) with its header
// saying width × height instead.
inline Bytes with_stated_size(Bytes image, int width, int height) {
  const auto put16 = [&image](std::size_t at, int v) {
    image[at] = static_cast<std::uint8_t>(v >> 8);
    image[at + 1] = static_cast<std::uint8_t>(v);
  };
  if (image[0] == 0x89) {  // IHDR's width and height, 32 bits each
    put16(16, 0), put16(18, width), put16(20, 0), put16(22, height);
    return image;
  }
  for (std::size_t at = 2; at + 9 < image.size(); ++at) {
    if (image[at] == 0xFF && image[at + 1] == 0xC0) {  // the frame header: precision, height, width
      put16(at + 5, height);
      put16(at + 7, width);
      break;
    }
  }
  return image;
}

// A picture of blocks, columns × rows of them, each side × side pixels:
// red in the first block of the first row, green in its last, blue in the
// first block of the last row, grey elsewhere — so that where each lands
// tells how the picture was turned.
inline eng::Image corner_marks(int columns, int rows, int side) {
  eng::Image image(columns * side, rows * side, 3);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int c = x / side, r = y / side;
      std::array<std::uint8_t, 3> rgb{128, 128, 128};
      if (r == 0 && c == 0) rgb = {230, 20, 20};
      if (r == 0 && c == columns - 1) rgb = {20, 200, 20};
      if (r == rows - 1 && c == 0) rgb = {20, 20, 230};
      std::copy(rgb.begin(), rgb.end(), image.pixel(x, y).begin());
    }
  }
  return image;
}

}  // namespace fixtures
