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

// --- Orientation, cropping, flattening, the facts of a file ---

#include "image/file_facts.h"
#include "image_fixtures.h"

namespace {

enum Corner { TL, TR, BL, BR };

// The block at a corner of an image of 16-pixel blocks, its centre pixel.
std::array<int, 3> at_corner(const Image& image, Corner corner) {
  const int x = corner == TL || corner == BL ? 8 : image.width() - 8;
  const int y = corner == TL || corner == TR ? 8 : image.height() - 8;
  const auto p = image.pixel(x, y);
  return {p[0], p[1], p[2]};
}

bool near(std::array<int, 3> a, std::array<int, 3> b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > 40) return false;
  return true;
}

// Where the first stored block (red), the last of the first stored row
// (green) and the first of the last stored row (blue) are seen, as the
// Exif standard words each tag: where the stored row 0 and column 0 lie.
struct Seen {
  int tag;
  Corner red, green, blue;
};
constexpr Seen SEEN[] = {
    {1, TL, TR, BL},  // row 0 at the top, column 0 at the left
    {2, TR, TL, BR},  // row 0 at the top, column 0 at the right
    {3, BR, BL, TR},  // row 0 at the bottom, column 0 at the right
    {4, BL, BR, TL},  // row 0 at the bottom, column 0 at the left
    {5, TL, BL, TR},  // row 0 at the left, column 0 at the top
    {6, TR, BR, TL},  // row 0 at the right, column 0 at the top
    {7, BR, TR, BL},  // row 0 at the right, column 0 at the bottom
    {8, BL, TL, BR},  // row 0 at the left, column 0 at the bottom
};

}  // namespace

TEST(Image, EveryOrientationTagIsReadAndTurnsThePictureAsTheCameraMeant) {
  // Three blocks across and two down: a tag that stands it on its side
  // swaps the sides.
  const Image stored = fixtures::corner_marks(3, 2, 16);
  const fixtures::Bytes jpeg = stored.encode_jpeg(95);
  ASSERT_FALSE(jpeg.empty());
  for (const Seen& s : SEEN) {
    for (bool little : {false, true}) {
      const auto tagged = fixtures::with_orientation(jpeg, s.tag, little);
      ASSERT_EQ(eng::orientation_tag(tagged), s.tag) << "tag " << s.tag << (little ? " II" : " MM");
      const auto decoded = Image::decode(tagged, 3);
      ASSERT_TRUE(decoded) << "tag " << s.tag;
      const Image seen = decoded->oriented(s.tag);
      const bool turned = s.tag >= 5;
      EXPECT_EQ(seen.width(), turned ? 32 : 48) << "tag " << s.tag;
      EXPECT_EQ(seen.height(), turned ? 48 : 32) << "tag " << s.tag;
      EXPECT_TRUE(near(at_corner(seen, s.red), {230, 20, 20})) << "tag " << s.tag << ": red";
      EXPECT_TRUE(near(at_corner(seen, s.green), {20, 200, 20})) << "tag " << s.tag << ": green";
      EXPECT_TRUE(near(at_corner(seen, s.blue), {20, 20, 230})) << "tag " << s.tag << ": blue";
    }
  }
  // A PNG carries the tag in its eXIf chunk.
  const std::vector<std::uint16_t> grey(4 * 2, 100);
  EXPECT_EQ(eng::orientation_tag(fixtures::png(4, 2, 0, 8, grey, 6)), 6);
  EXPECT_EQ(eng::orientation_tag(fixtures::png(4, 2, 0, 8, grey)), 1);
}

TEST(Image, AMissingOrDamagedOrientationTagReadsUpright) {
  const fixtures::Bytes jpeg = fixtures::corner_marks(2, 2, 16).encode_jpeg(90);
  EXPECT_EQ(eng::orientation_tag(jpeg), 1);                                 // no Exif block
  EXPECT_EQ(eng::orientation_tag(fixtures::with_orientation(jpeg, 9)), 1);  // no such tag value
  EXPECT_EQ(eng::orientation_tag(fixtures::with_orientation(jpeg, 0)), 1);
  // Cut inside the Exif block: its lengths point past the end.
  const auto tagged = fixtures::with_orientation(jpeg, 6);
  EXPECT_EQ(eng::orientation_tag(std::span(tagged).first(30)), 1);
  EXPECT_EQ(eng::orientation_tag({}), 1);
  EXPECT_EQ(Image(4, 2, 3).oriented(0).width(), 4);
}

TEST(Image, AJpegIsWholeOnlyUpToItsEndMarker) {
  const fixtures::Bytes jpeg = fixtures::corner_marks(4, 4, 16).encode_jpeg(90);
  EXPECT_TRUE(eng::jpeg_whole(jpeg));
  EXPECT_TRUE(eng::jpeg_whole(fixtures::with_orientation(jpeg, 3)));
  // Bytes a phone appends after the image do not matter.
  fixtures::Bytes trailing = jpeg;
  trailing.insert(trailing.end(), {0x00, 0x11, 0x22, 0xFF, 0xD8});
  EXPECT_TRUE(eng::jpeg_whole(trailing));
  // Cut in the entropy-coded data, in a segment's header, or just before the end.
  for (std::size_t keep : {jpeg.size() / 2, std::size_t{40}, jpeg.size() - 2})
    EXPECT_FALSE(eng::jpeg_whole(std::span(jpeg).first(keep))) << keep << " bytes";
}

