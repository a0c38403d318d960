// The player's own photos: reading what is brought in (every kind of bad
// input with a fixture made here), keeping the copies and their keys,
// removing them with their records, a save that names a photo gone, and how
// alike a picture's tiles look.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include "game_fixture.h"
#include "image/file_facts.h"
#include "image_fixtures.h"
#include "rules/photo_import.h"
#include "rules/photos.h"
#include "rules/tile_look.h"

namespace {

namespace fs = std::filesystem;
using Problem = PhotoImport::Problem;

void write_bytes(const fs::path& path, const fixtures::Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A photo-like picture: smooth colour that changes everywhere, so that no
// two tiles of any board look alike.
eng::Image varied(int w, int h) {
  eng::Image image(w, h, 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(255 * x / w);
      p[1] = static_cast<std::uint8_t>(255 * y / h);
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
    }
  return image;
}

class OwnPhotosTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    env.clock = [this] { return clock; };
  }
  fs::path file(const std::string& name) const { return dir / name; }

  std::time_t clock = 1'750'000'000;
};

}  // namespace

TEST(OwnPhotoKeys, NeverClashWithTheCatalogueAndNeverNameAPathOutside) {
  for (const Photos::Entry& e : Photos::LIST) EXPECT_FALSE(OwnPhotos::is_key(e.key)) << e.key;
  EXPECT_TRUE(OwnPhotos::is_key("my:6853c1a0"));
  for (const char* bad : {"my:", "my:../save", "my:ABCD", "my:12/34", "forest", "my:0123456789abcdef0"})
    EXPECT_FALSE(OwnPhotos::is_key(bad)) << bad;
}

TEST(OwnPhotoKeys, TitlesComeFromTheFileName) {
  EXPECT_EQ(OwnPhotos::title_of("/x/Holiday at sea.jpg"), "Holiday at sea");
  EXPECT_EQ(OwnPhotos::title_of("Собака.png"), "Собака");
  EXPECT_EQ(OwnPhotos::title_of(std::string("bad\xff\xfe name.jpg")), "bad name");
  EXPECT_EQ(OwnPhotos::title_of("   .jpg"), "Photo");
  EXPECT_EQ(OwnPhotos::title_of(std::string(100, 'a') + ".jpg"), std::string(OwnPhotos::TITLE_LENGTH, 'a'));
}

TEST_F(OwnPhotosTest, APhotoIsKeptAtTheCatalogueSizesUnderItsFileName) {
  Game& game = make();
  const auto key = game.add_photo(varied(300, 300), "Beach");
  ASSERT_TRUE(key);
  EXPECT_TRUE(OwnPhotos::is_key(*key));
  EXPECT_TRUE(game.is_picture(*key));
  const auto full = eng::Image::load(game.own_photos.file(*key, true));
  const auto thumb = eng::Image::load(game.own_photos.file(*key, false));
  ASSERT_TRUE(full && thumb);
  EXPECT_EQ(full->width(), OwnPhotos::FULL_SIDE);
  EXPECT_EQ(full->height(), OwnPhotos::FULL_SIDE);
  EXPECT_EQ(thumb->width(), OwnPhotos::THUMB_SIDE);
  EXPECT_EQ(Photos::title(*key), "Beach");
  EXPECT_EQ(Photos::in_album(Photos::MY_ALBUM), std::vector<std::string>{*key});
  // Two in the same second get keys of their own, in the order they came.
  const auto second = game.add_photo(varied(100, 100), "Dog");
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *key);
  EXPECT_EQ(Photos::in_album(Photos::MY_ALBUM), (std::vector<std::string>{*key, *second}));
  EXPECT_EQ(game.picture_count(), 48);
  // The copies are the game's own: the next start finds them.
  Game& again = make();
  EXPECT_EQ(again.own_photos.keys(), (std::vector<std::string>{*key, *second}));
  EXPECT_EQ(again.own_photos.title(*second), "Dog");
  // The daily puzzle and the list that the attract loop goes through keep to the catalogue.
  EXPECT_EQ(Photos::all().size(), Photos::LIST.size());
  EXPECT_TRUE(Photos::has(again.daily_key()));
}

