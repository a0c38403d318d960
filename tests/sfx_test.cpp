// The game's sounds and music on the null device, with the clock, the random
// source and the data directory set by each case: throttles, the pool, the
// volume floor, the home notes, the music scan, cross-fades and the rules of
// when music may start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "files/pending_files.h"
#include "rules/game.h"
#include "sound/sfx.h"
#include "test_sounds.h"

namespace {

namespace fs = std::filesystem;
using test_sounds::TempDir;

constexpr std::size_t A = Sfx::POOL;  // the music players follow the pool
constexpr std::size_t B = Sfx::POOL + 1;

// Cues at full level, as the cases play them.
constexpr Cue CLICK{"click", 1.0};
constexpr Cue HOVER{"hover", 1.0};

// The file name at the end of a path.
std::string file_of(const std::string& path) {
  return fs::path(path).filename().string();
}

std::vector<std::string> file_names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& p : paths) names.push_back(file_of(p));
  return names;
}

// Each case gets a new fixture object, so now, draw and the data directory start afresh; the
// encoded sounds are shared by the suite. A case puts its files in place and makes a Game with
// special settings first, then calls make_sfx(), because loading, the music scan and the first
// track all hang on that call. After it, time moves through advance(), or through now alone when
// no update() is wanted.
class SfxTest : public ::testing::Test {
 protected:
  // Every sound any case uses, written once: one-shots of a second, home
  // notes, and music tracks of two lengths.
  static void SetUpTestSuite() {
    sounds = std::make_unique<TempDir>();
    for (const char* name : {"click.ogg", "hover.ogg", "bump.ogg"})
      ASSERT_TRUE(test_sounds::write_ogg_tone(sounds->path() / name, 1.0));
    for (int i = 1; i <= Sfx::NOTES; ++i)
      ASSERT_TRUE(test_sounds::write_ogg_tone(sounds->path() / note_file(i), 0.3, 200.0 + 40 * i));
    ASSERT_TRUE(test_sounds::write_ogg_tone(sounds->path() / "long.ogg", 5.0));
    ASSERT_TRUE(test_sounds::write_ogg_tone(sounds->path() / "short.ogg", 0.5));
  }
  // Deletes the directory at the end of the suite instead of leaving it to the destruction of
  // statics at exit.
  static void TearDownTestSuite() { sounds.reset(); }
  static std::string note_file(int number) {
    char name[16];
    // Two digits with a leading zero: 3 gives home_03.ogg and 12 gives home_12.ogg, eleven
    // characters and the terminator, within the 16 bytes.
    std::snprintf(name, sizeof name, "home_%02d.ogg", number);
    return name;
  }

  // Every case works on its own copies, so one that renames or removes a sound leaves the suite's
  // set whole for the next.
  void SetUp() override {
    fs::create_directories(data.path() / "assets" / "audio");
    for (const auto& entry : fs::directory_iterator(sounds->path()))
      fs::copy_file(entry.path(), data.path() / "assets" / "audio" / entry.path().filename());
  }
  // The clock and random callbacks hold this fixture's pointer, so Sfx has to go before the
  // fixture does. The list of expected files outlives a case unless it is cleared here, and would
  // make a later case's absent file count as on its way. From here on audio must not be used.
  void TearDown() override {
    Sfx::destroy();
    Game::destroy();
    eng::forget_pending_files();
  }

  // Puts the shared sound source under the music directory as name.
  void add_track(const std::string& name, const char* source = "long.ogg") {
    fs::create_directories(music_dir());
    // This form of copy_file throws when the target exists, so a case can add a given name once.
    fs::copy_file(sounds->path() / source, music_dir() / name);
  }
  fs::path music_dir() const { return data.path() / "assets" / "music"; }

