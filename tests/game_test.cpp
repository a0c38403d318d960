// Game's start-up: the command line, the language choice, the save file and
// its damaged forms, and vibration.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

using Json = nlohmann::json;

TEST_F(GameTest, CommandLineFlagsAndArguments) {
  Game& g = make({"--mute", "--w=800=x", "--pic", "plain", "-h=5", "--lang=", "--h=100", "--h=200"});
  EXPECT_TRUE(g.flag("mute"));
  EXPECT_EQ(g.arg("mute", "none"), "none");  // a flag without "=" has no value
  EXPECT_EQ(g.arg("w"), "800=x");            // split at the first "=" only
  EXPECT_TRUE(g.flag("pic"));
  EXPECT_EQ(g.arg("pic", "cinque"), "cinque");
  EXPECT_FALSE(g.flag("plain"));  // without dashes: no effect
  EXPECT_FALSE(g.flag("h=5"));
  EXPECT_FALSE(g.flag("-h"));
  EXPECT_EQ(g.arg("h"), "200");  // the later value wins
  EXPECT_TRUE(g.flag("lang"));
  EXPECT_EQ(g.lang, "");  // an empty value is still a value
  EXPECT_FALSE(g.flag("autotest"));
  EXPECT_FALSE(g.testing());
}

TEST_F(GameTest, WindowSizesMustBeSaneWholeNumbers) {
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
  for (const char* f : {"autotest", "store", "trailer", "card", "icon", "menushot"})
    EXPECT_TRUE(make({std::string("--") + f}).testing()) << f;
  EXPECT_FALSE(make({"--mute", "--lang=ru"}).testing());
}

TEST_F(GameTest, LanguageFromTheLocale) {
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
  env.locale_language = "ru_RU";
  write_save(R"({"lang": "en"})");
  EXPECT_EQ(make().lang, "en");
  EXPECT_EQ(make({"--lang=ru"}).lang, "ru");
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
    g.lang = value;
    EXPECT_EQ(g.file_safe_lang(), want) << value;
  }
}

// Every setting and record as it stands when no save file was read.
void expect_initial_values(const Game& g) {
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
  EXPECT_FALSE(std::filesystem::exists(env.save_path));
}

