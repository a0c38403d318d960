// Game's start-up: the command line, the language choice, the save file and
// its damaged forms, and vibration.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rules/puzzle.h"

#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using Json = nlohmann::json;

TEST_F(GameTest, CommandLineFlagsAndArguments) {
  Game& g = make({"--mute", "--w=800=x", "--pic", "plain", "-h=5", "--lang=", "--h=100", "--h=200"});
  EXPECT_TRUE(g.flag("mute"));
  EXPECT_EQ(g.arg("mute", "none"), "none");  // a flag without "=" has no value
  EXPECT_EQ(g.arg("w"), "800=x");            // split at the first "=" only
  EXPECT_TRUE(g.flag("pic"));
  // A value has to be joined by "=": the separate word "plain" is not taken as the picture, so the
  // caller's fallback comes back.
  EXPECT_EQ(g.arg("pic", "cinque"), "cinque");
  EXPECT_FALSE(g.flag("plain"));  // without dashes: no effect
  // One dash does not make an option. The entry "-h=5" must turn up neither under its text without
  // the dash nor under its name with it.
  EXPECT_FALSE(g.flag("h=5"));
  EXPECT_FALSE(g.flag("-h"));
  EXPECT_EQ(g.arg("h"), "200");  // the later value wins
  EXPECT_TRUE(g.flag("lang"));
  EXPECT_EQ(g.lang, "");  // an empty value is still a value
  EXPECT_FALSE(g.flag("autotest"));
  EXPECT_FALSE(g.testing());
}

TEST_F(GameTest, IgnoredOptionsAreSaidOnStandardError) {
  struct Case {
    const char* option;
    const char* said;  // what the one line holds; empty: nothing is said
  };
  const Case cases[] = {
      {"--mute", ""},
      {"--search-slices", ""},
      {"--autotest", ""},
      {"--lang=ru", ""},
      {"--w=800", ""},
      {"--pic=forest", ""},
      {"--seed=42", ""},
      {"--fullscreen", "--fullscreen ignored: unknown option"},
      {"--help=1", "--help=1 ignored: it takes no value"},
      {"--version=2", "--version=2 ignored: it takes no value"},
      {"--w=50", "--w=50 ignored: a window side"},
      {"--h=tall", "--h=tall ignored: a window side"},
      {"--w", "--w ignored: it needs a value"},
      {"--pic=../../etc/passwd", "--pic=../../etc/passwd ignored: no picture"},
      {"--seed=-1", "--seed=-1 ignored: a seed"},
      {"plain", ""},
  };
  // The options are judged while the Game is being made, so standard error is captured around
  // make() alone, once for each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    testing::internal::CaptureStderr();
    make({c.option});
    const std::string said = testing::internal::GetCapturedStderr();
    if (*c.said == '\0') {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      // Counting newlines proves that a single line was printed, which finding the text alone
      // would not show.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
}

TEST_F(GameTest, WindowSizesMustBeSaneWholeNumbers) {
  // Both ends of the range count: 64 and 8192 pass, 63 and 8193 do not. A refused size is not
  // clamped but gives the caller's fallback, here 500. The whole text must be a number, so a
  // leading space, a trailing "x" or a fraction refuses it, as does a value too long for 64 bits.
  const std::pair<const char*, int> cases[] = {
      {"--w=1080", 1080},
      {"--w=64", 64},
      {"--w=8192", 8192},
      {"--w=63", 500},
      {"--w=8193", 500},
      {"--w=0", 500},
      {"--w=-800", 500},
      {"--w=800.5", 500},
      {"--w=800x", 500},
      {"--w=", 500},
      {"--w= 800", 500},
      {"--w=abc", 500},
      {"--w=99999999999999999999", 500},
      {"--w", 500},
  };
  for (const auto& [option, want] : cases) EXPECT_EQ(make({option}).arg_pixels("w", 500), want) << option;
}

TEST_F(GameTest, EveryTestFlagMeansTesting) {
  // Each flag is given alone, so one missing from the check cannot hide behind another.
  for (const char* f : {"autotest", "store", "trailer", "card", "icon", "menushot"})
    EXPECT_TRUE(make({std::string("--") + f}).testing()) << f;
  EXPECT_FALSE(make({"--mute", "--lang=ru"}).testing());
}

TEST_F(GameTest, LanguageFromTheLocale) {
  // The language code is compared whole and not by its first two letters: "uk", "be" and "kk" lead
  // to Russian, while "rus" falls to English like other unlisted codes.
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"uk_UA.UTF-8", "ru"}, {"be_BY", "ru"}, {"kk", "ru"}, {"ru", "ru"},
      {"en_US.UTF-8", "en"}, {"de_DE", "en"},       {"C", "en"},     {"", "en"},   {"rus_RU", "en"},
  };
  for (const auto& [locale, want] : cases) {
    env.locale_language = locale;
    EXPECT_EQ(make().lang, want) << locale;
  }
}

