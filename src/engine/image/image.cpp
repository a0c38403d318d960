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
  Image image(w, h, channels ? channels : file_channels);
  std::copy_n(pixels, image._pixels.size(), image._pixels.begin());
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> Image::load(const std::filesystem::path& path, int channels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decode(bytes, channels);
}

std::span<std::uint8_t> Image::pixel(int x, int y) {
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
    const auto byte = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (std::size_t i = c; i < _pixels.size(); i += _channels) _pixels[i] = byte;
  }
}

Image Image::resized(int width, int height, Filter filter) const {
  assert(!empty() && "Image::resized of an empty image");
  Image out(width, height, _channels);
  const int alpha = _channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
  stbir_resize_uint8_generic(_pixels.data(), _width, _height, 0, out._pixels.data(), width, height, 0,
                             _channels, alpha, 0, STBIR_EDGE_CLAMP,
                             filter == Filter::bilinear ? STBIR_FILTER_TRIANGLE : STBIR_FILTER_CATMULLROM,
                             STBIR_COLORSPACE_LINEAR, nullptr);
  return out;
}

bool Image::write_png(const std::filesystem::path& path, int compression) const {
  // stb keeps the level in a global; every PNG we write sets it first.
  stbi_write_png_compression_level = compression;
  return stbi_write_png(path.c_str(), _width, _height, _channels, _pixels.data(), _width * _channels) != 0;
}

bool Image::write_jpeg(const std::filesystem::path& path, int quality) const {
  return stbi_write_jpg(path.c_str(), _width, _height, _channels, _pixels.data(), quality) != 0;
}

}  // namespace eng
