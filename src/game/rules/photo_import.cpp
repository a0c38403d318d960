/*
 * Turns a file or its bytes into a picture ready for cropping, or into the first problem met.
 * read() checks the file, passes its bytes to decode() and adds the title on success. decode()
 * judges the format, the stated size and a JPEG's completeness before it decodes any pixels, then
 * settles colour, scale and orientation in that order.
 */
#include "rules/photo_import.h"

#include <algorithm>
#include <cmath>

#include "files/file_io.h"
#include "image/file_facts.h"
#include "rules/own_photos.h"

namespace fs = std::filesystem;

PhotoImport::Result PhotoImport::read(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  // On failure file_size() gives the largest possible value, so the error is tested first;
  // otherwise a missing file would be called too large.
  if (error || fs::is_directory(file, error)) return {.problem = Problem::unreadable};
  if (size > MAX_FILE_BYTES) return {.problem = Problem::too_large};
  const auto bytes = eng::read_bytes(file);
  if (!bytes) return {.problem = Problem::unreadable};
  Result result = decode(*bytes);
  if (result.problem == Problem::none) result.title = OwnPhotos::title_of(file);
  return result;
}

PhotoImport::Result PhotoImport::decode(std::span<const std::uint8_t> bytes) {
  const eng::ImageFormat format = eng::sniff_format(bytes);
  if (format == eng::ImageFormat::unknown) return {.problem = Problem::not_image};
  if (format != eng::ImageFormat::jpeg && format != eng::ImageFormat::png)
    return {.problem = Problem::unsupported};
  const auto stated = eng::stated_size(bytes);
  if (!stated || stated->width <= 0 || stated->height <= 0) return {.problem = Problem::damaged};
  if (static_cast<long long>(stated->width) * stated->height > MAX_PIXELS)
    return {.problem = Problem::too_large};
  if (std::min(stated->width, stated->height) < MIN_SIDE) return {.problem = Problem::too_small};
  if (format == eng::ImageFormat::jpeg && !eng::jpeg_whole(bytes)) return {.problem = Problem::damaged};

  std::optional<eng::Image> decoded = eng::Image::decode(bytes);
  if (!decoded) return {.problem = Problem::damaged};
  // Grey and transparency become colour on the ground; a colour picture is
  // taken as it is, never copied.
  eng::Image image = decoded->channels() == 3 ? std::move(*decoded) : decoded->flattened(GROUND);
  // A flattened picture is a second copy; the first is freed before scaling needs memory of its
  // own.
  decoded.reset();
  // Scaling comes before turning, so fewer pixels are turned; a quarter turn only swaps the sides,
  // and the limit still holds.
  const int longer = std::max(image.width(), image.height());
  if (longer > WORK_SIDE) {
    // 8000 × 6000 gives k = 0.512 and 4096 × 3072. A strip of 781250 × 64 would round to a height
    // of 0, hence the least side of 1.
    const double k = static_cast<double>(WORK_SIDE) / longer;
    image = image.resized(std::max(1, static_cast<int>(std::lround(image.width() * k))),
                          std::max(1, static_cast<int>(std::lround(image.height() * k))),
                          eng::Image::Filter::cubic);
  }
  // Upright as it is stored, most often: then it is not copied.
  if (const int tag = eng::orientation_tag(bytes); tag != 1) image = image.oriented(tag);
  return {.image = std::move(image)};
}

// The switch has no default, so a compiler can warn when a new Problem has no text; none gives an
// empty key.
std::string_view PhotoImport::text_key(Problem problem) {
  switch (problem) {
    case Problem::unreadable:
      return "photo_unreadable";
    case Problem::not_image:
      return "photo_not_image";
    case Problem::unsupported:
      return "photo_unsupported";
    case Problem::damaged:
      return "photo_damaged";
    case Problem::too_small:
      return "photo_too_small";
    case Problem::too_large:
      return "photo_too_large";
    case Problem::no_room:
      return "photo_no_room";
    case Problem::none:
      break;
  }
  return "";
}