TEST_F(GameTest, LanguageOrderIsLocaleThenSaveFileThenArgument) {
  // The locale and the file disagree on purpose, so the result shows which of them won.
  env.locale_language = "ru_RU";
  write_save(R"({"lang": "en"})");
  EXPECT_EQ(make().lang, "en");
  EXPECT_EQ(make({"--lang=ru"}).lang, "ru");
  // A readable file without a language entry leaves the locale's choice standing.
  write_save(R"({"sfx": 0.5})");
  EXPECT_EQ(make().lang, "ru");
}

TEST_F(GameTest, FileSafeLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru", "ru"},   {"en", "en"}, {"de", "de"},  {"", "en"},
      {"../x", "en"}, {"EN", "en"}, {"e n", "en"}, {"pt_BR", "en"},
  };
  for (const auto& [value, want] : cases) {
    Game& g = make();
    // Set directly on the field, as text such as "../x" must be caught at the point where the
    // language becomes part of a file name. An unsuitable value becomes "en", while "de" passes
    // although the locale would not choose it.
    g.lang = value;
    EXPECT_EQ(g.file_safe_lang(), want) << value;
  }
}

// Every setting and record as it stands when no save file was read.
void expect_initial_values(const Game& g) {
  // The language is left out because it depends on the locale; a caller that cares checks it
  // separately.
  EXPECT_EQ(g.sfx_volume, 0.9);
  EXPECT_EQ(g.music_volume, 0.6);
  EXPECT_TRUE(g.vibration);
  EXPECT_FALSE(g.numbers);
  EXPECT_TRUE(g.ghost);
  EXPECT_EQ(g.last_size, 4);
  EXPECT_EQ(g.last_album, "nature");
  EXPECT_EQ(g.progress, Json::object());
  EXPECT_EQ(g.daily, Json::object());
  EXPECT_EQ(g.current, Json::object());
  EXPECT_EQ(g.stats, (Json{{"started", 0}, {"solved", 0}, {"moves", 0}, {"time", 0.0}}));
  EXPECT_FALSE(g.seen_tutorial);
}

TEST_F(GameTest, NoSaveFileKeepsTheInitialValues) {
  expect_initial_values(make());
  // Starting up must not write anything; the file appears with the first save.
  EXPECT_FALSE(std::filesystem::exists(env.save_path));
}

TEST_F(GameTest, SaveAndLoadRoundTrip) {
  Game& g = make();
  // Each setting below gets a value other than its initial one, so a field that is not written or
  // not read back shows up. A music volume of 0.0 also checks that zero is not mistaken for a
  // missing entry.
  g.lang = "ru";
  g.sfx_volume = 0.25;
  g.music_volume = 0.0;
  g.vibration = false;
  g.numbers = true;
  g.ghost = false;
  g.last_size = 6;
  g.last_album = "bloom";
  g.progress = {{"forest", {{"3", {{"stars", 2}, {"moves", 40}, {"time", 12.5}}}}},
                {"gone", {{"4", {{"stars", 1}}}}}};
  g.daily = {{"20250101", {{"stars", 3}, {"moves", 30}, {"time", 9.0}}}};
  // The game in play has to be one that loading accepts, or it would come back empty. In these
  // cells 8 is the gap, standing one slide from its home, so the board is solvable and not yet
  // solved.
  g.current = {{"key", "lake"},
               {"n", 3},
               {"puzzle", {{"n", 3}, {"cells", {0, 1, 2, 3, 4, 5, 6, 8, 7}}, {"moves", 1}}},
               {"time", 3.5},
               {"dist", 2},
               {"daily", false},
               {"date", "20250101"}};
  g.stats["started"] = 5;
  g.stats["extra"] = "kept";
  g.seen_tutorial = true;
  g.save();
  // make() below replaces g; keep what it held.
  const Json progress = g.progress, daily = g.daily, current = g.current, stats = g.stats;

  const Json file = read_save();
  ASSERT_TRUE(file.is_object());
  // One entry for each of the thirteen fields set above. There is no window entry, since g.window
  // was left unset.
  EXPECT_EQ(file.size(), 13u);
  EXPECT_EQ(file["sfx"], 0.25);
  EXPECT_EQ(file["music"], 0.0);

  // With an English locale, the "ru" read below can only have come from the file.
  env.locale_language = "en";
  Game& back = make();
  EXPECT_EQ(back.lang, "ru");
  EXPECT_EQ(back.sfx_volume, 0.25);
  EXPECT_EQ(back.music_volume, 0.0);
  EXPECT_FALSE(back.vibration);
  EXPECT_TRUE(back.numbers);
  EXPECT_FALSE(back.ghost);
  EXPECT_EQ(back.last_size, 6);
  EXPECT_EQ(back.last_album, "bloom");
  EXPECT_EQ(back.progress, progress);  // entries of unknown keys stay too
  EXPECT_EQ(back.daily, daily);
  EXPECT_EQ(back.current, current);
  EXPECT_EQ(back.stats, stats);
  EXPECT_TRUE(back.seen_tutorial);
}