  // The language and system name are fixed so that the outcome does not depend on the machine
  // running the tests. Cases with several rounds call this again without destroying the earlier
  // Game.
  Game& make_game(std::vector<std::string> args = {}) {
    GameEnv env;
    env.args = std::move(args);
    env.locale_language = "en";
    env.os_name = "Linux";
    return Game::create(std::move(env));
  }
  // Can be called again within a case: audio then points at the newest device, so players must be
  // looked up afresh through player().
  Sfx& make_sfx(bool web = false, bool defer_loading = false) {
    // Keeps a Game the case has already made, with its arguments and volumes; otherwise one with
    // the defaults is made.
    if (!Game::exists()) make_game();
    auto device = std::make_unique<eng::Audio>(eng::Audio::Device::Null);
    // Taken before the move below, after which device is null. Sfx owns the device; this pointer
    // only looks at it.
    audio = device.get();
    SfxEnv env;
    env.data_dir = data.path();
    // Reads the member at each call, so a case that changes now or draw is heard without making a
    // new Sfx.
    env.clock_ms = [this] { return now; };
    env.random = [this] { return draw; };
    env.web = web;
    env.defer_loading = defer_loading;
    env.audio = std::move(device);
    return Sfx::create(std::move(env));
  }
  // Moves the clock on by ms and lets Sfx catch up, a frame at a time.
  void advance(std::int64_t ms) {
    // The last step takes what is left over: 515 ms is 51 steps of 10 and one of 5, so the clock
    // lands exactly on the time asked for. Zero does nothing, not even one update().
    for (std::int64_t left = ms; left > 0; left -= 10) {
      now += std::min<std::int64_t>(left, 10);
      Sfx::get().update();
    }
  }
  eng::Player& player(std::size_t index) { return audio->player(index); }
  int busy_in_pool() {
    int n = 0;
    // Stops short of A and B, so music that happens to play does not disturb the counts.
    for (std::size_t i = 0; i < Sfx::POOL; ++i) n += player(i).busy() ? 1 : 0;
    return n;
  }

  static std::unique_ptr<TempDir> sounds;
  TempDir data;
  std::int64_t now = 1000;
  std::uint32_t draw = 0x80000000u;  // the middle of the range: no detune
  eng::Audio* audio = nullptr;
};
std::unique_ptr<TempDir> SfxTest::sounds;

TEST_F(SfxTest, OneNameStartsAtMostOncePer30Ms) {
  struct Case {
    std::int64_t gap_ms;
    int sounding;
  };
  // The two sides of the limit: at 29 ms the second click is dropped, at exactly 30 ms it sounds
  // beside the first, which lasts a second.
  for (const Case& c : {Case{29, 1}, Case{30, 2}}) {
    SCOPED_TRACE(c.gap_ms);
    // A new Sfx for each round, so that neither the throttle nor the busy players of the round
    // before count.
    Sfx& sfx = make_sfx();
    sfx.play(CLICK);
    now += c.gap_ms;
    sfx.play(CLICK);
    EXPECT_EQ(busy_in_pool(), c.sounding);
  }
}

TEST_F(SfxTest, NamesAreThrottledApart) {
  Sfx& sfx = make_sfx();
  sfx.play(CLICK);
  sfx.play(HOVER);
  // Still the same millisecond as the first click: the hover in between does not lift the click's
  // throttle.
  sfx.play(CLICK);
  EXPECT_EQ(busy_in_pool(), 2);
  EXPECT_EQ(file_of(player(1).playing_name()), "hover.ogg");
}

TEST_F(SfxTest, AFullPoolDropsTheNewSoundAndCutsNothing) {
  Sfx& sfx = make_sfx();
  // Sixteen one-second clicks, 30 ms apart: the first ends at 1000 ms.
  for (int i = 0; i < Sfx::POOL; ++i) {
    // Each click has a level of its own, so the check below would notice a player whose click was
    // cut and replaced by another.
    sfx.play(CLICK.at(1.0 - 0.01 * i));
    advance(30);
  }
  ASSERT_EQ(busy_in_pool(), Sfx::POOL);
  // The loop has used 480 ms; these 515 ms bring the time to 995 ms, five before the first click
  // ends, with all players still busy.
  advance(995 - 16 * 30);
  sfx.play(HOVER);
  for (std::size_t i = 0; i < Sfx::POOL; ++i) {
    EXPECT_EQ(file_of(player(i).playing_name()), "click.ogg") << i;
    // A level is the cue's volume times the effects volume, 0.9 by default, in decibels: click 10
    // has 0.9 × 0.9 = 0.81, about -1.83 dB.
    EXPECT_NEAR(player(i).level_db(), 20 * std::log10((1.0 - 0.01 * double(i)) * 0.9), 1e-9) << i;
  }
  // The first player is idle from 1000 ms, but the dropped hover at 995 ms
  // still holds its name back until 1025 ms.
  advance(10);
  ASSERT_FALSE(player(0).busy());
  EXPECT_EQ(busy_in_pool(), Sfx::POOL - 1);
  sfx.play(HOVER);
  EXPECT_FALSE(player(0).busy());
  // Now 1025 ms, exactly 30 after the dropped hover. The try at 1005 ms must not have renewed the
  // throttle, or the name would be held until 1035 ms. The second click runs until 1030 ms, so
  // player 0 is the one idle player.
  advance(20);
  sfx.play(HOVER);
  EXPECT_EQ(file_of(player(0).playing_name()), "hover.ogg") << "the first idle player in creation order";
  EXPECT_EQ(busy_in_pool(), Sfx::POOL);
  EXPECT_EQ(audio->player_count(), std::size_t{Sfx::POOL + 2}) << "no player is made on demand";
}