TEST_F(OwnPhotosTest, TestRunsNeitherSeeNorKeepPhotos) {
  ASSERT_TRUE(make().add_photo(varied(100, 100), "Mine"));
  Game& test_run = make({"--autotest"});
  EXPECT_TRUE(test_run.own_photos.list().empty());
  EXPECT_FALSE(test_run.add_photo(varied(100, 100), "Nope"));
}

TEST_F(OwnPhotosTest, AKeyWhoseRecordsOutlivedItsPhotoIsNotGivenAgain) {
  Game& game = make();
  char id[16];
  std::snprintf(id, sizeof id, "my:%08llx", static_cast<unsigned long long>(clock));
  game.progress[id] = {{"4", {{"stars", 3}, {"moves", 50}, {"time", 60.0}}}};
  const auto key = game.add_photo(varied(100, 100), "New");
  ASSERT_TRUE(key);
  EXPECT_NE(*key, id);
  EXPECT_EQ(game.stars(*key, 4), 0);
}

TEST_F(OwnPhotosTest, RemovingAPhotoTakesItsCopyAndRecordsAndNothingElse) {
  Game& game = make();
  const std::string keep = *game.add_photo(varied(100, 100), "Keep");
  const std::string gone = *game.add_photo(varied(100, 100), "Gone");
  game.book_solve(gone, 3, 30, 40.0, 3, false);
  game.book_solve(keep, 4, 80, 90.0, 2, false);
  game.book_solve("forest", 4, 80, 90.0, 2, false);
  game.current = {{"key", gone}, {"n", 3}, {"puzzle", {{"n", 3}, {"cells", {0, 1, 2, 3, 4, 5, 6, 8, 7}}}}};
  const fs::path full = game.own_photos.file(gone, true);
  ASSERT_TRUE(game.remove_photo(gone));
  EXPECT_FALSE(fs::exists(full));
  EXPECT_FALSE(game.is_picture(gone));
  EXPECT_EQ(game.best_stars(gone), 0);
  EXPECT_TRUE(game.current.empty());
  EXPECT_EQ(game.stars(keep, 4), 2);
  EXPECT_EQ(game.stars("forest", 4), 2);
  EXPECT_EQ(game.stats["solved"], 3);  // what was played stays played
  // Saved at once.
  const auto saved = read_save();
  EXPECT_FALSE(saved["progress"].contains(gone));
  EXPECT_TRUE(saved["progress"].contains(keep));
  EXPECT_FALSE(game.remove_photo(gone));
  EXPECT_FALSE(game.remove_photo("forest"));
}

TEST_F(OwnPhotosTest, ASaveNamingAPhotoWhoseCopyIsGoneFallsBackAsForAMissingPicture) {
  std::string key;
  {
    Game& game = make();
    key = *game.add_photo(varied(100, 100), "Lost");
    game.book_solve(key, 3, 30, 40.0, 3, false);
    game.current = {{"key", key}, {"n", 3}, {"puzzle", {{"n", 3}, {"cells", {0, 1, 2, 3, 4, 5, 6, 8, 7}}}}};
    game.save();
    ASSERT_TRUE(make().has_unfinished());
  }
  fs::remove_all(dir / "photos");
  Game& game = make();
  EXPECT_FALSE(game.has_unfinished());
  EXPECT_FALSE(game.is_picture(key));
  EXPECT_EQ(Photos::title(key), "Forest Path");
  // Its results are kept and written back untouched, as a missing catalogue picture's are.
  game.save();
  EXPECT_EQ(read_save()["progress"][key]["3"]["stars"], 3);
}