TEST_F(GameTest, TheWindowsPlaceIsKeptBesideTheSettings) {
  Game& g = make();
  EXPECT_FALSE(g.window) << "a first start opens the window the desktop offers";
  g.save();
  EXPECT_FALSE(read_save().contains("window")) << "nothing to keep yet";
  // A negative coordinate is a valid position and must survive the trip through the file.
  g.window = Game::WindowPlace{.position = glm::ivec2(40, -60), .size = {600, 900}, .fullscreen = true};
  g.save();
  EXPECT_EQ(read_save()["window"],
            (Json{{"x", 40}, {"y", -60}, {"w", 600}, {"h", 900}, {"fullscreen", true}}));
  // Copied out first, because make() on the next line replaces the Game that g refers to.
  const Game::WindowPlace kept = *g.window;
  EXPECT_EQ(make().window, kept);
}

TEST_F(GameTest, AStoredWindowPlaceIsReadWithDefaultsAndBounds) {
  using Place = Game::WindowPlace;
  struct Case {
    const char* json;
    std::optional<Place> want;
  };
  // Fractions are dropped, so 800.9 becomes 800 and 30.5 becomes 30, and a fullscreen of 1 reads
  // as true. Sides are held within 64 to 8192 and coordinates within 65536 either way. A side that
  // is missing or not a number discards the whole place, while a missing coordinate costs the
  // position alone.
  const Case cases[] = {
      {R"({"sfx": 0.3})", std::nullopt},  // a file of an earlier version
      {R"({"window": {"w": 800, "h": 1000}})", Place{.size = {800, 1000}}},
      {R"({"window": {"w": 800.9, "h": 1000, "x": -20, "y": 30.5, "fullscreen": 1}})",
       Place{.position = glm::ivec2(-20, 30), .size = {800, 1000}, .fullscreen = true}},
      // Sides within what a window can have; half a position is none.
      {R"({"window": {"w": 10, "h": 99999, "x": 5}})", Place{.size = {64, 8192}}},
      {R"({"window": {"w": 800, "h": 900, "x": 1e12, "y": -1e12}})",
       Place{.position = glm::ivec2(65536, -65536), .size = {800, 900}}},
      {R"({"window": {"w": "800", "h": 1000}})", std::nullopt},
      {R"({"window": {"h": 1000}})", std::nullopt},
      {R"({"window": [800, 1000]})", std::nullopt},
  };
  for (const Case& c : cases) {
    write_save(c.json);
    EXPECT_EQ(make().window, c.want) << c.json;
  }
  write_save(R"({"sfx": 0.3, "window": "wide"})");
  EXPECT_EQ(make().sfx_volume, 0.3) << "the rest of the file reads as before";
}

TEST_F(GameTest, RunsGivenAWindowSizeAndTestRunsKeepNoWindowPlace) {
  EXPECT_TRUE(make().keeps_window_place());
  // One side on the command line is enough to give up the kept place, so the width and the height
  // are tried separately.
  for (const char* args : {"--w=800", "--h=600", "--store", "--card", "--menushot", "--autotest"})
    EXPECT_FALSE(make({args}).keeps_window_place()) << args;
  // A run sized on its command line leaves the kept place as it was.
  write_save(R"({"window": {"w": 700, "h": 1100, "x": 10, "y": 20, "fullscreen": false}})");
  const Json stored = read_save()["window"];
  Game& sized = make({"--w=800", "--h=600"});
  sized.sfx_volume = 0.5;
  sized.save();
  EXPECT_EQ(read_save()["window"], stored);
  // The volume did change in the file, so the save really ran and the window entry was carried
  // over, not merely left by a save that wrote nothing.
  EXPECT_EQ(read_save()["sfx"], 0.5);
}