TEST_F(SfxTest, EffectsAreSilentAtOrBelowOneHundredth) {
  struct Case {
    double sfx_volume;
    bool sounds;
  };
  // The floor is on the setting and not on the product: at 0.02 the half-level click comes to 0.5
  // × 0.02 = 0.01 and still sounds.
  for (const Case& c : {Case{0.0, false}, Case{0.01, false}, Case{0.02, true}}) {
    SCOPED_TRACE(c.sfx_volume);
    make_game().sfx_volume = c.sfx_volume;
    Sfx& sfx = make_sfx();
    sfx.play(CLICK.at(0.5));
    sfx.home(3);
    EXPECT_EQ(player(0).busy(), c.sounds);
    EXPECT_EQ(player(1).busy(), c.sounds);
    if (!c.sounds) continue;
    EXPECT_NEAR(player(0).level_db(), 20 * std::log10(0.5 * c.sfx_volume), 1e-9);
    EXPECT_NEAR(player(1).level_db(), 20 * std::log10(0.55 * c.sfx_volume), 1e-9);
  }
}

TEST_F(SfxTest, TheEffectsVolumeIsReadAtEachSound) {
  Game& game = make_game();
  Sfx& sfx = make_sfx();
  sfx.play(CLICK);
  game.sfx_volume = 0.5;
  sfx.play(HOVER);
  // Checked after the setting has changed: the click already started keeps the level it was given.
  EXPECT_NEAR(player(0).level_db(), 20 * std::log10(0.9), 1e-9);
  EXPECT_NEAR(player(1).level_db(), 20 * std::log10(0.5), 1e-9);
}

TEST_F(SfxTest, PitchIsDetunedWithinTheGivenFraction) {
  struct Case {
    std::uint32_t draw;
    double pitch;
    Cue cue;
    double heard;
  };
  // The expected values fit pitch × (1 + detune × (2 × draw / 2^32 - 1)). The lowest draw makes
  // the bracket 1 - detune, so 1.5 with 0.1 gives 1.5 × 0.9 = 1.35; the middle draw makes it 1.
  const Case cases[] = {
      {0u, 1.0, Cue{"click", 1.0, 0.04}, 0.96},           // the lowest draw
      {0xFFFFFFFFu, 1.0, Cue{"click", 1.0, 0.04}, 1.04},  // the highest, to within 2^-32
      {0u, 1.5, Cue{"click", 1.0, 0.1}, 1.35},            // around the pitch asked for
      {0xFFFFFFFFu, 0.8, Cue{"click", 1.0, 0.0}, 0.8},    // no detune: the pitch exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    Sfx& sfx = make_sfx();
    draw = c.draw;
    sfx.play(c.cue, c.pitch);
    EXPECT_NEAR(player(0).pitch(), c.heard, 1e-8);
  }
}

TEST_F(SfxTest, ASoundWithoutItsFileIsMuteAndNamedOnceAtLoading) {
  testing::internal::CaptureStderr();
  // Made while stderr is captured, since the missing sounds are reported during creation.
  Sfx& sfx = make_sfx();
  const std::string said = testing::internal::GetCapturedStderr();
  // This data directory holds only click, hover and bump of the table.
  EXPECT_NE(said.find("solve"), std::string::npos) << said;
  EXPECT_NE(said.find("sparkle"), std::string::npos) << said;
  EXPECT_EQ(said.find("click"), std::string::npos) << said;
  // One newline in all: the missing sounds share a single line however many they are.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  sfx.play(cues::SOLVE);
  EXPECT_EQ(busy_in_pool(), 0);
  sfx.play(cues::BUMP);
  EXPECT_EQ(busy_in_pool(), 1);
}

