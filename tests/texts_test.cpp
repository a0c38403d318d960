// The interface texts and the formatting of sizes and durations.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rules/photos.h"

namespace {

// The language code is compared as it stands: "ru" alone gives Russian, while an empty code, "de",
// "RU" and "ru_RU" all come out in English.
TEST_F(GameTest, TextsFollowTheLanguage) {
  Game& g = make();
  const std::pair<const char*, const char*> cases[] = {
      {"ru", "Играть"}, {"en", "Play"}, {"", "Play"}, {"de", "Play"}, {"RU", "Play"}, {"ru_RU", "Play"},
  };
  for (const auto& [lang, want] : cases) {
    g.lang = lang;
    EXPECT_EQ(g.t("play"), want) << lang;
  }
  // A key that is not in the table comes back as itself in either language, so a missing text
  // shows up as its key instead of a blank.
  EXPECT_EQ(g.t("no_such_key"), "no_such_key");
  g.lang = "ru";
  EXPECT_EQ(g.t("no_such_key"), "no_such_key");
  EXPECT_EQ(g.t("half"), "Половина пути!");
  EXPECT_EQ(g.t("restart_q"), "Перемешать картинку заново?\nТекущий прогресс пропадёт.");
}

TEST_F(GameTest, EveryKeyTheInterfaceComposesIsInTheTable) {
  Game& g = make();
  std::vector<std::string> keys = {"resume",    "gallery",       "new_shuffle",    "settings",
                                   "menu",      "pictures",      "stars_total",    "started",
                                   "solved_n",  "moves_total",   "playtime",       "moves",
                                   "time",      "credits",       "photos_credit",  "daily_done",
                                   "stars_par", "best_possible", "shortest_found", "hint_wait"};
  // These keys are put together from a prefix and a size or album. Taking them from the game's own
  // arrays means that a new size or album without its text fails here.
  for (int n : Game::SIZES) keys.push_back("size_name_" + std::to_string(n));
  for (std::string_view album : Photos::ALBUMS) keys.push_back("album_" + std::string(album));
  for (const std::string& key : keys) {
    // An ASSERT, so that the test ends at a missing key before at() looks it up.
    ASSERT_TRUE(Game::STR().contains(key)) << key;
    const Game::Text& text = Game::STR().at(key);
    EXPECT_FALSE(text.en.empty()) << key;
    EXPECT_FALSE(text.ru.empty()) << key;
    // Equal texts count as an untranslated entry. A key that must read the same in both languages
    // cannot join this list; even the credits differ, by "Made by".
    EXPECT_NE(text.en, text.ru) << key;
  }
  g.lang = "en";
  EXPECT_EQ(g.t("album_bloom"), "Flowers & Cozy");
  EXPECT_EQ(g.t("credits"), "Made by Brenvik · SDL2 & OpenGL");
  g.lang = "ru";
  EXPECT_EQ(g.t("credits"), "Brenvik · SDL2 & OpenGL");
  EXPECT_EQ(g.t("size_name_6"), "Эксперт");
}

TEST(Texts, SizeLabelUsesTheMultiplicationSign) {
  EXPECT_EQ(Game::size_label(3), "3\u00d73");
  EXPECT_EQ(Game::size_label(6), "6×6");
}

TEST(Texts, FormatTime) {
  // Fractions of a second are dropped, not rounded: 59.99 stays 0:59. Hours appear from 3600 s on,
  // with the minutes then padded to two digits, and do not roll over into days: 90000 / 3600 = 25.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0:00"},
      {59.99, "0:59"},
      {61.0, "1:01"},
      {3599.9, "59:59"},
      {3600.0, "1:00:00"},
      {3661.0, "1:01:01"},
      {90000.0, "25:00:00"},
      // No clock reading for what is no duration.
      {-5.0, "0:00"},
      {std::nan(""), "0:00"},
  };
  for (const auto& [seconds, want] : cases) EXPECT_EQ(Game::format_time(seconds), want) << seconds;
}

}  // namespace

TEST_F(GameTest, CountedWordsTakeTheFormTheirNumberAsks) {
  struct Case {
    const char* stem;
    const char* lang;
    int count;
    const char* text;
  };
  // In Russian the last digit picks the form (1, then 2 to 4, then the rest), but 11 to 14 take
  // the last form whatever they end in: 21 is "ход", 11 and 111 are "ходов". In English 1 alone is
  // singular, so 21 stays "moves".
  const Case cases[] = {
      {"moves", "en", 1, "1 move"},        {"moves", "en", 2, "2 moves"},
      {"moves", "en", 11, "11 moves"},     {"moves", "en", 21, "21 moves"},
      {"moves", "ru", 1, "1 ход"},         {"moves", "ru", 2, "2 хода"},
      {"moves", "ru", 4, "4 хода"},        {"moves", "ru", 5, "5 ходов"},
      {"moves", "ru", 11, "11 ходов"},     {"moves", "ru", 12, "12 ходов"},
      {"moves", "ru", 14, "14 ходов"},     {"moves", "ru", 21, "21 ход"},
      {"moves", "ru", 22, "22 хода"},      {"moves", "ru", 111, "111 ходов"},
      {"moves", "ru", 101, "101 ход"},     {"moves", "ru", 0, "0 ходов"},
      {"hints", "en", 1, "1 hint"},        {"hints", "en", 2, "2 hints"},
      {"hints", "ru", 1, "1 подсказка"},   {"hints", "ru", 2, "2 подсказки"},
      {"hints", "ru", 5, "5 подсказок"},   {"hints", "ru", 21, "21 подсказка"},
      {"hints", "ru", 12, "12 подсказок"},
  };
  Game& g = make();
  for (const Case& c : cases) {
    g.lang = c.lang;
    EXPECT_EQ(g.counted(c.stem, c.count), c.text) << c.lang << " " << c.count;
  }
}

TEST_F(GameTest, TheDailyShareLineTellsTheDayTheSizeAndTheResult) {
  date = {2026, 12, 30};
  Game& g = make();
  EXPECT_EQ(g.daily_share_text(4, 44, 72.9, 3),
            "Varlo Quendra 15 · 2026-12-30 · 4×4 · 44 moves · 1:12 · ★★★");
  g.lang = "ru";
  // 3725 s is 1 h 2 min 5 s. One star earned leaves two hollow ones, and 23 takes the form for 3;
  // the date and size read as in English.
  EXPECT_EQ(g.daily_share_text(4, 23, 3725.0, 1),
            "Варло Квендра 15 · 2026-12-30 · 4×4 · 23 хода · 1:02:05 · ★☆☆");
}