TEST_F(GameTest, StoredValuesAreConvertedAndChecked) {
  struct Case {
    const char* json;
    int last_size;
    const char* album;
  };
  // Sizes lose their fraction and are held within 3 to 6: 5.7 gives 5, 2.9 gives 3 and 9 gives 6.
  // The largest unsigned 64-bit number must give 6; passed through a signed type it would turn
  // into -1 and give 3. Album names have to match a known one exactly, case included.
  const Case cases[] = {
      {R"({"last_size": 9})", 6, "nature"},
      {R"({"last_size": 2.9})", 3, "nature"},
      {R"({"last_size": 5.7})", 5, "nature"},
      {R"({"last_size": -1})", 3, "nature"},
      {R"({"last_album": "travel"})", 4, "travel"},
      {R"({"last_album": "Travel"})", 4, "nature"},
      {R"({"last_album": "sea"})", 4, "nature"},
      // Numbers too large for any whole type still clamp, not fall back.
      {R"({"last_size": 1e300})", 6, "nature"},
      {R"({"last_size": -1e300})", 3, "nature"},
      {R"({"last_size": 18446744073709551615})", 6, "nature"},
  };
  for (const Case& c : cases) {
    write_save(c.json);
    Game& g = make();
    EXPECT_EQ(g.last_size, c.last_size) << c.json;
    EXPECT_EQ(g.last_album, c.album) << c.json;
  }
  // Numbers are accepted for switches: zero is off, anything else here is on. Each value is the
  // opposite of the initial one, so an entry that was ignored would be noticed.
  write_save(R"({"vibration": 0, "numbers": 2.5, "ghost": 0.0, "seen_tutorial": 1})");
  Game& g = make();
  EXPECT_FALSE(g.vibration);
  EXPECT_TRUE(g.numbers);
  EXPECT_FALSE(g.ghost);
  EXPECT_TRUE(g.seen_tutorial);
}

TEST_F(GameTest, StatsMergeOverTheInitialOnes) {
  // The stored count replaces the initial one, counters absent from the file are filled in, and
  // the unknown "streak" is carried along and written back.
  write_save(R"({"stats": {"solved": 3, "streak": 7}})");
  Game& g = make();
  EXPECT_EQ(g.stats, (Json{{"started", 0}, {"solved", 3}, {"moves", 0}, {"time", 0.0}, {"streak", 7}}));
  g.save();
  EXPECT_EQ(read_save()["stats"], g.stats);
}

TEST_F(GameTest, DamagedFilesLeaveTheDefaultsAndAreReplaced) {
  // These are empty text, JSON that is valid but not an object, an object cut short, plain text,
  // and an object with more text after it. The two that hold a volume of 0.1 must not let it
  // through: a file is taken whole or not at all.
  const char* damaged[] = {"",         "[1, 2, 3]", "{\"sfx\": 0.1", "not json",
                           "\"text\"", "42",        "null",          "{\"sfx\": 0.1}garbage"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    write_save(text);
    Game& g = make();
    EXPECT_EQ(g.sfx_volume, 0.9);
    EXPECT_EQ(g.last_size, 4);
    // The file is left alone until the next save replaces it.
    EXPECT_EQ(eng::read_text(env.save_path), std::string(text));
    g.save();
    EXPECT_TRUE(read_save().is_object());
  }
}

// The copies kept beside the save file, oldest first.
std::vector<std::string> kept_copies(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  // Temporary files of an unfinished copy begin with a dot, so this prefix does not count them.
  for (const std::string& name : eng::list_files(dir))
    if (name.starts_with("save.json.bad")) names.push_back(name);
  return names;
}

