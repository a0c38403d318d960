// The picture catalogue, image loading with its fallback, the accent colour
// and the caches, with a texture factory that makes no GPU object.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "files/pending_files.h"
#include "game_fixture.h"
#include "rules/photos.h"

namespace {

namespace fs = std::filesystem;

// A texture that only remembers what it was made of.
struct FakeTexture : eng::Texture {
  // The members' default values are set before this body runs, so what update stores here is kept.
  // Called from the constructor, update resolves to this class's own version.
  FakeTexture(const eng::Image& image, bool mipmaps_) : mipmaps(mipmaps_) { update(image); }
  void update(const eng::Image& image) override {
    w = image.width();
    h = image.height();
    // One corner pixel is enough because the tests write flat pictures. An empty image has no
    // pixel to read, so the earlier colour stays.
    if (!image.empty()) first = {image.pixel(0, 0)[0], image.pixel(0, 0)[1], image.pixel(0, 0)[2]};
  }
  int width() const override { return w; }
  int height() const override { return h; }
  bool usable() const override { return !context_gone; }
  int w = 0, h = 0;
  bool mipmaps;
  std::array<int, 3> first{};
  bool context_gone = false;
};

// Photos keeps its caches, data folder and texture factory in static state, so this fixture points
// them at the test's own folder and puts them back afterwards. Tests write only the pictures they
// need there; any other key yields the fallback.
class PhotosTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    make();
    // Cleared before the folder changes, so no picture cached earlier can answer for one in this
    // folder.
    Photos::clear_caches();
    Photos::set_data_dir(dir);
    // Counting here lets a test tell a cache hit, which leaves the count alone, from a texture
    // made anew.
    Photos::set_texture_factory([this](const eng::Image& image, bool mipmaps) {
      ++made;
      return std::make_shared<FakeTexture>(image, mipmaps);
    });
    fs::create_directories(dir / "assets/photos/thumbs");
  }
  void TearDown() override {
    eng::forget_pending_files();
    Photos::clear_caches();
    // The factory captures this fixture, so it has to go before the fixture is destroyed.
    Photos::set_texture_factory(nullptr);
    Photos::set_data_dir({});
    GameTest::TearDown();
  }
  // Writes a flat JPEG picture of the given colour (0…255 per channel).
  void write_picture(const fs::path& path, int w, int h, std::array<std::uint8_t, 3> rgb) const {
    eng::Image image(w, h, 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) std::copy(rgb.begin(), rgb.end(), image.pixel(x, y).begin());
    // A failed assertion here returns from this helper only; the calling test carries on. JPEG is
    // lossy even at quality 100, which is why colours read back from files are compared with a
    // tolerance.
    ASSERT_TRUE(image.write_jpeg(path, 100));
  }
  // The cast is to a reference, so a texture of another type throws std::bad_cast instead of
  // giving null. The reference must not be empty.
  static const FakeTexture& fake(const eng::TextureRef& t) { return dynamic_cast<const FakeTexture&>(*t); }
  // A const shared pointer still gives write access to the texture, so the cache's own copy sees
  // the lost context too.
  static void lose_context(const eng::TextureRef& t) { dynamic_cast<FakeTexture&>(*t).context_gone = true; }

  // Full pictures, thumbnails and blurred backgrounds all add to this one count.
  int made = 0;
};

TEST(PhotosCatalogue, ListsAndAlbums) {
  const std::vector<std::string> all = Photos::all();
  // Stops the test on a wrong size, because the iterator arithmetic below would leave a shorter
  // list.
  ASSERT_EQ(all.size(), 46u);
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3),
            (std::vector<std::string>{"forest", "clouds", "milkyway"}));
  EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
            (std::vector<std::string>{"orchids", "colors"}));
  const std::pair<const char*, std::size_t> sizes[] = {
      {"nature", 12}, {"travel", 15}, {"animals", 11}, {"bloom", 8}};
  // 12 + 15 + 11 + 8 = 46, so a picture listed without one of these albums makes the totals
  // disagree.
  std::size_t total = 0;
  for (const auto& [album, count] : sizes) {
    EXPECT_EQ(Photos::in_album(album).size(), count) << album;
    total += count;
  }
  EXPECT_EQ(total, all.size());
  const std::vector<std::string> animals = Photos::in_album("animals");
  EXPECT_EQ(animals.front(), "dogs");
  EXPECT_EQ(animals.back(), "beetle");
  EXPECT_TRUE(Photos::in_album("sea").empty());
  EXPECT_TRUE(Photos::in_album("").empty());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(Photos::position(all[i]), static_cast<int>(i));
  EXPECT_EQ(Photos::position("nope"), -1);
}

