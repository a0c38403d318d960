#pragma once
// PhotoImport: a file the player brings in, read into a picture ready to be
// framed — or the reason it cannot be. It reads JPEG and PNG (grey, colour,
// 8 or 16 bits a channel, with or without transparency, which is laid on a
// neutral ground), turns the picture as the camera's orientation tag says,
// and scales it down to WORK_SIDE on its longer side, which is more than
// any crop of it needs.
//
// Memory stays bounded whatever the file: a file over MAX_FILE_BYTES is not
// read, and a picture whose header states more than MAX_PIXELS is refused
// before any pixel is decoded (the decoder cannot scale while decoding).
// Every refusal names a Problem, which the interface turns into a message;
// nothing is written anywhere.
//
// Not for keeping the photo (OwnPhotos) or for choosing its square (the
// crop view, with layout/crop_frame.h).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "image/image.h"

class PhotoImport {
 public:
  enum class Problem {
    none,
    unreadable,   // the file cannot be opened or read
    not_image,    // its bytes are no picture at all
    unsupported,  // a picture, but in a format the game does not read (WebP, HEIF, GIF, ...)
    damaged,      // a JPEG or PNG that is cut off or broken
    too_small,    // shorter than MIN_SIDE on a side
    too_large,    // more than MAX_PIXELS, or a file over MAX_FILE_BYTES
    no_room,      // the copies could not be written (a full disk); told by the one who writes
  };

  // A phone's photo is 12 to 50 megapixels; decoding 50 takes 150 MB for a moment.
  static constexpr long long MAX_PIXELS = 50'000'000;
  static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;
  // A board's tiles are cut from at least this much of the picture.
  static constexpr int MIN_SIDE = 64;
  static constexpr int WORK_SIDE = 4096;
  // What shows through transparency: a neutral grey.
  static constexpr std::array<float, 3> GROUND{0.5f, 0.5f, 0.5f};

  struct Result {
    Problem problem = Problem::none;
    eng::Image image;   // upright, three channels, at most WORK_SIDE a side
    std::string title;  // from the file's name
  };

  static Result read(const std::filesystem::path& file);
  // The same for bytes already read (a browser hands them over).
  static Result decode(std::span<const std::uint8_t> bytes);

  // The text key of the message for a problem ("photo_damaged", ...).
  static std::string_view text_key(Problem problem);
};
