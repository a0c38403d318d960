#include "image/image.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using eng::Image;

TEST(Image, DecodeRejectsNonImages) {
  const std::array<std::uint8_t, 5> junk{1, 2, 3, 4, 5};
  EXPECT_FALSE(Image::decode(junk));
  EXPECT_FALSE(Image::decode({}));
  EXPECT_FALSE(Image::load("no/such/file.jpg"));
}

TEST(Image, FillAndResizeKeepAFlatColour) {
  Image image(8, 8, 3);
  const std::array<float, 3> grey_blue{0.3f, 0.3f, 0.35f};
  image.fill(grey_blue);
  EXPECT_EQ(image.pixel(7, 7)[2], 89);  // 0.35 × 255, rounded
  for (auto filter : {Image::Filter::bilinear, Image::Filter::cubic}) {
    const Image big = image.resized(96, 96, filter);
    ASSERT_EQ(big.width(), 96);
    EXPECT_EQ(big.pixel(0, 0)[0], 77);
    EXPECT_EQ(big.pixel(50, 95)[2], 89);
  }
}

TEST(Image, PngAndJpegRoundTrip) {
  Image image(16, 4, 4);
  for (int x = 0; x < 16; ++x) {
    auto p = image.pixel(x, 2);
    p[0] = static_cast<std::uint8_t>(x * 16);
    p[3] = 255;
  }
  const auto dir = std::filesystem::temp_directory_path();
  ASSERT_TRUE(image.write_png(dir / "vq_image_test.png", 1));
  const auto png = Image::load(dir / "vq_image_test.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->channels(), 4);
  EXPECT_EQ(png->pixel(9, 2)[0], 144);
  EXPECT_EQ(png->pixel(9, 1)[3], 0);

  ASSERT_TRUE(image.write_jpeg(dir / "vq_image_test.jpg", 90));
  const auto jpeg = Image::load(dir / "vq_image_test.jpg", 3);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width(), 16);
  EXPECT_EQ(jpeg->channels(), 3);
}