TEST_F(GameTest, SaveAndLoadRoundTrip) {
  Game& g = make();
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
  g.current = {{"key", "lake"},
               {"n", 3},
               {"puzzle", {{"n", 3}, {"cells", {1, 0, 2, 3, 4, 5, 6, 7, 8}}, {"moves", 1}}},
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
  EXPECT_EQ(file.size(), 13u);
  EXPECT_EQ(file["sfx"], 0.25);
  EXPECT_EQ(file["music"], 0.0);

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

TEST_F(GameTest, StoredValuesAreConvertedAndChecked) {
  struct Case {
    const char* json;
    int last_size;
    const char* album;
  };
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
  write_save(R"({"vibration": 0, "numbers": 2.5, "ghost": 0.0, "seen_tutorial": 1})");
  Game& g = make();
  EXPECT_FALSE(g.vibration);
  EXPECT_TRUE(g.numbers);
  EXPECT_FALSE(g.ghost);
  EXPECT_TRUE(g.seen_tutorial);
}

TEST_F(GameTest, StatsMergeOverTheInitialOnes) {
  write_save(R"({"stats": {"solved": 3, "streak": 7}})");
  Game& g = make();
  EXPECT_EQ(g.stats, (Json{{"started", 0}, {"solved", 3}, {"moves", 0}, {"time", 0.0}, {"streak", 7}}));
  g.save();
  EXPECT_EQ(read_save()["stats"], g.stats);
}

TEST_F(GameTest, DamagedFilesLeaveTheDefaultsAndAreReplaced) {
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

TEST_F(GameTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
  // One flipped byte makes the whole record unreadable; it stays on the disk
  // beside the save so that it can be mended by hand.
  const std::string damaged = R"({"sfx": 0.3, "progress": {"forest": {"4": {"stars": 3}}})";
  write_save(std::string(damaged).replace(10, 1, "\x01"));
  const std::string bytes = *eng::read_text(env.save_path);
  Game& g = make();
  EXPECT_EQ(g.sfx_volume, 0.9);
  EXPECT_FALSE(std::filesystem::exists(dir / "save.json.bad")) << "nothing is copied before a save";
  g.save();
  EXPECT_EQ(eng::read_text(dir / "save.json.bad"), bytes);
  EXPECT_TRUE(read_save().is_object());

  // The readable file now in its place is not copied again; a later damaged
  // file replaces the one copy.
  g.save();
  EXPECT_EQ(eng::read_text(dir / "save.json.bad"), bytes);
  write_save("{broken");
  make().save();
  EXPECT_EQ(eng::read_text(dir / "save.json.bad"), "{broken");

  // An empty file holds no record to keep.
  std::filesystem::remove(dir / "save.json.bad");
  write_save(" \n");
  make().save();
  EXPECT_FALSE(std::filesystem::exists(dir / "save.json.bad"));
}

TEST_F(GameTest, ValuesNestedTooDeepKeepTheInitialOnes) {
  // Copying or writing such a value recurses once per level: 100 000 levels
  // would overflow the stack, at every start, with no way past it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const char* key : {"stats", "progress", "daily", "current"}) {
    SCOPED_TRACE(key);
    write_save(std::string(R"({"sfx": 0.3, ")") + key + R"(": {"forest": )" + deep + "}}");
    Game& g = make();
    EXPECT_EQ(g.sfx_volume, 0.3) << "the rest of the file is read";
    EXPECT_EQ(g.stats, Game::initial_stats());
    EXPECT_EQ(g.progress, Json::object());
    EXPECT_EQ(g.daily, Json::object());
    EXPECT_EQ(g.current, Json::object());
    g.save();
    EXPECT_TRUE(read_save().is_object());
  }
  // Nesting that the format can hold is read as it stands.
  const Json nested = {{"a", {{"b", {{"c", {{"d", {1, {2, {3}}}}}}}}}}};
  write_save(Json{{"stats", nested}}.dump());
  EXPECT_EQ(make().stats["a"], nested["a"]);
}

TEST_F(GameTest, LoadingRemovesTemporaryFilesOfKilledSaves) {
  write_save(R"({"sfx": 0.4})");
  std::ofstream(dir / ".save.json.tmp999999999-1") << std::string(5000, 'x');
  EXPECT_EQ(make().sfx_volume, 0.4);
  EXPECT_FALSE(std::filesystem::exists(dir / ".save.json.tmp999999999-1"));
}

TEST_F(GameTest, ValuesOfTheWrongKindKeepTheInitialOnes) {
  write_save(R"({"lang": 5, "sfx": "loud", "music": true, "vibration": "no", "numbers": [1],
                 "ghost": null, "last_size": "5", "last_album": 2, "progress": [1], "daily": "x",
                 "current": 7, "stats": [0], "seen_tutorial": {}})");
  env.locale_language = "ru";
  Game& g = make();
  EXPECT_EQ(g.lang, "ru");
  expect_initial_values(g);
}

TEST_F(GameTest, AnUnfinishedGameThatCannotBeRebuiltCountsAsNone) {
  const Json puzzle = {{"n", 3}, {"cells", {1, 0, 2, 3, 4, 5, 6, 7, 8}}, {"moves", 1}};
  const Json good = {{"key", "lake"}, {"n", 3}, {"puzzle", puzzle}};
  struct Case {
    const char* what;
    Json current;
    bool kept;
  };
  const Case cases[] = {
      {"complete", good, true},
      {"size missing, so 4", {{"key", "lake"}, {"puzzle", puzzle}}, true},
      {"size as real", {{"key", "lake"}, {"n", 5.0}, {"puzzle", puzzle}}, true},
      {"no puzzle", {{"key", "lake"}, {"n", 3}}, false},
      {"puzzle not an object", {{"key", "lake"}, {"n", 3}, {"puzzle", "x"}}, false},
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
    EXPECT_EQ(make().current, c.kept ? c.current : Json::object()) << c.what;
  }
}

TEST_F(GameTest, TestRunsNeitherReadNorWriteTheSaveFile) {
  write_save(R"({"sfx": 0.2})");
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
  EXPECT_EQ(read_save(), (Json{{"sfx", 0.2}}));
}

TEST_F(GameTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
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
  env.save_path = dir / "new" / "deeper" / "save.json";
  make().save();
  EXPECT_TRUE(read_save().is_object());
}

TEST_F(GameTest, AFailedSaveIsQuietAndLeavesNothingBehind) {
  // A directory in the save file's place cannot be replaced by a file, even
  // by root, who may write anywhere.
  std::filesystem::create_directories(env.save_path / "inside");
  Game& g = make();
  g.sfx_volume = 0.5;
  g.save();
  EXPECT_TRUE(std::filesystem::is_directory(env.save_path / "inside"));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.json"});
  EXPECT_EQ(g.sfx_volume, 0.5);  // the fields stay for the next try
}

TEST_F(GameTest, TextThatIsNotUtf8IsSavedAnyway) {
  Game& g = make({"--lang=\xff\xfe"});
  g.numbers = true;
  g.save();
  const Json file = read_save();
  ASSERT_TRUE(file.is_object());
  EXPECT_TRUE(file["numbers"].get<bool>());
}

TEST_F(GameTest, VibratesOnlyOnAndroidWithTheSettingOn) {
  std::vector<int> felt;
  env.vibrate = [&felt](int ms) { felt.push_back(ms); };
  for (const char* os : {"Linux", "Windows", "Web", "iOS", "macOS"}) {
    env.os_name = os;
    make().vibrate(8);
  }
  EXPECT_TRUE(felt.empty());
  env.os_name = "Android";
  Game& g = make();
  g.vibrate(40);
  g.vibration = false;
  g.vibrate(60);
  EXPECT_EQ(felt, std::vector<int>{40});
  env.vibrate = nullptr;
  make().vibrate(15);  // no vibrator given: nothing happens
}

TEST_F(GameTest, TheSharedInstanceIsTheOneCreated) {
  EXPECT_FALSE(Game::exists());
  Game& a = make({"--mute"});
  EXPECT_TRUE(Game::exists());
  EXPECT_EQ(&Game::get(), &a);
  Game& b = make();
  EXPECT_EQ(&Game::get(), &b);
  EXPECT_FALSE(Game::get().flag("mute"));
}

}  // namespace