TEST_F(OwnPhotosTest, AFullDiskKeepsNothingAndTouchesNothingEarlier) {
  Game& game = make();
  const std::string earlier = *game.add_photo(varied(200, 200), "Earlier");
  const auto before = eng::read_bytes(game.own_photos.file(earlier, true));
  // A file-size limit in a child process plays the full disk: the
  // thumbnail fits, the full-size copy does not.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit small{20000, 20000};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::error_code why;
    const bool kept = game.add_photo(varied(1000, 1000), "Too big", &why).has_value();
    ::_exit(!kept && why && game.own_photos.list().size() == 1 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a photo was kept, or the failure went untold";
  // Only the earlier photo's three files are there, as they were.
  EXPECT_EQ(eng::list_files(dir / "photos").size(), 3u);
  EXPECT_EQ(eng::read_bytes(game.own_photos.file(earlier, true)), before);
  EXPECT_EQ(make().own_photos.keys(), std::vector<std::string>{earlier});
}

TEST_F(OwnPhotosTest, BadInputIsRefusedWithItsReason) {
  make();
  const fixtures::Bytes jpeg = varied(200, 150).encode_jpeg(90);
  const fixtures::Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
  const std::string text = "This is a letter, not a picture.";
  const fixtures::Bytes huge_png =
      fixtures::with_stated_size(fixtures::png(1, 1, 2, 8, {1, 2, 3}), 20000, 20000);
  const fixtures::Bytes huge_jpeg = fixtures::with_stated_size(jpeg, 20000, 20000);
  const fixtures::Bytes webp{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '};
  write_bytes(file("cut.jpg"), cut);
  write_bytes(file("letter.jpg"), fixtures::Bytes(text.begin(), text.end()));
  write_bytes(file("dot.png"), fixtures::png(1, 1, 2, 8, {9, 9, 9}));
  write_bytes(file("huge.png"), huge_png);
  write_bytes(file("huge.jpg"), huge_jpeg);
  write_bytes(file("photo.webp"), webp);
  write_bytes(file("empty.jpg"), {});
  write_bytes(file("locked.jpg"), jpeg);
  fs::permissions(file("locked.jpg"), fs::perms::none);
  // A file too big to read whole, made sparse so it costs no disk.
  std::ofstream(file("vast.jpg")) << "x";
  fs::resize_file(file("vast.jpg"), PhotoImport::MAX_FILE_BYTES + 1);
  const std::pair<const char*, Problem> cases[] = {
      {"cut.jpg", Problem::damaged},     {"letter.jpg", Problem::not_image},
      {"dot.png", Problem::too_small},   {"huge.png", Problem::too_large},
      {"huge.jpg", Problem::too_large},  {"photo.webp", Problem::unsupported},
      {"empty.jpg", Problem::not_image}, {"missing.jpg", Problem::unreadable},
      {"vast.jpg", Problem::too_large},  {"", Problem::unreadable},  // the directory itself
  };
  const bool root = ::geteuid() == 0;  // root reads a file whatever its permissions
  for (const auto& [name, problem] : cases) {
    const PhotoImport::Result r = PhotoImport::read(file(name));
    EXPECT_EQ(r.problem, problem) << name;
    EXPECT_TRUE(r.image.empty()) << name;
    EXPECT_FALSE(PhotoImport::text_key(problem).empty());
    EXPECT_NE(Game::get().t(PhotoImport::text_key(problem)), PhotoImport::text_key(problem))
        << "no text for " << name;
  }
  EXPECT_EQ(PhotoImport::read(file("locked.jpg")).problem, root ? Problem::none : Problem::unreadable);
  EXPECT_NE(Game::get().t(PhotoImport::text_key(Problem::no_room)), PhotoImport::text_key(Problem::no_room));
  // Nothing was kept along the way.
  EXPECT_TRUE(Game::get().own_photos.list().empty());
  EXPECT_FALSE(fs::exists(dir / "photos"));
}

TEST_F(OwnPhotosTest, GreyDeepAndTransparentPngsAndTurnedJpegsAreReadUpright) {
  make();
  // 16-bit grey, 64 × 80.
  std::vector<std::uint16_t> grey16(64 * 80, 0x4000);
  write_bytes(file("grey16.png"), fixtures::png(64, 80, 0, 16, grey16));
  // Colour with alpha, wholly transparent: the neutral ground shows.
  std::vector<std::uint16_t> clear(64 * 64 * 4, 0);
  write_bytes(file("clear.png"), fixtures::png(64, 64, 6, 8, clear));
  // A phone's portrait: stored lying on its side, tagged to be turned.
  write_bytes(file("portrait.jpg"), fixtures::with_orientation(varied(160, 90).encode_jpeg(90), 6));
  const PhotoImport::Result g = PhotoImport::read(file("grey16.png"));
  const PhotoImport::Result c = PhotoImport::read(file("clear.png"));
  const PhotoImport::Result p = PhotoImport::read(file("portrait.jpg"));
  for (const PhotoImport::Result* r : {&g, &c, &p}) {
    ASSERT_EQ(r->problem, Problem::none);
    EXPECT_EQ(r->image.channels(), 3);
  }
  EXPECT_EQ(g.image.width(), 64);
  EXPECT_EQ(g.image.height(), 80);
  EXPECT_EQ(g.image.pixel(10, 10)[2], 0x40);
  EXPECT_EQ(c.image.pixel(5, 5)[0], 128);
  EXPECT_EQ(p.image.width(), 90);
  EXPECT_EQ(p.image.height(), 160);
  EXPECT_EQ(p.title, "portrait");
}

TEST_F(OwnPhotosTest, ABigPictureIsScaledToTheWorkingSize) {
  make();
  write_bytes(file("wide.jpg"), varied(5000, 1000).encode_jpeg(80));
  const PhotoImport::Result r = PhotoImport::read(file("wide.jpg"));
  ASSERT_EQ(r.problem, Problem::none);
  EXPECT_EQ(r.image.width(), PhotoImport::WORK_SIDE);
  EXPECT_EQ(r.image.height(), 819);
}

TEST_F(OwnPhotosTest, AfterAnOwnPhotoTheNextUnsolvedOwnPhotoComesFirst) {
  Game& game = make();
  const std::string a = *game.add_photo(varied(100, 100), "A");
  const std::string b = *game.add_photo(varied(100, 100), "B");
  const std::string c = *game.add_photo(varied(100, 100), "C");
  game.book_solve(b, 4, 50, 50.0, 3, false);
  EXPECT_EQ(game.next_key(a, 4), c);
  // From the last one, back to the catalogue's first picture without stars.
  EXPECT_EQ(game.next_key(c, 4), "forest");
}

TEST(TileLookTest, FlatAndHalfSkyPicturesAreTooAlikeAndPhotosAreNot) {
  eng::Image flat(256, 256, 3);
  flat.fill(std::array<float, 3>{0.4f, 0.6f, 0.9f});
  // The top half an even sky, the bottom half a varied landscape.
  eng::Image half_sky = varied(256, 256);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) std::copy_n(flat.pixel(x, y).data(), 3, half_sky.pixel(x, y).data());
  const auto forest = eng::Image::load(std::string(VQ_SOURCE_DIR) + "/assets/photos/thumbs/forest.jpg", 3);
  ASSERT_TRUE(forest);
  for (int n : Game::SIZES) {
    EXPECT_EQ(TileLook::alike_share(flat, n), 1.0) << n;
    EXPECT_TRUE(TileLook::too_alike(half_sky, n)) << n;
    EXPECT_FALSE(TileLook::too_alike(varied(256, 256), n)) << n;
    EXPECT_EQ(TileLook::alike_share(*forest, n), 0.0) << n;
  }
  // A grey picture is measured as colour.
  eng::Image grey(64, 64, 1);
  EXPECT_TRUE(TileLook::too_alike(grey, 3));
}

// Photos of the shapes and kinds a player brings in, cut and scaled from
// the catalogue's pictures, written to renders/photos/ for trying them in
// the game by hand (--photo=renders/photos/...), each read back as the
// game reads it.
TEST_F(OwnPhotosTest, SamplePhotosOfEveryShapeReadAsThePlayerMeantThem) {
  make();
  const fs::path out = fs::path(VQ_SOURCE_DIR) / "renders/photos";
  fs::create_directories(out);
  const auto load = [](const char* key) {
    return *eng::Image::load(std::string(VQ_SOURCE_DIR) + "/assets/photos/" + key + ".jpg", 3);
  };
  // Wide: a band across the harbour, as a 16:9 camera takes it.
  const eng::Image harbour =
      load("cinque").cropped(0, 224, 1024, 576).resized(1600, 900, eng::Image::Filter::cubic);
  write_bytes(out / "Harbour walk.jpg", harbour.encode_jpeg(90));
  // A phone's portrait of the dogs, stored lying on its side with the tag
  // that stands it up (6: turned a quarter clockwise to be seen).
  const eng::Image dogs = load("dogs").cropped(160, 0, 768, 1024);
  write_bytes(out / "Собаки.jpg", fixtures::with_orientation(dogs.oriented(8).encode_jpeg(90), 6));
  // Mostly clear sky over a strip of shore: its tiles look alike.
  eng::Image sky = load("beach").resized(1200, 1200, eng::Image::Filter::cubic);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x) {
      auto p = sky.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(110 + y / 20), p[1] = static_cast<std::uint8_t>(160 + y / 30),
      p[2] = 235;
    }
  write_bytes(out / "Clear sky.jpg", sky.encode_jpeg(92));
  // A sticker: a round cut of the lorikeet on transparency, as a PNG.
  const eng::Image bird = load("lorikeet").resized(600, 600, eng::Image::Filter::bilinear);
  eng::Image sticker(600, 600, 4);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      std::copy_n(bird.pixel(x, y).data(), 3, sticker.pixel(x, y).data());
      const float d = std::hypot(x - 300.0f, y - 300.0f);
      sticker.pixel(x, y)[3] = d < 280 ? 255 : 0;
    }
  ASSERT_TRUE(sticker.write_png(out / "Sticker.png"));
  // And what is no photo to play.
  const std::string text = "Not a picture at all.";
  write_bytes(out / "notes.jpg", fixtures::Bytes(text.begin(), text.end()));
  const fixtures::Bytes whole = harbour.encode_jpeg(90);
  write_bytes(out / "cut off.jpg", fixtures::Bytes(whole.begin(), whole.begin() + 20000));
  write_bytes(out / "dot.png", fixtures::png(1, 1, 2, 8, {200, 100, 50}));
  write_bytes(out / "huge.png",
              fixtures::with_stated_size(fixtures::png(1, 1, 2, 8, {1, 2, 3}), 20000, 20000));

  struct Case {
    const char* name;
    Problem problem;
    int width, height;
    bool too_alike_at_4;
  } cases[] = {
      {"Harbour walk.jpg", Problem::none, 1600, 900, false}, {"Собаки.jpg", Problem::none, 768, 1024, false},
      {"Clear sky.jpg", Problem::none, 1200, 1200, true},    {"Sticker.png", Problem::none, 600, 600, false},
      {"notes.jpg", Problem::not_image, 0, 0, false},        {"cut off.jpg", Problem::damaged, 0, 0, false},
      {"dot.png", Problem::too_small, 0, 0, false},          {"huge.png", Problem::too_large, 0, 0, false},
  };
  for (const Case& c : cases) {
    const PhotoImport::Result r = PhotoImport::read(out / c.name);
    EXPECT_EQ(r.problem, c.problem) << c.name;
    if (c.problem != Problem::none) continue;
    EXPECT_EQ(r.image.width(), c.width) << c.name;
    EXPECT_EQ(r.image.height(), c.height) << c.name;
    const glm::ivec2 size{r.image.width(), r.image.height()};
    const int side = std::min(size.x, size.y);
    const eng::Image square = r.image.cropped((size.x - side) / 2, (size.y - side) / 2, side, side);
    EXPECT_EQ(TileLook::too_alike(square.resized(256, 256, eng::Image::Filter::bilinear), 4),
              c.too_alike_at_4)
        << c.name;
  }
  // Upright: the dogs' top rows are the picture's top rows.
  const PhotoImport::Result dogs_read = PhotoImport::read(out / "Собаки.jpg");
  EXPECT_LT(TileLook::difference(TileLook::signature(dogs_read.image, {0, 0, 768, 256}),
                                 TileLook::signature(dogs, {0, 0, 768, 256})),
            6.0);
  // The sticker's corners show the neutral ground.
  const PhotoImport::Result sticker_read = PhotoImport::read(out / "Sticker.png");
  EXPECT_EQ(sticker_read.image.pixel(2, 2)[0], 128);
}
