// The save file comes from outside: whatever it holds, loading it and then
// playing on (booking solves, counting, choosing pictures, saving) must
// neither throw nor leave a setting outside its range.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/pcg32.h"
#include "game_fixture.h"
#include "rules/json_read.h"
#include "rules/photos.h"
#include "rules/puzzle.h"

namespace {

using Json = nlohmann::json;

// A random JSON value of every kind, nested at most depth deep.
Json random_value(eng::Pcg32& rng, int depth) {
  switch (rng.below(depth > 0 ? 9 : 7)) {
    case 0:
      return nullptr;
    case 1:
      return rng.below(2) == 1;
    case 2:
      return static_cast<int>(rng.below(20)) - 5;
    case 3:
      return (static_cast<double>(rng.next()) - 2147483648.0) * (rng.below(2) ? 1e-9 : 1e12);
    case 4:
      return "forest";
    case 5:
      return std::string(rng.below(4), 'x');
    case 6:
      return static_cast<std::uint64_t>(rng.next()) << 32;
    case 7: {
      Json list = Json::array();
      for (std::uint32_t i = rng.below(10); i > 0; --i) list.push_back(random_value(rng, depth - 1));
      return list;
    }
    default: {
      static const char* keys[] = {"forest", "3", "4",      "stars", "moves",
                                   "time",   "n", "puzzle", "cells", "key"};
      Json object = Json::object();
      for (std::uint32_t i = rng.below(5); i > 0; --i)
        object[keys[rng.below(10)]] = random_value(rng, depth - 1);
      return object;
    }
  }
}

// A save file of the right shape with random values in random places.
Json random_save(eng::Pcg32& rng) {
  static const char* keys[] = {"lang",    "sfx",       "music",        "vibration", "numbers",
                               "ghost",   "last_size", "last_album",   "progress",  "daily",
                               "current", "stats",     "seen_tutorial"};
  Json save = Json::object();
  for (const char* key : keys)
    if (rng.below(3) > 0) save[key] = random_value(rng, 3);
  // In half the rounds, damage inside records of the right kind instead.
  if (rng.below(2) == 0) return save;
  save["progress"] = {{"forest", {{"4", random_value(rng, 2)}}}, {"lake", random_value(rng, 2)}};
  save["daily"] = {{"20250101", random_value(rng, 2)}};
  const Json puzzle{
      {"n", random_value(rng, 1)}, {"cells", random_value(rng, 1)}, {"moves", random_value(rng, 1)}};
  save["current"] = Json{{"key", "lake"}, {"n", random_value(rng, 0)}, {"puzzle", puzzle}};
  return save;
}

TEST_F(GameTest, AnySaveFileIsMetWithoutFailure) {
  eng::Pcg32 rng(99);
  for (int round = 0; round < 120; ++round) {
    const Json save = random_save(rng);
    SCOPED_TRACE(save.dump());
    write_save(save.dump());
    Game& g = make();
    EXPECT_GE(g.last_size, 3);
    EXPECT_LE(g.last_size, 6);
    EXPECT_TRUE(std::find(Photos::ALBUMS.begin(), Photos::ALBUMS.end(), g.last_album) !=
                Photos::ALBUMS.end());
    EXPECT_TRUE(g.progress.is_object());
    EXPECT_TRUE(g.daily.is_object());
    EXPECT_TRUE(g.stats.is_object());
    EXPECT_TRUE(g.current.empty() || g.current["puzzle"].is_object());
    EXPECT_NO_THROW({
      g.total_stars();
      g.solved_count();
      g.best_stars("forest");
      g.stars("lake", 4);
      g.next_key("forest", 4);
      g.daily_done();
      g.book_solve("forest", 4, 50, 12.0, 3, true);
      g.book_solve("lake", 3, 40, 10.0, 2, true);
      Puzzle::from_snapshot(JsonRead::at(JsonRead::at(save, "current"), "puzzle"));
      g.save();
    });
    EXPECT_EQ(g.stars("forest", 4), 3);
    EXPECT_TRUE(read_save().is_object());
  }
}

TEST(JsonRead, TheBoundedParserReadsWhatTheLibraryReadsWithinItsDepth) {
  eng::Pcg32 rng(7);
  for (int round = 0; round < 300; ++round) {
    const std::string text = random_value(rng, 5).dump();
    SCOPED_TRACE(text);
    const JsonRead::Bounded read = JsonRead::parse_bounded(text, 32);
    EXPECT_EQ(read.value, Json::parse(text));
    EXPECT_TRUE(read.deep.empty());
    // Cut short (where that leaves no other value) or followed by more, the
    // text is no document.
    if (text.size() > 1 && std::string_view("}]\"").find(text.back()) != std::string_view::npos) {
      EXPECT_TRUE(JsonRead::parse_bounded(text.substr(0, text.size() - 1), 32).value.is_discarded());
    }
    EXPECT_TRUE(JsonRead::parse_bounded(text + " x", 32).value.is_discarded());
  }
}

TEST(JsonRead, TheBoundedParserLeavesOutWhatOpensTooDeepAndSaysWhere) {
  const JsonRead::Bounded read =
      JsonRead::parse_bounded(R"({"a": {"b": [1, [2, [3]]], "c": 4}, "d": [[[5]]], "e": 6})", 3);
  // The top object is at depth 0: what would open at depth 3 is gone.
  EXPECT_EQ(read.value, Json::parse(R"({"a": {"b": [1], "c": 4}, "d": [[]], "e": 6})"));
  using Path = JsonRead::Path;
  EXPECT_EQ(read.deep, (std::vector<Path>{{"a", "b", "1"}, {"d", "0", "0"}}));
}

}  // namespace