TEST_F(GameTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
  // One flipped byte makes the whole record unreadable; it stays on the disk
  // beside the save so that it can be mended by hand.
  const std::string damaged = R"({"sfx": 0.3, "progress": {"forest": {"4": {"stars": 3}}})";
  write_save(std::string(damaged).replace(10, 1, "\x01"));
  const std::string bytes = *eng::read_text(env.save_path);
  std::time_t now = 1735732800;  // a moment on 2025-01-01, named by the local clock
  // The clock reads now by reference, so adding to now further down moves the time for the Games
  // made after that.
  env.clock = [&now] { return now; };
  Game& g = make();
  EXPECT_EQ(g.sfx_volume, 0.9);
  EXPECT_TRUE(kept_copies(dir).empty()) << "nothing is copied before a save";
  testing::internal::CaptureStderr();
  EXPECT_TRUE(g.save());
  const std::string said = testing::internal::GetCapturedStderr();
  const std::vector<std::string> copies = kept_copies(dir);
  ASSERT_EQ(copies.size(), 1u);
  // Only the length is compared, because the hour in the name follows the time zone of the
  // machine. An equal length also shows that the first copy of a second carries no extra suffix.
  EXPECT_EQ(copies[0].size(), std::string("save.json.bad-20250101-120000").size()) << copies[0];
  EXPECT_EQ(eng::read_text(dir / copies[0]), bytes);
  EXPECT_NE(said.find(copies[0]), std::string::npos) << "the player is told where it went: " << said;
  EXPECT_TRUE(read_save().is_object());

  // The readable file now in its place is not copied again.
  g.save();
  EXPECT_EQ(kept_copies(dir), copies);

  // Later damaged files are kept too, even within the same second, and the
  // oldest copies go once there are more than three.
  for (int i = 0; i < 4; ++i) {
    // The clock moves on after i = 1 and i = 3, so "broken 0" and "broken 1" share a second with
    // the copy made above, and 2 and 3 share the next one. That makes five copies, of which the
    // first and "broken 0" have to go.
    write_save("{broken " + std::to_string(i));
    make().save();
    now += i % 2;
  }
  const std::vector<std::string> last = kept_copies(dir);
  ASSERT_EQ(last.size(), std::size_t{Game::KEPT_COPIES});
  // The survivors are "broken 1" to "broken 3", so the copy at index i holds the number i + 1.
  // This also checks that copies of the same second stay in order.
  for (std::size_t i = 0; i < last.size(); ++i)
    EXPECT_EQ(eng::read_text(dir / last[i]), "{broken " + std::to_string(i + 1)) << last[i];

  // An empty file holds no record to keep.
  write_save(" \n");
  // A space and a newline count as empty. A copy of them would have pushed out one of the three
  // real ones.
  make().save();
  EXPECT_EQ(kept_copies(dir), last);
}

TEST_F(GameTest, AnUnreadableFileIsNeverWrittenOverBeforeItsCopyIsMade) {
  // A nearly full disk: the copy of a big file fails where the small new
  // save would fit. Here a file-size limit in a child process plays the
  // full disk.
  std::string big = R"({"progress": {)";
  // Some 2000 entries of about 31 bytes make roughly 63 kB, well over the 16384 bytes that the
  // child may write to a file.
  for (int i = 0; i < 2000; ++i) big += "\"pic" + std::to_string(i) + R"(": {"4": {"stars": 3}}, )";
  big += R"("last": {}})";
  big.pop_back();  // the last brace missing: unreadable
  write_save(big);
  // The limit holds for a whole process, and a lowered hard limit cannot be raised again without
  // privileges. A child takes it on, so the parent and the later tests can still write.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit small{16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    Game& g = make();
    // Two saves are tried, as the second must fail too but add no further line to standard error.
    const bool first = g.save(), second = g.save();
    const std::string said = testing::internal::GetCapturedStderr();
    const bool untouched = eng::read_text(env.save_path) == big && kept_copies(dir).empty();
    // Failed expectations in the child would not reach the parent's results, so all findings are
    // folded into the exit status. Leaving by _exit skips the exit handlers and static destructors
    // copied from the parent.
    const bool told_once = said.find("no copy of it could be kept") != std::string::npos &&
                           std::count(said.begin(), said.end(), '\n') == 1;
    ::_exit(!first && !second && g.save_failing() && untouched && told_once ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Writing past the limit raises SIGXFSZ, which ends a process by default; a child that died that
  // way fails here and is not taken for a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the file was written over, or the failure went untold";
  EXPECT_EQ(eng::read_text(env.save_path), big);
  // With room again the copy is made and the save goes ahead.
  EXPECT_TRUE(make().save());
  ASSERT_EQ(kept_copies(dir).size(), 1u);
  EXPECT_EQ(eng::read_text(dir / kept_copies(dir)[0]), big);
  EXPECT_TRUE(read_save().is_object());
}