// A web page fetches the sounds after the first frame.
TEST_F(SfxTest, ASoundOnItsWayIsMuteUntilItArrivesThenPlays) {
  const fs::path click = data.path() / "assets/audio/click.ogg";
  const fs::path note = data.path() / "assets/audio" / note_file(3);
  const fs::path held = data.path() / "held";
  fs::create_directories(held);
  fs::rename(click, held / "click.ogg");
  fs::rename(note, held / "note.ogg");
  // Announced before Sfx is made, which is how loading tells a file on its way from a missing one.
  eng::expect_file(click);
  eng::expect_file(note);
  testing::internal::CaptureStderr();
  Sfx& sfx = make_sfx();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("click"), std::string::npos) << "a sound on its way is not missing: " << said;
  sfx.play(CLICK);
  // Steps count from 0 and files from 1, so step 2 asks for the held note 3.
  sfx.home(2);
  EXPECT_EQ(busy_in_pool(), 0);

  fs::rename(held / "click.ogg", click);
  fs::rename(held / "note.ogg", note);
  // The files are back in place before their arrival is announced, as the announcement is what
  // gets them loaded.
  eng::file_arrived(click);
  eng::file_arrived(note);
  advance(100);  // past the throttle of the tries above
  sfx.play(CLICK);
  sfx.home(2);
  EXPECT_EQ(busy_in_pool(), 2);
}

TEST_F(SfxTest, InABrowserATrackOnItsWayIsListedAndStartsWhenItArrives) {
  eng::expect_file(music_dir() / "menu_a.ogg");
  Sfx& sfx = make_sfx(true);
  // Nothing is on disk yet, not even the music directory; the name comes from the expected file
  // alone.
  EXPECT_EQ(file_names(sfx.tracks("menu")), std::vector<std::string>{"menu_a.ogg"});
  sfx.on_input();
  EXPECT_FALSE(player(A).busy()) << "the track is not there yet";
  add_track("menu_a.ogg");
  // The earlier input is remembered, so the arrival itself starts the track, with no update() or
  // further input in between.
  eng::file_arrived(music_dir() / "menu_a.ogg");
  EXPECT_EQ(file_of(player(A).playing_name()), "menu_a.ogg");
}

TEST_F(SfxTest, InABrowserATrackArrivingBeforeTheFirstInputWaitsForIt) {
  eng::expect_file(music_dir() / "menu_a.ogg");
  Sfx& sfx = make_sfx(true);
  add_track("menu_a.ogg");
  eng::file_arrived(music_dir() / "menu_a.ogg");
  EXPECT_FALSE(player(A).busy());
  EXPECT_FALSE(player(B).busy());
  sfx.on_input();
  EXPECT_EQ(file_of(player(A).playing_name()), "menu_a.ogg");
}

TEST_F(SfxTest, HomeStepsAreClampedToTheTwelveNotes) {
  struct Case {
    int step;
    int note_number;
  };
  // The step is held to 0 … 11 and one is added: 15 becomes 11 and plays note 12, -3 becomes 0 and
  // plays note 1.
  for (const Case& c : {Case{15, 12}, Case{-3, 1}, Case{0, 1}, Case{4, 5}, Case{11, 12}}) {
    SCOPED_TRACE(c.step);
    Sfx& sfx = make_sfx();
    // The highest draw would raise the pitch if notes were detuned; the middle one would hide it.
    draw = 0xFFFFFFFFu;
    sfx.home(c.step);
    EXPECT_EQ(file_of(player(0).playing_name()), note_file(c.note_number));
    EXPECT_EQ(player(0).pitch(), 1.0) << "notes are never detuned";
  }
}

