#pragma once
// Image: a CPU-side picture of 8-bit channels (1 to 4), row by row from the
// top-left pixel. It decodes JPEG and PNG (telling a file's size first, so
// that a caller can refuse one too big before any pixel is decoded), is made
// pixel by pixel, resizes with bilinear or cubic filtering, turns by a
// camera's orientation tag, crops, lays transparency on a ground, and writes
// PNG and JPEG files or JPEG bytes. (How big a file's picture is, before
// decoding it, is file_facts.h's.)
//
// It knows nothing of the GPU; turning an image into a texture is the
// renderer's job (see texture.h).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace eng {

class Image {
 public:
  enum class Filter { bilinear, cubic };

  Image() = default;
  // A width × height image of the given channel count, every byte zero.
  Image(int width, int height, int channels);

  // Decodes JPEG or PNG bytes; nothing when they are not an image. With
  // channels 0 the file's own channel count is kept.
  static std::optional<Image> decode(std::span<const std::uint8_t> bytes, int channels = 0);
  // Reads and decodes a whole file; nothing when it is missing or broken.
  static std::optional<Image> load(const std::filesystem::path& path, int channels = 0);

  int width() const { return _width; }
  int height() const { return _height; }
  int channels() const { return _channels; }
  bool empty() const { return _pixels.empty(); }

  std::uint8_t* data() { return _pixels.data(); }
  const std::uint8_t* data() const { return _pixels.data(); }
  std::span<std::uint8_t> pixel(int x, int y);
  std::span<const std::uint8_t> pixel(int x, int y) const;

  // Sets every channel of every pixel from values on the 0…1 scale (one per
  // channel; missing ones are taken as 1).
  void fill(std::span<const float> values);

  Image resized(int width, int height, Filter filter) const;
  // The image as it is meant to be seen, given the orientation tag a camera
  // stored with it (1 … 8, the TIFF and Exif values: 2 mirrored, 3 turned
  // half round, 4 flipped, 5 … 8 turned a quarter, 5 and 7 mirrored too);
  // any other value leaves it as it is.
  Image oriented(int orientation) const;
  // The rectangle from (x, y) of width × height, which must lie inside.
  Image cropped(int x, int y, int width, int height) const;
  // Three colour channels: grey becomes colour, and what is transparent
  // shows ground (0…1 per channel) through it as far as it is.
  Image flattened(std::array<float, 3> ground) const;

  // PNG at the given zlib level (1 is fast and large, 9 small and slow).
  bool write_png(const std::filesystem::path& path, int compression = 6) const;
  bool write_jpeg(const std::filesystem::path& path, int quality = 90) const;
  // The JPEG file's bytes, for a caller that writes them its own way.
  std::vector<std::uint8_t> encode_jpeg(int quality = 90) const;

 private:
  int _width = 0;
  int _height = 0;
  int _channels = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace eng
