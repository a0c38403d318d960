// Game's records: best results, the daily puzzle, statistics and the choice
// of the next picture.
#include <gtest/gtest.h>

#include <set>

#include "game_fixture.h"
#include "rules/photos.h"

namespace {

using Json = nlohmann::json;

Json result(int stars, int moves, double time) {
  return {{"stars", stars}, {"moves", moves}, {"time", time}};
}

TEST_F(GameTest, BestResultsKeepEachFieldsBest) {
  Game& g = make();
  EXPECT_EQ(g.book_solve("forest", 4, 120, 140.5, 2, false), (Json{{"new_best", false}}));
  EXPECT_EQ(g.record("forest", 4), result(2, 120, 140.5));
  EXPECT_EQ(g.book_solve("forest", 4, 100, 150.0, 3, false), (Json{{"new_best", true}}));
  EXPECT_EQ(g.record("forest", 4), result(3, 100, 140.5));
  // A tie on moves is no new best, though the time improves.
  EXPECT_EQ(g.book_solve("forest", 4, 100, 90.0, 2, false), (Json{{"new_best", false}}));
  EXPECT_EQ(g.record("forest", 4), result(3, 100, 90.0));
  EXPECT_EQ(g.stats["solved"], 3);
  // Each booking is saved at once.
  EXPECT_EQ(read_save()["progress"]["forest"]["4"], result(3, 100, 90.0));
  EXPECT_EQ(read_save()["stats"]["solved"], 3);
}

TEST_F(GameTest, BookingOverDamagedRecords) {
  write_save(
      R"({"progress": {"forest": 5, "lake": {"3": "x", "4": {"stars": 2}}}, "stats": {"solved": "many"}})");
  Game& g = make();
  g.book_solve("forest", 3, 50, 20.0, 3, false);
  EXPECT_EQ(g.record("forest", 3), result(3, 50, 20.0));
  g.book_solve("lake", 3, 60, 30.0, 2, false);
  EXPECT_EQ(g.record("lake", 3), result(2, 60, 30.0));
  // A record without moves counts as 2^30 moves, so any solve betters it.
  EXPECT_EQ(g.book_solve("lake", 4, 70, 40.0, 1, false), (Json{{"new_best", true}}));
  EXPECT_EQ(g.record("lake", 4), result(2, 70, 40.0));
  EXPECT_EQ(g.stats["solved"], 3);
}

TEST_F(GameTest, CountsAtTheirLimitStayThere) {
  // A hand-edited file may hold the largest whole number or one beyond any
  // (1e300 reads as the largest); one more must not wrap it round.
  write_save(R"({"stats": {"solved": 9223372036854775807, "started": 9223372036854775807, "moves": 1e300}})");
  Game& g = make();
  g.book_solve("forest", 3, 50, 20.0, 3, false);
  g.count("started", 1);
  g.count("moves", 3);
  for (const char* stat : {"solved", "started", "moves"}) EXPECT_EQ(g.stats[stat], LLONG_MAX) << stat;
  // Below the limit a count counts, also one a damaged file left as text.
  write_save(R"({"stats": {"started": 5, "moves": "many"}})");
  Game& fresh = make();
  fresh.count("started", 1);
  fresh.count("moves", 4);
  EXPECT_EQ(fresh.stats["started"], 6);
  EXPECT_EQ(fresh.stats["moves"], 4);
}

TEST_F(GameTest, TheDailyRecordIsTheSolveWithFewestMoves) {
  Game& g = make();
  EXPECT_FALSE(g.daily_done());
  g.book_solve("autumn", 4, 200, 100.0, 2, true);
  EXPECT_TRUE(g.daily_done());
  g.book_solve("autumn", 4, 150, 120.0, 1, true);
  EXPECT_EQ(g.daily["20250101"], result(1, 150, 120.0));
  g.book_solve("autumn", 4, 180, 50.0, 3, true);
  EXPECT_EQ(g.daily["20250101"], result(1, 150, 120.0));
  // The same solves count in the picture's own record too.
  EXPECT_EQ(g.record("autumn", 4), result(3, 150, 50.0));
  // A game not booked as daily leaves the day alone.
  g.book_solve("autumn", 4, 10, 5.0, 3, false);
  EXPECT_EQ(g.daily["20250101"], result(1, 150, 120.0));
}

TEST_F(GameTest, ASolveAfterMidnightBelongsToTheNewDay) {
  date = {2025, 12, 31};
  Game& g = make();
  g.book_solve("forest", 3, 40, 10.0, 3, true);
  date = {2026, 1, 1};
  EXPECT_FALSE(g.daily_done());
  g.book_solve("forest", 3, 45, 11.0, 3, true);
  EXPECT_TRUE(g.daily_done());
  EXPECT_EQ(g.daily.size(), 2u);
  EXPECT_EQ(g.daily["20260101"], result(3, 45, 11.0));
}

TEST_F(GameTest, CountsAndStars) {
  Game& g = make();
  g.book_solve("forest", 3, 40, 10.0, 2, false);
  EXPECT_EQ(g.solved_count(), 1);
  EXPECT_EQ(g.solved_count("nature"), 1);
  EXPECT_EQ(g.solved_count("travel"), 0);
  EXPECT_EQ(g.solved_count("sea"), 0);
  EXPECT_EQ(g.stars("forest", 4), 0);
  EXPECT_EQ(g.stars("forest", 3), 2);
  EXPECT_EQ(g.best_stars("forest"), 2);
  EXPECT_EQ(g.next_key("", 4), "forest");
  g.book_solve("forest", 5, 400, 100.0, 3, false);
  g.book_solve("dogs", 6, 900, 300.0, 1, false);
  g.progress["retired"] = {{"4", {{"stars", 3}}}};  // a key no longer in the list
  EXPECT_EQ(g.best_stars("forest"), 3);
  EXPECT_EQ(g.solved_count(), 2);
  EXPECT_EQ(g.solved_count("animals"), 1);
  EXPECT_EQ(g.total_stars(), 2 + 3 + 1 + 3);
  EXPECT_EQ(g.best_stars("nowhere"), 0);
  EXPECT_EQ(g.record("nowhere", 4), Json::object());
}

TEST_F(GameTest, NextKeyWalksTheListAndWraps) {
  Game& g = make();
  EXPECT_EQ(g.next_key(), "forest");
  EXPECT_EQ(g.next_key("forest"), "clouds");
  EXPECT_EQ(g.next_key("colors"), "forest");
  EXPECT_EQ(g.next_key("no-such-picture"), "forest");
  g.book_solve("clouds", 4, 40, 10.0, 1, false);
  g.book_solve("milkyway", 3, 40, 10.0, 1, false);
  EXPECT_EQ(g.next_key("forest", 4), "milkyway");  // solved only at another size
  EXPECT_EQ(g.next_key("forest", 3), "clouds");
}

TEST_F(GameTest, NextKeyWhenEverythingIsSolved) {
  std::uint32_t draw = 0;
  env.random = [&draw] { return draw; };
  Game& g = make();
  for (const std::string& key : Photos::all()) g.progress[key]["4"] = result(3, 10, 1.0);
  draw = 46 + 5;  // position 5
  EXPECT_EQ(g.next_key("", 4), "pines");
  EXPECT_EQ(g.next_key("pines", 4), "ridge");  // never the picture just played
  draw = 45;
  EXPECT_EQ(g.next_key("colors", 4), "forest");  // the last wraps to the first
  // One picture left unsolved is offered whatever the random draw.
  g.progress["lake"].erase("4");
  EXPECT_EQ(g.next_key("lake", 4), "colors");  // ... unless it is the one just played
  EXPECT_EQ(g.next_key("colors", 4), "lake");
}

TEST_F(GameTest, NextKeyWithTheRealRandomSourceNeverRepeats) {
  Game& g = make();
  for (const std::string& key : Photos::all()) g.progress[key]["4"] = result(3, 10, 1.0);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string key = g.next_key("forest", 4);
    EXPECT_NE(key, "forest");
    EXPECT_TRUE(Photos::has(key));
    seen.insert(key);
  }
  EXPECT_GT(seen.size(), 10u);
}