TEST_F(PhotosTest, TitlesFollowTheLanguage) {
  EXPECT_EQ(Photos::title("lorikeet"), "Rainbow Lorikeet");
  // An unknown key still gets a title in the current language, so a title does not prove that the
  // key exists; has does.
  EXPECT_EQ(Photos::title("nope"), "Forest Path");
  EXPECT_FALSE(Photos::has("nope"));
  EXPECT_TRUE(Photos::has("lorikeet"));
  Game::get().lang = "ru";
  EXPECT_EQ(Photos::title("lorikeet"), "Радужный лорикет");
  EXPECT_EQ(Photos::title("nope"), "Лесная тропа");
  // The game is still in Russian here: a language passed in wins over the current one.
  EXPECT_EQ(Photos::title("colors", "en"), "Liquid Colours");
}

TEST_F(PhotosTest, PicturesLoadAndMissingOnesFallBack) {
  write_picture(dir / "assets/photos/forest.jpg", 64, 32, {200, 40, 40});
  write_picture(dir / "assets/photos/thumbs/forest.jpg", 16, 16, {200, 40, 40});
  std::ofstream(dir / "assets/photos/clouds.jpg") << "not a picture";

  const eng::TextureRef full = Photos::texture("forest");
  EXPECT_EQ(full->width(), 64);
  EXPECT_EQ(full->height(), 32);
  EXPECT_TRUE(fake(full).mipmaps);
  const eng::TextureRef thumb = Photos::thumb("forest");
  EXPECT_EQ(thumb->width(), 16);
  EXPECT_TRUE(fake(thumb).mipmaps);
  // The fallback is 8 × 8, unlike either picture written above. Its channels round from 0.3 × 255
  // = 76.5 to 77 and from 0.35 × 255 = 89.25 to 89.
  for (const char* key : {"clouds", "lake"}) {  // broken, missing
    const eng::TextureRef t = Photos::texture(key);
    EXPECT_EQ(t->width(), 8) << key;
    EXPECT_EQ(t->height(), 8) << key;
    EXPECT_EQ(fake(t).first, (std::array<int, 3>{77, 77, 89})) << key;  // 0.3, 0.3, 0.35
  }
}

TEST_F(PhotosTest, KeysOutsideTheCatalogueNeverBecomePaths) {
  // Real pictures where "../forest" and an absolute key would lead.
  write_picture(dir / "assets/forest.jpg", 32, 32, {0, 200, 0});
  // The two pictures are 32 and 64 wide, so a key that reached either file would show in the
  // width; 8 means the fallback was used.
  write_picture(dir / "assets/photos/forest.jpg", 64, 64, {0, 200, 0});
  const std::vector<std::string> keys = {"../forest", "thumbs/../forest", (dir / "assets/forest").string(),
                                         "FOREST", ""};
  for (const std::string& key : keys) {
    EXPECT_EQ(Photos::texture(key)->width(), 8) << key;
    EXPECT_EQ(Photos::thumb_image(key).width(), 8) << key;
  }
  // Shows that the picture itself loads, so the widths of 8 above come from the keys and not from
  // a bad file.
  EXPECT_EQ(Photos::texture("forest")->width(), 64);
}

