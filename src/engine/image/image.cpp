/*
 * Holds a picture as interleaved bytes without row padding and leaves decoding, resampling and
 * encoding to the stb libraries. Files and byte blocks come in through decode, which copies stb's
 * buffer into the image's own vector. The operations that change size, orientation or channels
 * leave the source alone and build a new Image, most finding their bytes through pixel(); fill
 * alone works in place.
 */
#include "image/image.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>

namespace eng {

Image::Image(int width, int height, int channels)
    : _width(width),
      _height(height),
      _channels(channels),
      _pixels(static_cast<std::size_t>(width) * height * channels, 0) {
  assert(width > 0 && height > 0 && channels >= 1 && channels <= 4 && "Image: bad dimensions");
}

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes, int channels) {
  if (bytes.empty()) return std::nullopt;
  int w = 0, h = 0, file_channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &file_channels, channels);
  if (!pixels) return std::nullopt;
  // When channels is not 0, stb has already converted the pixels to that count and file_channels
  // still tells the file's own, so the requested count must win here.
  Image image(w, h, channels ? channels : file_channels);
  std::copy_n(pixels, image._pixels.size(), image._pixels.begin());
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> Image::load(const std::filesystem::path& path, int channels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty file gives an empty vector, which decode turns into nothing.
  return decode(bytes, channels);
}

std::span<std::uint8_t> Image::pixel(int x, int y) {
  // The caller keeps x and y inside the picture. In an image 4 wide with 3 channels, pixel (1, 2)
  // starts at byte (2 * 4 + 1) * 3 = 27.
  return {&_pixels[(static_cast<std::size_t>(y) * _width + x) * _channels],
          static_cast<std::size_t>(_channels)};
}

std::span<const std::uint8_t> Image::pixel(int x, int y) const {
  return {&_pixels[(static_cast<std::size_t>(y) * _width + x) * _channels],
          static_cast<std::size_t>(_channels)};
}

void Image::fill(std::span<const float> values) {
  for (int c = 0; c < _channels; ++c) {
    const float v = c < static_cast<int>(values.size()) ? values[c] : 1.0f;
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    const auto byte = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (std::size_t i = c; i < _pixels.size(); i += _channels) _pixels[i] = byte;
  }
}

Image Image::resized(int width, int height, Filter filter) const {
  assert(!empty() && "Image::resized of an empty image");
  Image out(width, height, _channels);
  // Naming the alpha channel makes stb weight colours by it, so that the hidden colour of
  // transparent pixels does not bleed into visible edges. The zero strides below mean tightly
  // packed rows.
  const int alpha = _channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
  stbir_resize_uint8_generic(_pixels.data(), _width, _height, 0, out._pixels.data(), width, height, 0,
                             _channels, alpha, 0, STBIR_EDGE_CLAMP,
                             filter == Filter::bilinear ? STBIR_FILTER_TRIANGLE : STBIR_FILTER_CATMULLROM,
                             STBIR_COLORSPACE_LINEAR, nullptr);
  return out;
}

Image Image::oriented(int orientation) const {
  if (orientation < 2 || orientation > 8) return *this;
  const int w = _width, h = _height;
  // 5 … 8 stand the picture on its side: the stored rows become columns.
  const bool turned = orientation >= 5;
  // The loop runs over the result and looks up the source, so each output pixel is written exactly
  // once. With orientation 6, a stored 3 × 2 picture becomes 2 × 3: its (0, 0) comes from stored
  // (0, 1), the bottom left, and its (1, 2) from stored (2, 0), the top right.
  Image out(turned ? h : w, turned ? w : h, _channels);
  for (int y = 0; y < out._height; ++y) {
    for (int x = 0; x < out._width; ++x) {
      // The stored pixel that shows at (x, y).
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = w - 1 - x;
          break;
        case 3:
          sx = w - 1 - x, sy = h - 1 - y;
          break;
        case 4:
          sy = h - 1 - y;
          break;
        case 5:
          sx = y, sy = x;
          break;
        case 6:
          sx = y, sy = h - 1 - x;
          break;
        case 7:
          sx = w - 1 - y, sy = h - 1 - x;
          break;
        default:
          sx = w - 1 - y, sy = x;
          break;  // 8
      }
      const auto from = pixel(sx, sy);
      std::copy(from.begin(), from.end(), out.pixel(x, y).begin());
    }
  }
  return out;
}

Image Image::cropped(int x, int y, int width, int height) const {
  assert(x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= _width && y + height <= _height &&
         "Image::cropped outside the image");
  Image out(width, height, _channels);
  const std::size_t row = static_cast<std::size_t>(width) * _channels;
  // Pixels of a row lie side by side, so the pointer to its first pixel serves to copy the whole
  // row.
  for (int j = 0; j < height; ++j) std::copy_n(pixel(x, y + j).data(), row, out.pixel(0, j).data());
  return out;
}

Image Image::flattened(std::array<float, 3> ground) const {
  if (_channels == 3) return *this;
  Image out(_width, _height, 3);
  // Alpha is the last channel of two or four. Grey images repeat channel 0 into all three colours.
  const bool colour = _channels >= 3, alpha = _channels == 2 || _channels == 4;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      const auto p = pixel(x, y);
      const float a = alpha ? p[_channels - 1] / 255.0f : 1.0f;
      auto q = out.pixel(x, y);
      for (int c = 0; c < 3; ++c) {
        const float v = p[colour ? c : 0] / 255.0f;
        // A white pixel with alpha 51 (a = 0.2) over a ground of 0.5 gives 0.2 + 0.4 = 0.6, stored
        // as 153.
        q[c] =
            static_cast<std::uint8_t>(std::clamp(v * a + ground[c] * (1.0f - a), 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    }
  }
  return out;
}

bool Image::write_png(const std::filesystem::path& path, int compression) const {
  // stb keeps the level in a global; every PNG we write sets it first.
  stbi_write_png_compression_level = compression;
  return stbi_write_png(path.c_str(), _width, _height, _channels, _pixels.data(), _width * _channels) != 0;
}

bool Image::write_jpeg(const std::filesystem::path& path, int quality) const {
  // JPEG has no transparency and stb ignores the alpha channel; call flattened first where a
  // ground should show through.
  return stbi_write_jpg(path.c_str(), _width, _height, _channels, _pixels.data(), quality) != 0;
}

std::vector<std::uint8_t> Image::encode_jpeg(int quality) const {
  std::vector<std::uint8_t> bytes;
  // stb hands over the file in pieces, so each call appends to the vector passed as context.
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* from = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), from, from + size);
      },
      &bytes, _width, _height, _channels, _pixels.data(), quality);
  return bytes;
}

}  // namespace eng