TEST_F(GameTest, DailyPictureAndSeedFollowTheDate) {
  struct Case {
    CalendarDate date;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {{2025, 1, 1}, "autumn", "20250101"},
      {{2025, 12, 24}, "butterfly", "20251224"},
      {{2026, 1, 1}, "beetle", "20260101"},
      {{2024, 2, 29}, "milkyway", "20240229"},
  };
  Game& g = make();
  for (const Case& c : cases) {
    date = c.date;
    EXPECT_EQ(g.daily_key(), c.key) << c.text;
    EXPECT_EQ(g.today(), c.text);
  }
  date = {2025, 1, 1};
  EXPECT_EQ(g.daily_seed(), 160360549834LL);
}

}  // namespace

TEST_F(GameTest, OnlyAnotherGameThanTheSavedOneWouldDropIt) {
  Game& g = make();
  struct Case {
    const char* what;
    nlohmann::json current;
    std::string key;
    int n;
    bool daily;
    bool drops;
  };
  const nlohmann::json saved = {{"key", "forest"}, {"n", 5}, {"daily", false}};
  const nlohmann::json daily = {{"key", "lake"}, {"n", 4}, {"daily", true}, {"date", g.today()}};
  nlohmann::json yesterdays = daily;
  yesterdays["date"] = "20241231";
  const Case cases[] = {
      {"nothing saved", nlohmann::json::object(), "forest", 5, false, false},
      {"the same game", saved, "forest", 5, false, false},
      {"another size", saved, "forest", 4, false, true},
      {"another picture", saved, "lake", 5, false, true},
      {"the daily of that picture", saved, "forest", 5, true, true},
      {"today's daily again", daily, "lake", 4, true, false},
      {"yesterday's daily is no game to go on", yesterdays, "lake", 4, true, true},
      {"a saved picture no longer there", {{"key", "volcano"}, {"n", 4}}, "forest", 4, false, false},
  };
  for (const Case& c : cases) {
    g.current = c.current;
    EXPECT_EQ(g.would_drop_unfinished(c.key, c.n, c.daily), c.drops) << c.what;
  }
}