TEST_F(PhotosTest, FullTexturesKeepTheFourUsedLast) {
  const std::vector<std::string> keys = {"forest", "clouds", "milkyway", "aurora", "lake"};
  const eng::TextureRef first = Photos::texture(keys[0]);
  for (std::size_t i = 1; i < 4; ++i) Photos::texture(keys[i]);
  EXPECT_EQ(Photos::full_cache_keys(), (std::vector<std::string>(keys.begin(), keys.begin() + 4)));
  EXPECT_EQ(made, 4);
  // Asking for the first again makes it the most recent, without a new load.
  EXPECT_EQ(Photos::texture(keys[0]), first);
  EXPECT_EQ(made, 4);
  // The cache is full with clouds as its oldest entry, since forest was just used again. Lake
  // therefore pushes out clouds, and the keys are listed from oldest to newest use.
  Photos::texture(keys[4]);
  EXPECT_EQ(Photos::full_cache_keys(), (std::vector<std::string>{"milkyway", "aurora", "forest", "lake"}));
  // The evicted "clouds" is made anew; the first texture was never let go.
  Photos::texture("clouds");
  // Four first loads, then lake, then clouds again make 6. Reloading clouds pushes out milkyway.
  EXPECT_EQ(made, 6);
  EXPECT_EQ(Photos::full_cache_keys(), (std::vector<std::string>{"aurora", "forest", "lake", "clouds"}));
  EXPECT_EQ(Photos::texture("forest"), first);
}