TEST(Image, FormatsAreToldByTheirFirstBytes) {
  using F = eng::ImageFormat;
  using namespace std::literals;
  const auto bytes = [](std::string_view s) { return fixtures::Bytes(s.begin(), s.end()); };
  EXPECT_EQ(eng::sniff_format(fixtures::corner_marks(1, 1, 8).encode_jpeg()), F::jpeg);
  EXPECT_EQ(eng::sniff_format(fixtures::png(1, 1, 0, 8, {0})), F::png);
  EXPECT_EQ(eng::sniff_format(bytes("RIFF\x10\0\0\0WEBPVP8 "sv)), F::webp);
  EXPECT_EQ(eng::sniff_format(bytes("GIF89a")), F::gif);
  EXPECT_EQ(eng::sniff_format(bytes("\0\0\0\x18"
                                    "ftypheic"sv)),
            F::heif);
  EXPECT_EQ(eng::sniff_format(bytes("Hello, world")), F::unknown);
  EXPECT_EQ(eng::sniff_format({}), F::unknown);
}

TEST(Image, TheStatedSizeIsReadFromTheHeaderAlone) {
  // Headers that claim 20000 × 20000 pixels, with no pixel data after them:
  // told all the same, so that a caller can refuse them before decoding.
  const auto huge_png = fixtures::with_stated_size(fixtures::png(1, 1, 2, 8, {1, 2, 3}), 20000, 20000);
  const auto huge_jpeg =
      fixtures::with_stated_size(fixtures::corner_marks(2, 1, 8).encode_jpeg(90), 20000, 12000);
  const std::pair<const fixtures::Bytes*, eng::ImageSize> cases[] = {{&huge_png, {20000, 20000}},
                                                                     {&huge_jpeg, {20000, 12000}}};
  for (const auto& [bytes, size] : cases) {
    const auto stated = eng::stated_size(*bytes);
    ASSERT_TRUE(stated);
    EXPECT_EQ(stated->width, size.width);
    EXPECT_EQ(stated->height, size.height);
  }
  const auto jpeg = fixtures::with_orientation(fixtures::corner_marks(3, 2, 16).encode_jpeg(90), 6);
  ASSERT_TRUE(eng::stated_size(jpeg));
  EXPECT_EQ(eng::stated_size(jpeg)->width, 48);  // as stored, before turning
  const std::array<std::uint8_t, 4> junk{1, 2, 3, 4};
  EXPECT_FALSE(eng::stated_size(junk));
  EXPECT_FALSE(eng::stated_size(std::span(huge_png).first(20)));
}

TEST(Image, GreyDeepAndTransparentPngsFlattenToColourOnTheGround) {
  const std::array<float, 3> ground{0.5f, 0.5f, 0.5f};
  // 16-bit grey; 8-bit grey with alpha; 16-bit colour with alpha.
  const auto grey16 = Image::decode(fixtures::png(2, 1, 0, 16, {0xFFFF, 0x8000}));
  const auto grey_alpha = Image::decode(fixtures::png(2, 1, 4, 8, {255, 255, 0, 0}));
  const auto rgba16 = Image::decode(fixtures::png(1, 1, 6, 16, {0xFFFF, 0, 0, 0x8000}));
  ASSERT_TRUE(grey16 && grey_alpha && rgba16);
  EXPECT_EQ(grey16->channels(), 1);
  const Image a = grey16->flattened(ground), b = grey_alpha->flattened(ground), c = rgba16->flattened(ground);
  for (const Image* i : {&a, &b, &c}) EXPECT_EQ(i->channels(), 3);
  EXPECT_EQ(a.pixel(0, 0)[2], 255);
  EXPECT_EQ(a.pixel(1, 0)[0], 128);
  EXPECT_EQ(b.pixel(0, 0)[1], 255);       // white, opaque
  EXPECT_EQ(b.pixel(1, 0)[1], 128);       // fully transparent: the ground
  EXPECT_NEAR(c.pixel(0, 0)[0], 191, 1);  // half-transparent red over grey
  EXPECT_NEAR(c.pixel(0, 0)[1], 64, 1);
}

TEST(Image, CroppedTakesTheRectangle) {
  const Image marks = fixtures::corner_marks(3, 2, 16);
  const Image right = marks.cropped(32, 0, 16, 32);
  ASSERT_EQ(right.width(), 16);
  ASSERT_EQ(right.height(), 32);
  EXPECT_EQ(right.pixel(0, 0)[1], 200);  // green's block
  EXPECT_EQ(right.pixel(0, 31)[0], 128);
}