TEST_F(GameTest, ValuesNestedTooDeepCostOnlyTheRecordThatHoldsThem) {
  // Copying or writing such a value recurses once per level: 100 000 levels
  // would overflow the stack, at every start, with no way past it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // A sound record placed beside the deep one, to show that its neighbours survive.
  const Json good = {{"stars", 3}, {"moves", 40}, {"time", 20.0}};
  struct Case {
    const char* where;
    std::string file;
    std::function<void(const Game&)> expect;
  };
  // How much is lost depends on where the deep value sits: the picture's entry in progress, a
  // single day, one statistic, which returns to its initial value, or the whole unfinished game.
  // An entry unknown to the game is passed over and the ones after it are still read.
  const Case cases[] = {
      {"a picture's record",
       R"({"sfx": 0.3, "progress": {"forest": {"4": )" + deep + R"(}, "lake": {"3": )" + good.dump() + "}}}",
       [&](const Game& g) {
         EXPECT_FALSE(g.progress.contains("forest"));
         EXPECT_EQ(g.progress.value("/lake/3"_json_pointer, Json()), good);
       }},
      {"a day's record",
       R"({"sfx": 0.3, "daily": {"20250101": )" + deep + R"(, "20250102": )" + good.dump() + "}}",
       [&](const Game& g) {
         EXPECT_FALSE(g.daily.contains("20250101"));
         EXPECT_EQ(g.daily.value("20250102", Json()), good);
       }},
      {"one statistic", R"({"sfx": 0.3, "stats": {"moves": )" + deep + R"(, "solved": 7}})",
       [&](const Game& g) {
         EXPECT_EQ(g.stats.value("moves", Json()), Game::initial_stats()["moves"]);
         EXPECT_EQ(g.stats.value("solved", Json()), 7);
       }},
      {"the unfinished game", R"({"sfx": 0.3, "current": {"key": "lake", "extra": )" + deep + "}}",
       [&](const Game& g) { EXPECT_EQ(g.current, Json::object()); }},
      {"an unknown entry", R"({"sfx": 0.3, "future": {"a": )" + deep + R"(}, "numbers": true})",
       [&](const Game& g) { EXPECT_TRUE(g.numbers); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Each case starts with an empty directory; otherwise copies from the case before would spoil
    // the count of one below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    write_save(c.file);
    testing::internal::CaptureStderr();
    Game& g = make();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g.sfx_volume, 0.3) << "the rest of the file is read";
    c.expect(g);
    EXPECT_NE(said.find("nested too deep"), std::string::npos) << said;
    // The file as it was is kept aside at the first save, as an unreadable one is.
    EXPECT_TRUE(g.save());
    ASSERT_EQ(kept_copies(dir).size(), 1u);
    // The copy must equal the original text, deep value included, since the new save no longer
    // holds it.
    EXPECT_EQ(eng::read_text(dir / kept_copies(dir)[0]), c.file);
    EXPECT_TRUE(read_save().is_object());
  }
  // Nesting that the format can hold is read as it stands, and kept nowhere.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const Json nested = {{"a", {{"b", {{"c", {{"d", {1, {2, {3}}}}}}}}}}};
  write_save(Json{{"stats", nested}}.dump());
  Game& g = make();
  // Only this entry is compared, because loading merges the initial counters into stats and the
  // whole would differ from nested.
  EXPECT_EQ(g.stats["a"], nested["a"]);
  g.save();
  EXPECT_TRUE(kept_copies(dir).empty());
}

TEST_F(GameTest, LoadingRemovesTemporaryFilesOfKilledSaves) {
  write_save(R"({"sfx": 0.4})");
  // Of a save, and of a copy of a damaged file, both killed before the rename.
  const char* left[] = {".save.json.tmp999999999-1", ".save.json.bad-20250101-120000.tmp999999999-2"};
  for (const char* name : left) std::ofstream(dir / name) << std::string(5000, 'x');
  // No save is called in this test, so the leftovers must go during loading, and the real save
  // file beside them must still be read.
  EXPECT_EQ(make().sfx_volume, 0.4);
  for (const char* name : left) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
}

TEST_F(GameTest, ValuesOfTheWrongKindKeepTheInitialOnes) {
  // Nothing is converted across these kinds: the text "5" does not become a size, nor does true
  // become a volume, although numbers do pass for switches.
  write_save(R"({"lang": 5, "sfx": "loud", "music": true, "vibration": "no", "numbers": [1],
                 "ghost": null, "last_size": "5", "last_album": 2, "progress": [1], "daily": "x",
                 "current": 7, "stats": [0], "seen_tutorial": {}})");
  // A language that is a number is refused, so the locale decides, just as if the entry were
  // missing.
  env.locale_language = "ru";
  Game& g = make();
  EXPECT_EQ(g.lang, "ru");
  expect_initial_values(g);
}