TEST_F(PhotosTest, EvictionTakesNothingFromAHolder) {
  const eng::TextureRef held = Photos::texture("forest");
  const std::weak_ptr<eng::Texture> watch = held;
  for (const char* key : {"clouds", "milkyway", "aurora", "lake"}) Photos::texture(key);
  EXPECT_FALSE(watch.expired());  // evicted from the cache, still on the board
  // Lake is the fifth key, so forest has left the cache and the test holds the only reference.
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(PhotosTest, TexturesOfAGoneContextAreMadeAnewInTheirPlace) {
  Photos::texture("forest");
  const eng::TextureRef clouds = Photos::texture("clouds");
  Photos::texture("milkyway");
  Photos::texture("aurora");
  const eng::TextureRef thumb = Photos::thumb("forest"), blurred = Photos::blurred("forest");
  for (const auto& t : {clouds, thumb, blurred}) lose_context(t);
  // Four full pictures, one thumbnail and one blurred background.
  EXPECT_EQ(made, 6);

  // An unusable entry counts as a miss, but its slot is reused: clouds moves to the newest place
  // and forest, the oldest, is not pushed out for it.
  const eng::TextureRef again = Photos::texture("clouds");
  EXPECT_NE(again, clouds);
  EXPECT_TRUE(again->usable());
  // Made anew, it is the most recent, listed once; the cache still holds four.
  EXPECT_EQ(Photos::full_cache_keys(), (std::vector<std::string>{"forest", "milkyway", "aurora", "clouds"}));
  Photos::texture("lake");
  EXPECT_EQ(Photos::full_cache_keys(), (std::vector<std::string>{"milkyway", "aurora", "clouds", "lake"}));
  EXPECT_NE(Photos::thumb("forest"), thumb);
  EXPECT_NE(Photos::blurred("forest"), blurred);
  // Clouds, lake, the thumbnail and the blur each added one to the 6. The lookup after this finds
  // the new clouds texture and adds none.
  EXPECT_EQ(made, 10);
  EXPECT_EQ(Photos::texture("clouds"), again);
}

TEST_F(PhotosTest, OtherCachesKeepEverything) {
  for (const std::string& key : Photos::all()) {
    Photos::thumb(key);
    Photos::blurred(key);
  }
  // 46 keys with two textures each. No picture files exist here, so this also shows that fallbacks
  // are cached like real pictures.
  EXPECT_EQ(made, 92);
  for (const std::string& key : Photos::all()) {
    Photos::thumb(key);
    Photos::blurred(key);
  }
  EXPECT_EQ(made, 92);
}

TEST_F(PhotosTest, TheBlurredBackgroundIs96SquareWithoutMipmaps) {
  // The source is neither square nor 96 wide, so the size checked below must come from the
  // blurring step.
  write_picture(dir / "assets/photos/thumbs/forest.jpg", 40, 30, {10, 20, 200});
  const eng::TextureRef b = Photos::blurred("forest");
  EXPECT_EQ(b->width(), 96);
  EXPECT_EQ(b->height(), 96);
  EXPECT_FALSE(fake(b).mipmaps);
  EXPECT_NEAR(fake(b).first[2], 200, 3);
  EXPECT_EQ(Photos::blurred("nope")->width(), 96);
}

TEST_F(PhotosTest, NoFactoryNoTextures) {
  Photos::set_texture_factory(nullptr);
  EXPECT_EQ(Photos::texture("forest"), nullptr);
  EXPECT_EQ(Photos::thumb("forest"), nullptr);
  EXPECT_EQ(Photos::blurred("forest"), nullptr);
  // A null result must not be stored, or a factory set later would find the key already taken.
  EXPECT_TRUE(Photos::full_cache_keys().empty());
}

void expect_colour(const glm::vec4& c, float r, float g, float b) {
  EXPECT_NEAR(c.r, r, 0.01f);
  EXPECT_NEAR(c.g, g, 0.01f);
  EXPECT_NEAR(c.b, b, 0.01f);
  EXPECT_EQ(c.a, 1.0f);
}

// The fallback's saturation is 12 / 89 = 0.135 and its value 0.35, both under the lower limits of
// 0.25 and 0.75 even after boosting. Red and green become 0.75 × (1 − 0.25) = 0.5625 and blue
// 0.75.
TEST_F(PhotosTest, AccentOfTheFallbackIsAPaleBlue) {
  // Hue 240°, saturation and value raised to their lower clamps.
  expect_colour(Photos::accent("lake"), 0.5625f, 0.5625f, 0.75f);
  expect_colour(Photos::accent("nope"), 0.5625f, 0.5625f, 0.75f);
}

TEST_F(PhotosTest, AccentOfFlatColoursIsClamped) {
  struct Case {
    std::array<std::uint8_t, 3> rgb;
    float r, g, b;
  };
  // Saturation ends between 0.25 and 0.75 and value between 0.75 and 1, and the weakest channel is
  // value × (1 − saturation). Pure red gives 1 × 0.25 = 0.25. Grey has no hue of its own, so hue 0
  // tints it towards red.
  const Case cases[] = {
      {{255, 0, 0}, 1.0f, 0.25f, 0.25f},           // s 1 → 0.75
      {{0, 0, 51}, 0.1875f, 0.1875f, 0.75f},       // dark blue: value 0.2 → 0.75
      {{128, 128, 128}, 0.75f, 0.5625f, 0.5625f},  // grey: hue 0, s 0 → 0.25
      {{0, 255, 0}, 0.25f, 1.0f, 0.25f},
  };
  for (const Case& c : cases) {
    eng::Image image(8, 8, 3);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) std::copy(c.rgb.begin(), c.rgb.end(), image.pixel(x, y).begin());
    // The channels are cast to int because a stream would print 8-bit values as characters.
    SCOPED_TRACE(testing::Message() << int(c.rgb[0]) << "," << int(c.rgb[1]) << "," << int(c.rgb[2]));
    expect_colour(Photos::accent_of(image), c.r, c.g, c.b);
  }
}

TEST_F(PhotosTest, AccentPicksTheMostVividPixelFirstAmongEquals) {
  // Grey everywhere but two equally vivid pixels: the first, row by row, wins.
  eng::Image image(4, 4, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::array<std::uint8_t, 3> grey{90, 90, 90};
      std::copy(grey.begin(), grey.end(), image.pixel(x, y).begin());
    }
  // Both have a highest channel of 160 and a lowest of 40, so they tie on saturation and value.
  // Green sits in the earlier row but the later column, so a scan by columns would pick purple.
  const std::array<std::uint8_t, 3> green{40, 160, 40}, purple{160, 40, 160};
  std::copy(green.begin(), green.end(), image.pixel(2, 1).begin());
  std::copy(purple.begin(), purple.end(), image.pixel(1, 2).begin());
  const glm::vec4 c = Photos::accent_of(image);
  EXPECT_GT(c.g, c.r);  // green, not purple
  // saturation 0.75 × 1.1 = 0.825 → 0.75; value 0.627 × 1.3 = 0.816.
  expect_colour(c, 0.204f, 0.816f, 0.204f);
}

