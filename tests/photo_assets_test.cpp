// The shipped pictures: every catalogue key has its full image and thumbnail,
// of the right sizes, and every picture works as a 6×6 puzzle — no tile is
// nearly flat and no two tiles look alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "image/image.h"
#include "rules/photos.h"
#include "rules/tile_look.h"

namespace {

constexpr int FULL = 1024;
constexpr int THUMB = 256;
constexpr int GRID = 6;

// A tile's luminance varies this much (standard deviation, 0…255 scale)
// measured on 4×4-pixel block means, so JPEG noise and grain count for
// nothing. Below about 6 a tile reads as one flat colour: the empty patches
// of a smooth gradient sky measure 2…4.
constexpr double MIN_TILE_DEVIATION = 6.0;
// A thumbnail is the full picture scaled down: compared on a 64 × 64 grid the
// two differ by little more than the scaling filter and JPEG's rounding
// (under 2), while the thumbnails of two different pictures differ by 25 and
// more.
constexpr int COMPARE_GRID = 64;
constexpr double MAX_THUMB_DIFFERENCE = 6.0;

std::string photo_path(std::string_view key, bool full) {
  return std::string(VQ_SOURCE_DIR) + (full ? "/assets/photos/" : "/assets/photos/thumbs/") +
         std::string(key) + ".jpg";
}

using Tile = TileLook::Area;

Tile tile_of(int column, int row, int size) {
  return TileLook::cell(column, row, GRID, size, size);
}

double luminance(const eng::Image& image, int x, int y) {
  const auto p = image.pixel(x, y);
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// The standard deviation of the tile's 4×4-block mean luminances.
double tile_deviation(const eng::Image& image, Tile t) {
  std::vector<double> blocks;
  for (int y = t.y0; y + 4 <= t.y1; y += 4) {
    for (int x = t.x0; x + 4 <= t.x1; x += 4) {
      double sum = 0.0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) sum += luminance(image, x + i, y + j);
      blocks.push_back(sum / 16.0);
    }
  }
  double mean = 0.0;
  for (double b : blocks) mean += b;
  mean /= static_cast<double>(blocks.size());
  double var = 0.0;
  for (double b : blocks) var += (b - mean) * (b - mean);
  return std::sqrt(var / static_cast<double>(blocks.size()));
}

std::string tile_name(int index) {
  return "tile " + std::to_string(index) + " (column " + std::to_string(index % GRID) + ", row " +
         std::to_string(index / GRID) + ")";
}

class PhotoAssets : public ::testing::TestWithParam<Photos::Entry> {
 protected:
  void SetUp() override {
    const std::string_view key = GetParam().key;
    auto full = eng::Image::load(photo_path(key, true), 3);
    auto thumb = eng::Image::load(photo_path(key, false), 3);
    ASSERT_TRUE(full.has_value()) << photo_path(key, true) << " is missing or does not decode";
    ASSERT_TRUE(thumb.has_value()) << photo_path(key, false) << " is missing or does not decode";
    _full = std::move(*full);
    _thumb = std::move(*thumb);
  }

  eng::Image _full;
  eng::Image _thumb;
};

TEST_P(PhotoAssets, BothSizesAreSquareAndTheThumbnailIsTheSamePicture) {
  ASSERT_EQ(_full.width(), FULL);
  ASSERT_EQ(_full.height(), FULL);
  ASSERT_EQ(_thumb.width(), THUMB);
  ASSERT_EQ(_thumb.height(), THUMB);
  // Both sizes reduced to the same 64 × 64 grid of block means, whose blocks
  // line up exactly at both sizes (16 and 4 pixels).
  const Tile whole_full{0, 0, FULL, FULL}, whole_thumb{0, 0, THUMB, THUMB};
  const auto a = TileLook::signature(_full, whole_full, COMPARE_GRID);
  const auto b = TileLook::signature(_thumb, whole_thumb, COMPARE_GRID);
  EXPECT_LT(TileLook::difference(a, b), MAX_THUMB_DIFFERENCE)
      << GetParam().key << ": the thumbnail is not this picture";
}

TEST_P(PhotoAssets, NoTileIsNearlyFlat) {
  for (int i = 0; i < GRID * GRID; ++i) {
    const double dev = tile_deviation(_full, tile_of(i % GRID, i / GRID, FULL));
    EXPECT_GE(dev, MIN_TILE_DEVIATION) << GetParam().key << ": " << tile_name(i) << " is nearly flat";
  }
}

TEST_P(PhotoAssets, EveryTileCanBeToldFromEveryOther) {
  std::vector<std::vector<double>> sigs;
  for (int i = 0; i < GRID * GRID; ++i)
    sigs.push_back(TileLook::signature(_full, tile_of(i % GRID, i / GRID, FULL)));
  for (int a = 0; a < GRID * GRID; ++a) {
    for (int b = a + 1; b < GRID * GRID; ++b) {
      const double d = TileLook::difference(sigs[a], sigs[b]);
      EXPECT_GE(d, TileLook::ALIKE_BELOW)
          << GetParam().key << ": " << tile_name(a) << " and " << tile_name(b) << " look alike";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PhotoAssets, ::testing::ValuesIn(Photos::LIST),
                         [](const auto& row) { return std::string(row.param.key); });

}  // namespace

// Failure messages name a picture by its key, not by the bytes of its row.
void PrintTo(const Photos::Entry& entry, std::ostream* out) {
  *out << entry.key;
}