TEST_F(GameTest, AnUnfinishedGameThatCannotBeRebuiltCountsAsNone) {
  const Json puzzle = {{"n", 3}, {"cells", {0, 1, 2, 3, 4, 5, 6, 8, 7}}, {"moves", 1}};
  // Exchanging two tiles while the gap stays at home changes the parity of the arrangement, and no
  // series of slides can undo that.
  const Json swapped = {{"n", 3}, {"cells", {1, 0, 2, 3, 4, 5, 6, 7, 8}}, {"moves", 1}};
  const Json good = {{"key", "lake"}, {"n", 3}, {"puzzle", puzzle}};
  struct Case {
    const char* what;
    Json current;
    bool kept;
  };
  // The outer size is checked by itself: a missing one counts as 4, 5.0 is accepted beside a board
  // of 3, and 2, 7 or 1e300 lie outside 3 to 6. A solved board is refused because nothing is left
  // to play.
  const Case cases[] = {
      {"complete", good, true},
      {"size missing, so 4", {{"key", "lake"}, {"puzzle", puzzle}}, true},
      {"size as real", {{"key", "lake"}, {"n", 5.0}, {"puzzle", puzzle}}, true},
      {"no puzzle", {{"key", "lake"}, {"n", 3}}, false},
      {"puzzle not an object", {{"key", "lake"}, {"n", 3}, {"puzzle", "x"}}, false},
      {"two tiles swapped: never solvable", {{"key", "lake"}, {"n", 3}, {"puzzle", swapped}}, false},
      {"already solved", {{"key", "lake"}, {"n", 3}, {"puzzle", Puzzle(3).snapshot()}}, false},
      {"size too small", {{"key", "lake"}, {"n", 2}, {"puzzle", puzzle}}, false},
      {"size too large", {{"key", "lake"}, {"n", 7}, {"puzzle", puzzle}}, false},
      {"size beyond any number", {{"key", "lake"}, {"n", 1e300}, {"puzzle", puzzle}}, false},
      {"size beyond 64 bits", {{"key", "lake"}, {"n", 18446744073709551615ull}, {"puzzle", puzzle}}, false},
      {"unknown picture", {{"key", "../../etc"}, {"n", 3}, {"puzzle", puzzle}}, false},
      {"no picture", {{"n", 3}, {"puzzle", puzzle}}, false},
      {"empty", Json::object(), false},
  };
  for (const Case& c : cases) {
    write_save(Json{{"current", c.current}}.dump());
    // An accepted game comes back as it was stored; a missing size, for instance, is not filled
    // in.
    EXPECT_EQ(make().current, c.kept ? c.current : Json::object()) << c.what;
  }
}

TEST_F(GameTest, TestRunsNeitherReadNorWriteTheSaveFile) {
  write_save(R"({"sfx": 0.2})");
  // The initial 0.9 shows that the file was not read, and the 0.2 still in it after save() shows
  // that it was not written.
  for (const char* f : {"--autotest", "--store", "--trailer", "--card", "--icon"}) {
    Game& g = make({f});
    EXPECT_EQ(g.sfx_volume, 0.9) << f;
    g.sfx_volume = 0.7;
    g.save();
    EXPECT_EQ(read_save()["sfx"], 0.2) << f;
  }
  // The menu screenshot shows the player's own progress but keeps it.
  Game& shot = make({"--menushot"});
  EXPECT_EQ(shot.sfx_volume, 0.2);
  shot.sfx_volume = 0.7;
  shot.save();
  shot.book_solve("forest", 3, 50, 10.0, 3, false);
  // The file still has its single entry. A real save would have written all the other settings as
  // well, so neither save() nor the booked solve reached the disk.
  EXPECT_EQ(read_save(), (Json{{"sfx", 0.2}}));
}

TEST_F(GameTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  // The old file is padded to be longer than the new one, so writing over it in place without
  // cutting it would leave old text at the end.
  write_save(std::string(5000, ' ') + "{}");
  Game& g = make();
  g.numbers = true;
  g.save();
  EXPECT_TRUE(read_save()["numbers"].get<bool>());
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.json"});
}

TEST_F(GameTest, SaveCreatesTheUserDirectory) {
  // Neither "new" nor "deeper" exists yet, so the save has to create more than one level.
  env.save_path = dir / "new" / "deeper" / "save.json";
  make().save();
  EXPECT_TRUE(read_save().is_object());
}