TEST_F(PhotosTest, AccentIsCachedUnderTheKey) {
  write_picture(dir / "assets/photos/thumbs/rose.jpg", 8, 8, {255, 0, 0});
  const glm::vec4 red = Photos::accent("rose");
  // With the file gone, the same red can only come from the cache; once that is cleared, the key
  // gives the fallback's colour.
  fs::remove(dir / "assets/photos/thumbs/rose.jpg");
  EXPECT_EQ(Photos::accent("rose"), red);
  Photos::clear_caches();
  expect_colour(Photos::accent("rose"), 0.5625f, 0.5625f, 0.75f);
}

// A web page fetches the pictures after the game has started: what is shown
// meanwhile is filled in where it is held once the file is there.
TEST_F(PhotosTest, APictureOnItsWayIsAskedForFirstAndFilledInWhenItArrives) {
  std::vector<fs::path> hurried;
  eng::set_hurry([&](const fs::path& path) { hurried.push_back(path); });
  const fs::path file = dir / "assets/photos/forest.jpg";
  // Must come before the texture is asked for: a missing file that nobody expects gets the
  // fallback with no later fill-in.
  eng::expect_file(file);
  const eng::TextureRef shown = Photos::texture("forest");
  EXPECT_EQ(shown->width(), 8) << "the fallback stands in";
  EXPECT_EQ(hurried, std::vector<fs::path>{file.lexically_normal()});
  EXPECT_EQ(eng::hurried_on_their_way(), 1u);

  // The file must be complete before its arrival is reported, because the waiting texture is
  // reloaded inside that call.
  write_picture(file, 64, 32, {200, 40, 40});
  eng::file_arrived(file);
  EXPECT_EQ(shown->width(), 64);
  EXPECT_EQ(shown->height(), 32);
  EXPECT_NEAR(fake(shown).first[0], 200, 3);
  EXPECT_EQ(Photos::texture("forest"), shown) << "the cache holds the filled-in texture";
  // The texture was updated in place and not replaced, so whoever already holds it sees the
  // picture without asking again.
  EXPECT_EQ(made, 1);
}

TEST_F(PhotosTest, AThumbnailOnItsWayFillsInItsBlurAndItsAccentOnlyOnceThere) {
  const fs::path file = dir / "assets/photos/thumbs/rose.jpg";
  eng::expect_file(file);
  const eng::TextureRef thumb = Photos::thumb("rose");
  const eng::TextureRef blur = Photos::blurred("rose");
  // Asked while the thumbnail is still coming. This colour must not be cached under the key, or
  // the real picture's accent would never show.
  expect_colour(Photos::accent("rose"), 0.5625f, 0.5625f, 0.75f);  // the fallback's

  write_picture(file, 16, 16, {255, 0, 0});
  eng::file_arrived(file);
  EXPECT_EQ(thumb->width(), 16);
  EXPECT_EQ(blur->width(), 96) << "the blur is made of the picture, at its own size";
  EXPECT_GT(fake(blur).first[0], 200);
  EXPECT_LT(fake(blur).first[2], 60);
  const glm::vec4 accent = Photos::accent("rose");
  // The fallback's accent has more blue than red, and the red picture's has more red than blue, so
  // this comparison tells them apart.
  EXPECT_GT(accent.r, accent.b) << "the fallback's accent was not kept";
}

TEST_F(PhotosTest, APictureThatNeverComesKeepsTheFallback) {
  const fs::path file = dir / "assets/photos/lake.jpg";
  eng::expect_file(file);
  const eng::TextureRef shown = Photos::texture("lake");
  // Arrival means only that the wait is over, not that the file exists. The reload finds nothing
  // to read, and the texture already shown must stay the usable 8 × 8 fallback.
  eng::file_arrived(file);  // the fetch failed: nothing was written
  EXPECT_EQ(shown->width(), 8);
  EXPECT_EQ(fake(shown).first, (std::array<int, 3>{77, 77, 89}));
}

}  // namespace