TEST_F(SfxTest, EachNoteHasItsOwnThrottle) {
  Sfx& sfx = make_sfx();
  sfx.home(15);
  sfx.home(11);  // the same note as 15
  sfx.home(3);
  sfx.play(CLICK);
  // Note 12 once, note 4 and the click. The throttle goes by the note after clamping, not by the
  // step asked for.
  EXPECT_EQ(busy_in_pool(), 3);
  EXPECT_EQ(file_of(player(1).playing_name()), note_file(4));
  now += 30;
  sfx.home(11);
  // The first note 12 lasts 0.3 s and is still sounding, so its repeat takes a fourth player.
  EXPECT_EQ(busy_in_pool(), 4);
}

TEST_F(SfxTest, AMissingNoteIsMuteAndKeepsTheOthersInPlace) {
  fs::remove(data.path() / "assets" / "audio" / note_file(7));
  Sfx& sfx = make_sfx();
  sfx.home(6);
  EXPECT_EQ(busy_in_pool(), 0);
  sfx.home(7);
  // Step 7 still gives note 8: the gap left by note 7 does not shift the later notes down.
  EXPECT_EQ(file_of(player(0).playing_name()), note_file(8));
}

TEST_F(SfxTest, TheMusicScanSortsTracksByPrefix) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> menu;
    std::vector<std::string> game;
  };
  // The prefix and the extension are matched with their case, and "gamer" counts since nothing
  // need follow "game". A .packaged suffix is dropped before the extension is judged, so
  // game_c.wav.packaged stays out, and menu_a.ogg present in both forms is listed once. A kind
  // without tracks borrows the other's.
  const Case cases[] = {
      {"prefixes and extensions",
       {"menu_a.ogg", "game_a.mp3", "gamer.ogg", "ambient.ogg", "menu.wav", "Menu_b.ogg", "menu_c.OGG"},
       {"menu_a.ogg"},
       {"game_a.mp3", "gamer.ogg"}},
      {"only game tracks serve the menu too",
       {"game_1.ogg", "game_2.ogg"},
       {"game_1.ogg", "game_2.ogg"},
       {"game_1.ogg", "game_2.ogg"}},
      {"only menu tracks serve the game too", {"menu_1.mp3"}, {"menu_1.mp3"}, {"menu_1.mp3"}},
      {"packaging suffixes",
       {"menu_a.ogg", "menu_a.ogg.packaged", "game_b.mp3.packaged", "game_c.wav.packaged"},
       {"menu_a.ogg"},
       {"game_b.mp3"}},
      {"nothing to play", {"ambient.ogg", "notes.txt"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(music_dir());
    fs::create_directories(music_dir());
    // One letter is no sound, but the scan goes by names alone, so the files are listed all the
    // same.
    for (const auto& name : c.files) std::ofstream(music_dir() / name) << "x";
    Sfx& sfx = make_sfx();
    EXPECT_EQ(file_names(sfx.tracks("menu")), c.menu);
    EXPECT_EQ(file_names(sfx.tracks("game")), c.game);
    if (!c.menu.empty()) {
      EXPECT_EQ(fs::path(sfx.tracks("menu").front()).parent_path(), music_dir());
    }
  }
}

TEST_F(SfxTest, NoMusicDirectoryMeansNoMusic) {
  Sfx& sfx = make_sfx();
  EXPECT_TRUE(sfx.tracks("menu").empty());
  EXPECT_TRUE(sfx.tracks("game").empty());
  sfx.music("game");
  sfx.start_music();
  EXPECT_FALSE(player(A).busy());
  EXPECT_FALSE(player(B).busy());
}

TEST_F(SfxTest, MusicLevels) {
  // The values are 20 × log10(0.7 × volume), with the volume held to at least 0.0001: 0.6 gives
  // 0.42, or -7.535 dB, while 0 and 0.00001 both give -83.098 dB instead of minus infinity.
  EXPECT_NEAR(Sfx::music_db(1.0), -3.098, 1e-3);
  EXPECT_NEAR(Sfx::music_db(0.6), -7.535, 1e-3);
  EXPECT_NEAR(Sfx::music_db(0.0), -83.098, 1e-3);
  EXPECT_NEAR(Sfx::music_db(0.00001), -83.098, 1e-3);
}

TEST_F(SfxTest, MusicStartsUnlessMutedOrTestingWithoutTrailer) {
  struct Case {
    std::vector<std::string> args;
    bool music;
  };
  const Case cases[] = {
      {{}, true},
      {{"--mute"}, false},
      {{"--store"}, false},
      {{"--autotest"}, false},
      {{"--menushot"}, false},
      {{"--trailer"}, true},
      {{"--trailer", "--mute"}, false},
  };
  add_track("menu_a.ogg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "" : c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : ""));
    // Made before Sfx, which tries to start the music as it is created; the check right after
    // make_sfx() relies on that.
    make_game(c.args);
    Sfx& sfx = make_sfx();
    EXPECT_EQ(player(A).busy(), c.music);
    sfx.music("game");
    sfx.start_music();
    // Asking outright for a kind and a start does not get round the arguments. Either player will
    // do, as the request may have moved the music.
    EXPECT_EQ(player(A).busy() || player(B).busy(), c.music);
    sfx.play(CLICK);
    EXPECT_TRUE(player(0).busy()) << "one-shots play whatever the music does";
    if (c.music) {
      EXPECT_NEAR(player(A).level_db(), Sfx::music_db(0.6), 1e-9);
    }
  }
}

TEST_F(SfxTest, InABrowserMusicWaitsForTheFirstInputAndItsKind) {
  add_track("menu_a.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx(true);
  EXPECT_FALSE(player(A).busy());
  sfx.music("game");
  EXPECT_FALSE(player(A).busy());
  EXPECT_FALSE(player(B).busy());
  EXPECT_EQ(sfx.kind(), "game");
  sfx.on_input();
  // The kind asked for before the input decides the track. It goes to A because nothing was
  // playing that it would have to fade against.
  EXPECT_EQ(file_of(player(A).playing_name()), "game_a.ogg");
  EXPECT_NEAR(player(A).level_db(), Sfx::music_db(0.6), 1e-9) << "the first track starts without a fade";
}

TEST_F(SfxTest, DeferredLoadingKeepsEverythingSilentUntilTheStartUpIsFinished) {
  add_track("menu_a.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx(false, true);
  sfx.play(CLICK);
  sfx.home(3);
  sfx.music("game");
  EXPECT_EQ(busy_in_pool(), 0) << "nothing is decoded yet";
  EXPECT_FALSE(player(A).busy());
  EXPECT_FALSE(player(B).busy());

  sfx.finish_start_up();
  EXPECT_EQ(file_of(player(A).playing_name()), "game_a.ogg") << "the kind asked for meanwhile";
  // Past 30 ms, so the next click sounds whether or not the silent one above set its throttle.
  advance(40);
  sfx.play(CLICK);
  EXPECT_EQ(busy_in_pool(), 1);
  sfx.finish_start_up();
  EXPECT_EQ(file_of(player(A).playing_name()), "game_a.ogg") << "a second call changes nothing";
  EXPECT_FALSE(player(B).busy());
}

TEST_F(SfxTest, TheSameKindGoesOnUndisturbed) {
  add_track("menu_a.ogg");
  add_track("menu_b.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx();
  const std::string first = player(A).playing_name();
  advance(500);
  // The kind is "menu" from the start, so this asks for what already plays; two seconds would be
  // enough for a wrongly started fade to show.
  sfx.music("menu");
  advance(2000);
  EXPECT_EQ(player(A).playing_name(), first);
  EXPECT_NEAR(player(A).level_db(), Sfx::music_db(0.6), 1e-9);
  EXPECT_FALSE(player(B).busy());
}

TEST_F(SfxTest, AChangeOfKindCrossFadesInDecibels) {
  add_track("menu_a.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx();
  const double level = Sfx::music_db(0.6);
  sfx.music("game");
  EXPECT_EQ(file_of(player(B).playing_name()), "game_a.ogg");
  EXPECT_EQ(player(B).level_db(), Sfx::SILENT_DB);
  EXPECT_NEAR(player(A).level_db(), level, 1e-9);
  advance(900);
  // The fade lasts 1800 ms and is linear in decibels, so at 900 ms both players stand midway
  // between silence and the music level.
  EXPECT_NEAR(player(B).level_db(), (Sfx::SILENT_DB + level) / 2, 1e-9);
  EXPECT_NEAR(player(A).level_db(), (Sfx::SILENT_DB + level) / 2, 1e-9);
  // At 1790 ms the old track is still running; the frame that reaches 1800 ms stops it.
  advance(890);
  EXPECT_TRUE(player(A).busy());
  advance(10);
  EXPECT_FALSE(player(A).busy());
  EXPECT_NEAR(player(B).level_db(), level, 1e-9);
  advance(3000);
  EXPECT_FALSE(player(A).busy()) << "a stop by the fade is no track end";
}

TEST_F(SfxTest, AwayEverySoundAndTheFadeStopWhereTheyAreAndGoOnOnReturn) {
  add_track("menu_a.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx();
  sfx.music("game");
  advance(900);
  const double fading_in = player(B).level_db();
  sfx.play(CLICK);
  sfx.set_away(true);
  EXPECT_TRUE(audio->suspended());
  advance(60000);  // a minute in another app
  EXPECT_EQ(player(B).level_db(), fading_in) << "the fade waits";
  EXPECT_EQ(busy_in_pool(), 1) << "the one-second click has not run out";
  sfx.set_away(false);
  EXPECT_FALSE(audio->suspended());
  // Counting only the time present, the fade is at 1790 ms and the click at 890 ms; the next 110
  // ms take both past their ends.
  advance(890);
  EXPECT_TRUE(player(A).busy()) << "the fade's second half is still to come";
  EXPECT_EQ(busy_in_pool(), 1);
  advance(110);
  EXPECT_FALSE(player(A).busy());
  EXPECT_EQ(busy_in_pool(), 0);
}

TEST_F(SfxTest, ASecondChangeDuringAFadeTakesOverWhereItStands) {
  add_track("menu_a.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx();
  const double level = Sfx::music_db(0.6);
  sfx.music("game");
  advance(900);
  // The second fade starts from this level, not from full level, and takes its own 1800 ms.
  const double a_at_change = player(A).level_db();
  sfx.music("menu");
  EXPECT_EQ(file_of(player(B).playing_name()), "menu_a.ogg") << "the player fading in gets the new track";
  EXPECT_EQ(player(B).level_db(), Sfx::SILENT_DB);
  EXPECT_EQ(file_of(player(A).playing_name()), "menu_a.ogg") << "the old track fades on";
  EXPECT_EQ(player(A).level_db(), a_at_change);
  advance(900);
  EXPECT_NEAR(player(A).level_db(), (a_at_change + Sfx::SILENT_DB) / 2, 1e-9);
  EXPECT_NEAR(player(B).level_db(), (Sfx::SILENT_DB + level) / 2, 1e-9);
  // The first fade's stop, due 1.8 s after the first change, was dropped.
  advance(890);
  EXPECT_TRUE(player(A).busy());
  advance(10);
  EXPECT_FALSE(player(A).busy());
  EXPECT_NEAR(player(B).level_db(), level, 1e-9);
}

TEST_F(SfxTest, AVolumeOfZeroPausesTheMusicAndARiseResumesIt) {
  // Two five-second tracks: the one that plays first gives way to the other
  // only after five seconds of play.
  add_track("menu_a.ogg");
  add_track("menu_b.ogg");
  Game& game = make_game();
  Sfx& sfx = make_sfx();
  const std::string first = player(A).playing_name();
  game.music_volume = 0.0;
  sfx.apply_volume();
  EXPECT_TRUE(player(A).paused());
  EXPECT_NEAR(player(A).level_db(), Sfx::music_db(0.0), 1e-9);
  // Twice the length of a track, so one that went on running would have given way to the other.
  advance(10000);
  EXPECT_EQ(player(A).playing_name(), first) << "a paused track keeps its place";
  game.music_volume = 0.5;
  sfx.apply_volume();
  EXPECT_FALSE(player(A).paused());
  EXPECT_NEAR(player(A).level_db(), 20 * std::log10(0.35), 1e-9);
  // No time was played before the pause, so the track has its full five seconds left: it still
  // plays at 4990 ms and has been followed by 5010 ms.
  advance(4990);
  EXPECT_EQ(player(A).playing_name(), first);
  advance(20);
  EXPECT_TRUE(player(A).busy());
  EXPECT_NE(player(A).playing_name(), first);
  EXPECT_NEAR(player(A).level_db(), 20 * std::log10(0.35), 1e-9);
}

TEST_F(SfxTest, AMusicVolumeAtOneHundredthPausesButTwoDoNot) {
  add_track("menu_a.ogg");
  Game& game = make_game();
  Sfx& sfx = make_sfx();
  for (const auto& [volume, paused] : {std::pair{0.01, true}, std::pair{0.02, false}}) {
    game.music_volume = volume;
    sfx.apply_volume();
    EXPECT_EQ(player(A).paused(), paused) << volume;
    // B has no track here, yet it is paused and resumed together with A.
    EXPECT_EQ(player(B).paused(), paused) << volume;
  }
}

TEST_F(SfxTest, ARunningFadeKeepsItsTargetOnAVolumeChange) {
  add_track("menu_a.ogg");
  add_track("game_a.ogg");
  Game& game = make_game();
  Sfx& sfx = make_sfx();
  sfx.music("game");
  advance(900);
  const double b_level = player(B).level_db();
  game.music_volume = 1.0;
  sfx.apply_volume();
  EXPECT_EQ(player(B).level_db(), b_level);
  advance(900);
  // The fade ends at the level of 0.6 it was started with, about -7.5 dB, not at the -3.1 dB of
  // the new volume.
  EXPECT_NEAR(player(B).level_db(), Sfx::music_db(0.6), 1e-9);
}

TEST_F(SfxTest, TracksChainOnTheSamePlayerThroughTheWholeShuffle) {
  add_track("menu_a.ogg", "short.ogg");
  add_track("menu_b.ogg", "short.ogg");
  add_track("menu_c.ogg", "short.ogg");
  Sfx& sfx = make_sfx();
  std::vector<std::string> heard{file_of(player(A).playing_name())};
  for (int i = 0; i < 5; ++i) {
    // Slightly more than the half second of a track: five rounds take 2550 ms against 2500 ms of
    // music, so each check falls shortly after a new start.
    advance(510);
    ASSERT_TRUE(player(A).busy()) << "the next track starts where the last ended";
    heard.push_back(file_of(player(A).playing_name()));
    EXPECT_NEAR(player(A).level_db(), Sfx::music_db(0.6), 1e-9);
    EXPECT_FALSE(player(B).busy());
  }
  // Each shuffle of three plays every track once.
  for (std::size_t round : {0u, 3u}) {
    // Six names were heard, the first and five followers, which makes two shuffles of three;
    // sorting them leaves the order within a shuffle open.
    std::vector<std::string> shuffle(heard.begin() + long(round), heard.begin() + long(round) + 3);
    std::sort(shuffle.begin(), shuffle.end());
    EXPECT_EQ(shuffle, (std::vector<std::string>{"menu_a.ogg", "menu_b.ogg", "menu_c.ogg"})) << round;
  }
  EXPECT_EQ(sfx.kind(), "menu");
}

TEST_F(SfxTest, ATrackEndingWhileFadingOutIsNotFollowed) {
  add_track("menu_a.ogg", "short.ogg");
  add_track("game_a.ogg");
  Sfx& sfx = make_sfx();
  sfx.music("game");
  // The menu track runs out at 500 ms, in the middle of the 1800 ms fade, and A stays idle instead
  // of chaining to a next track.
  advance(600);
  EXPECT_FALSE(player(A).busy());
  EXPECT_EQ(file_of(player(B).playing_name()), "game_a.ogg");
  advance(1300);
  EXPECT_FALSE(player(A).busy());
  EXPECT_NEAR(player(B).level_db(), Sfx::music_db(0.6), 1e-9);
}

TEST_F(SfxTest, ATrackThatDoesNotLoadLeavesTheMusicAsItWas) {
  add_track("menu_a.ogg");
  fs::create_directories(music_dir());
  // The name passes the scan, so "game" has a track of its own and does not borrow the menu's; the
  // failure comes only when it is to be played.
  std::ofstream(music_dir() / "game_bad.ogg") << "not a sound";
  Sfx& sfx = make_sfx();
  const std::string menu_track = player(A).playing_name();
  sfx.music("game");
  advance(2000);
  EXPECT_EQ(player(A).playing_name(), menu_track);
  EXPECT_NEAR(player(A).level_db(), Sfx::music_db(0.6), 1e-9);
  EXPECT_FALSE(player(B).busy());
  // The request is kept even though its track failed and the menu music plays on.
  EXPECT_EQ(sfx.kind(), "game");
}

}  // namespace