TEST_F(GameTest, AFailedSaveIsToldOnceLeavesNothingBehindAndIsTriedAgain) {
  // A directory in the save file's place cannot be replaced by a file, even
  // by root, who may write anywhere.
  std::filesystem::create_directories(env.save_path / "inside");
  // Loading meets the directory as well and must still yield a usable Game.
  Game& g = make();
  int told = 0;
  g.on_save_failure = [&told] { ++told; };
  g.sfx_volume = 0.5;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(g.save());
  EXPECT_FALSE(g.save());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g.save_failing());
  EXPECT_EQ(told, 1) << "the player is told once, not at every move";
  EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // The failed attempts must not have cleared what stood in the way.
  EXPECT_TRUE(std::filesystem::is_directory(env.save_path / "inside"));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.json"});
  EXPECT_EQ(g.sfx_volume, 0.5);  // the fields stay for the next try

  // Once the way is clear the next save goes through; a later failure is
  // told again.
  std::filesystem::remove_all(env.save_path);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(g.save());
  said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(g.save_failing());
  EXPECT_EQ(read_save()["sfx"], 0.5);
  EXPECT_NE(said.find("saved again"), std::string::npos) << said;
  // The obstacle is put back after a good save. A count of two at the end shows that success makes
  // the next failure count as new.
  std::filesystem::remove(env.save_path);
  std::filesystem::create_directories(env.save_path / "inside");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(g.save());
  // Ends the capture; the text was checked above, so here it is just kept out of the test's
  // output.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(told, 2);
}

TEST_F(GameTest, ALinkedSaveFileStaysALink) {
  std::filesystem::create_directories(dir / "dotfiles");
  std::ofstream(dir / "dotfiles" / "save.json") << R"({"sfx": 0.2})";
  // The relative target is resolved from the directory that holds the link, so it names the file
  // written just above.
  std::filesystem::create_symlink("dotfiles/save.json", env.save_path);
  Game& g = make();
  EXPECT_EQ(g.sfx_volume, 0.2);
  g.sfx_volume = 0.6;
  EXPECT_TRUE(g.save());
  // Renaming a temporary file over the link itself would have put a plain file in its place,
  // cutting the player's own file off from the game.
  EXPECT_TRUE(std::filesystem::is_symlink(env.save_path));
  EXPECT_EQ(make().sfx_volume, 0.6);
}

TEST_F(GameTest, TextThatIsNotUtf8IsSavedAnyway) {
  // The bytes FF and FE do not occur in valid UTF-8, and the JSON library by default throws when
  // it writes such text. The language must not cost the player the rest of the save.
  Game& g = make({"--lang=\xff\xfe"});
  g.numbers = true;
  g.save();
  const Json file = read_save();
  ASSERT_TRUE(file.is_object());
  EXPECT_TRUE(file["numbers"].get<bool>());
}

TEST_F(GameTest, VibratesWhereTheDeviceCanWithTheSettingOn) {
  std::vector<int> felt;
  env.vibrate = [&felt](int ms) { felt.push_back(ms); };
  for (const char* os : {"Android", "Web"}) {  // a handheld, a phone's browser
    env.os_name = os;
    // Nothing is saved in this test, so each new Game starts with vibration on. Each round
    // therefore adds one 40, and the 60 asked for after switching it off does not arrive.
    Game& g = make();
    EXPECT_TRUE(g.can_vibrate());
    g.vibrate(40);
    g.vibration = false;
    g.vibrate(60);
  }
  EXPECT_EQ(felt, (std::vector<int>{40, 40}));
  env.vibrate = nullptr;  // a desktop, or a browser without vibration: nothing to vibrate
  Game& g = make();
  EXPECT_FALSE(g.can_vibrate());
  // With no function to call, the request must simply do nothing.
  g.vibrate(15);
}

TEST_F(GameTest, TheSharedInstanceIsTheOneCreated) {
  EXPECT_FALSE(Game::exists());
  Game& a = make({"--mute"});
  EXPECT_TRUE(Game::exists());
  EXPECT_EQ(&Game::get(), &a);
  // This replaces the first Game, so a must not be used from here on. The missing "mute" flag
  // shows that get() gives the new one.
  Game& b = make();
  EXPECT_EQ(&Game::get(), &b);
  EXPECT_FALSE(Game::get().flag("mute"));
}

}  // namespace
