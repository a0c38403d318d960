// The game controller driven as a player drives it: input events pushed
// into the app's window and scripted frames of 1/30 s, over a null window
// and a headless GL context, with a save file in a temporary directory.
// No real time passes, and nothing is drawn: the interface is laid out each
// frame, as the frame loop does before drawing.
#include "play/main.h"
#include "board/board_view.h"
#include "board/world.h"
#include "core/random.h"
#include "focus_reading.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "hud/solved_sheet.h"
#include "play/autotest.h"
#include "play/startup.h"
#include "play/way_finder.h"
#include "rules/photos.h"
#include "rules/solver.h"

#include "files/file_io.h"
#include "platform/app.h"
#include "platform/frame_pace.h"
#include "render/camera3d.h"
#include "render/headless_gl.h"
#include "ui/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace {

using eng::InputEvent;
using eng::Key;
using Json = nlohmann::json;
using State = Main::State;
namespace fs = std::filesystem;

constexpr double FRAME = 1.0 / 30.0;
constexpr glm::ivec2 SCREEN{720, 1280};

class MainTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { gl = eng::HeadlessGl::make(SCREEN.x, SCREEN.y).release(); }

  void SetUp() override {
    if (!gl) GTEST_SKIP() << "no GL context";
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("vq-main-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    env.save_path = dir / "save.json";
    env.photos_dir = dir / "photos";
    env.locale_language = "en";
    env.os_name = "Linux";
    env.random = eng::seeded_draws(15);  // the same draws on every run
    env.today = [this] { return date; };
  }

  void TearDown() override {
    stop();
    fs::remove_all(dir);
  }

  // Starts the game as the application does; args are its command line.
  void start(std::vector<std::string> args = {}) {
    env.args = std::move(args);
    startup = std::make_unique<Startup>(Startup::Options::headless(env, SCREEN, VQ_SOURCE_DIR));
    window = startup->null_window();
    app = &startup->app();
    main = startup->main();
    app->set_draw([this](bool) {
      main->hud->settle();
      return false;
    });
    frames(FRAME);
  }

  // Quits the game as closing the window does, so the game in play is saved.
  void stop() {
    if (startup) {
      window->push(InputEvent::signal(InputEvent::Kind::CLOSE));
      app->frame(0.0);
    }
    startup.reset();
    window = nullptr;
    app = nullptr;
    main = nullptr;
  }

  void frames(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += FRAME) app->frame(FRAME);
  }
  void key(Key k, bool repeat = false) {
    window->push(InputEvent::key_event(k, true, repeat));
    window->push(InputEvent::key_event(k, false));
    app->frame(FRAME);
  }
  void press(glm::vec2 at, glm::vec2 release) {
    window->push(InputEvent::pointer(at, true));
    window->push(InputEvent::pointer(release, false));
    app->frame(FRAME);
  }

  // Where the middle of a cell's tile top is on screen, in viewport units.
  glm::vec2 screen_of(int cell) const {
    const glm::vec3 top = main->board->cell_pos(cell) + glm::vec3(0.0f, BoardView::H, 0.0f);
    const glm::vec2 vp = app->viewport_size();
    const glm::vec4 clip =
        main->world->cam->projection(vp.x / vp.y) * main->world->cam->view() * glm::vec4(top, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * vp.x, (0.5f - ndc.y * 0.5f) * vp.y};
  }

  // Plays from the menu into a game that has just become playable.
  void play_from_menu() {
    key(Key::ENTER);
    for (int i = 0; i < 200 && main->state != State::PLAYING; ++i) app->frame(FRAME);
    ASSERT_EQ(main->state, State::PLAYING);
    frames(0.5);  // the camera settles on the board
  }

  // Steps frames until ready(): the searches behind hints run on threads
  // of their own, so the frame their answer comes in differs from run to
  // run. The limit only stops a hang.
  bool frames_until(const std::function<bool()>& ready) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      app->frame(FRAME);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Asks for a hint with key and waits for it: the cell of the tile it shows.
  int hint_by(const InputEvent& ask) {
    window->push(ask);
    app->frame(FRAME);
    if (!frames_until([this] { return main->board->hinted_tile() >= 0; })) return -1;
    const std::vector<std::int32_t>& cells = main->puzzle->cells;
    return static_cast<int>(std::find(cells.begin(), cells.end(), main->board->hinted_tile()) -
                            cells.begin());
  }
  int hint() { return hint_by(InputEvent::key_event(Key::H, true)); }
  // Whether tapping cell leads one move nearer to solved on a shortest way.
  static bool on_a_shortest_way(const Puzzle& board, int cell) {
    Puzzle after = board;
    return after.slide(cell).size() == 1 && solve(after).length() == solve(board).length() - 1;
  }
  // The texts on the solved sheet.
  std::vector<std::string> sheet_texts() const {
    std::vector<std::string> texts;
    std::function<void(const eng::Control*)> read = [&](const eng::Control* c) {
      if (const auto* label = dynamic_cast<const eng::Label*>(c)) texts.push_back(label->text());
      for (const eng::Control* k : c->controls()) read(k);
    };
    if (const eng::Control* panel = main->hud->solved_sheet().panel()) read(panel);
    return texts;
  }
  bool sheet_says(const std::string& text) const {
    const std::vector<std::string> texts = sheet_texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  Json saved() const { return Json::parse(eng::read_text(env.save_path).value_or("{}"), nullptr, false); }
  void write_save(const Json& save) const { eng::replace_file(env.save_path, save.dump()); }

  // A board one move from solved: the hole left of its home cell.
  void one_from_solved() {
    Puzzle& p = *main->puzzle;
    for (int i = 0; i < p.n * p.n; ++i) p.cells[i] = i;
    p.slide(p.n * p.n - 2);
    main->board->place_all(p);
  }

  static eng::HeadlessGl* gl;
  fs::path dir;
  GameEnv env;
  CalendarDate date{2025, 1, 1};
  std::unique_ptr<Startup> startup;
  eng::NullWindow* window = nullptr;
  eng::App* app = nullptr;
  Main* main = nullptr;
};

eng::HeadlessGl* MainTest::gl = nullptr;

}  // namespace

TEST_F(MainTest, AFreshGameDropsInShufflesAndIsFirstSavedWhenPlayable) {
  start();
  EXPECT_EQ(main->state, State::MENU);
  EXPECT_EQ(main->puzzle->n, Main::DEMO_SIZE) << "the menu plays its own 3×3 board";

  key(Key::ENTER);  // Play: the first picture not yet solved at the chosen size
  EXPECT_EQ(main->state, State::INTRO);
  EXPECT_EQ(main->key, "forest");
  EXPECT_EQ(main->n, 4);
  EXPECT_TRUE(main->puzzle->is_solved()) << "the tiles drop into the whole picture first";
  EXPECT_EQ(Game::get().stats["started"], 1);

  // A 4×4 drop-in lasts 0.87 s; the shuffle comes 0.9 s after it.
  frames(1.7);
  EXPECT_TRUE(main->puzzle->is_solved());
  frames(0.2);
  EXPECT_FALSE(main->puzzle->is_solved());
  EXPECT_EQ(main->state, State::INTRO);
  EXPECT_TRUE(saved().value("current", Json::object()).empty()) << "nothing is written before play begins";
  EXPECT_EQ(main->elapsed, 0.0);

  frames(1.6);  // the scatter lands within 0.95 … 1.55 s
  ASSERT_EQ(main->state, State::PLAYING);
  const Json current = saved()["current"];
  EXPECT_EQ(current["key"], "forest");
  EXPECT_EQ(current["puzzle"]["cells"], Json(main->puzzle->cells));
  EXPECT_EQ(current["date"], "20250101");
  EXPECT_EQ(current["dist"], main->puzzle->manhattan());
  const double playing = main->elapsed;
  EXPECT_LT(playing, 0.7) << "the clock starts with play, not with the intro";
  frames(1.0);
  EXPECT_NEAR(main->elapsed, playing + 1.0, 1e-6);
}

TEST_F(MainTest, ASavedGameComesBackAfterARestart) {
  start();
  play_from_menu();
  const int hole = main->puzzle->hole();
  key(main->puzzle->cell(hole).col < 3 ? Key::LEFT : Key::RIGHT);
  ASSERT_EQ(main->puzzle->moves, 1);
  const std::vector<std::int32_t> cells = main->puzzle->cells;
  frames(2.0);
  const double played = main->elapsed;
  stop();  // the window closes

  start();
  EXPECT_EQ(main->state, State::MENU);
  key(Key::ENTER);  // Continue
  EXPECT_EQ(main->puzzle->cells, cells);
  EXPECT_EQ(main->puzzle->moves, 1);
  EXPECT_EQ(Game::get().stats["started"], 1) << "a restored game is no new start";
  // Play resumes at 0.7 of the drop-in, while the last tiles land: 0.87 s
  // on 4×4, or 0.825 s when the hole stands in the bottom-right cell and the
  // last diagonal drops nothing.
  const double intro = main->puzzle->hole() == 15 ? 0.825 : 0.87;
  frames(0.7 * intro - 2 * FRAME);
  EXPECT_EQ(main->state, State::INTRO);
  frames(2 * FRAME);
  EXPECT_EQ(main->state, State::PLAYING);
  EXPECT_NEAR(main->elapsed, played + FRAME, 3 * FRAME);
}

TEST_F(MainTest, ProgressThatCannotBeSavedIsToldOnce) {
  // A directory where the save file goes: nothing can be written there.
  fs::create_directories(env.save_path / "inside");
  start();
  const auto toasts_saying = [this](const std::string& text) {
    int found = 0;
    for (const eng::Control* c : main->hud->layers().toast->controls())
      if (const auto* label = dynamic_cast<const eng::Label*>(c); label && label->text() == text) ++found;
    return found;
  };
  play_from_menu();
  EXPECT_TRUE(Game::get().save_failing());
  EXPECT_EQ(toasts_saying("Progress can't be saved"), 1);
  // Later moves save again, and fail again, without a toast each.
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  frames(0.5);
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  frames(0.5);
  EXPECT_EQ(toasts_saying("Progress can't be saved"), 1);
}

TEST_F(MainTest, AnOwnPhotoPlaysAsAnyPictureAndOneOfLookAlikeTilesShowsItsNumbers) {
  start();
  Game& game = Game::get();
  // Most of it one even sky: alike at every size. The other, varied everywhere.
  eng::Image sky(300, 300, 3);
  sky.fill(std::array<float, 3>{0.45f, 0.65f, 0.95f});
  eng::Image varied(300, 300, 3);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x)
      varied.pixel(x, y)[0] = static_cast<std::uint8_t>(x * 255 / 300),
                      varied.pixel(x, y)[1] = static_cast<std::uint8_t>(y * 255 / 300),
                      varied.pixel(x, y)[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
  const std::string plain = *game.add_photo(sky, "Sky");
  const std::string lively = *game.add_photo(varied, "Lively");
  const auto toasts_saying = [this](const std::string& text) {
    int found = 0;
    for (const eng::Control* c : main->hud->layers().toast->controls())
      if (const auto* label = dynamic_cast<const eng::Label*>(c); label && label->text() == text) ++found;
    return found;
  };
  ASSERT_FALSE(game.numbers);
  main->start_game(lively, 3, false);
  EXPECT_FALSE(main->board->numbers);
  EXPECT_EQ(toasts_saying(game.t("photo_alike")), 0);
  main->start_game(plain, 3, false);
  EXPECT_TRUE(main->board->numbers);
  EXPECT_EQ(toasts_saying(game.t("photo_alike")), 1);
  EXPECT_FALSE(game.numbers) << "the player's setting stays theirs";
  EXPECT_TRUE(main->hud->game_bar().numbers_shown()) << "and the numbers button shows them on";
  for (int i = 0; i < 200 && main->state != State::PLAYING; ++i) app->frame(FRAME);
  ASSERT_EQ(main->state, State::PLAYING);
  // Kept as the unfinished game, and continued after a restart.
  EXPECT_EQ(saved()["current"]["key"], plain);
  // N turns the numbers the picture showed off.
  key(Key::N);
  EXPECT_FALSE(main->board->numbers);
  EXPECT_FALSE(main->hud->game_bar().numbers_shown());
  key(Key::N);
  EXPECT_TRUE(game.numbers);
  game.numbers = false;
  stop();
  start();
  EXPECT_TRUE(Game::get().has_unfinished());
  main->resume_saved();
  EXPECT_EQ(main->key, plain);
}

TEST_F(MainTest, ADamagedSavedGameStartsAFreshOne) {
  const Json good = {{"n", 3}, {"cells", {0, 1, 2, 3, 4, 5, 6, 8, 7}}, {"moves", 5}};
  struct Case {
    const char* what;
    Json puzzle;
  };
  const Case cases[] = {
      {"no board", nullptr},
      {"board of another size", {{"n", 4}, {"cells", Json::array()}, {"moves", 5}}},
      {"size out of range", {{"n", 9}, {"cells", {1, 0, 2, 3, 4, 5, 6, 7, 8}}, {"moves", 5}}},
      {"cells no permutation", {{"n", 3}, {"cells", {1, 1, 1, 3, 4, 5, 6, 7, 8}}, {"moves", 5}}},
      {"already solved", {{"n", 3}, {"cells", {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {"moves", 5}}},
      {"two tiles swapped: never solvable", {{"n", 3}, {"cells", {1, 0, 2, 3, 4, 5, 6, 7, 8}}, {"moves", 5}}},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json snapshot = {{"key", "lake"}, {"n", 3}, {"time", 30.0}};
    if (!c.puzzle.is_null()) snapshot["puzzle"] = c.puzzle;
    main->start_game("lake", 3, false, false, snapshot);
    EXPECT_TRUE(main->puzzle->is_solved()) << "a fresh board drops in whole";
    EXPECT_EQ(main->puzzle->moves, 0);
    EXPECT_EQ(main->elapsed, 0.0);
  }
  main->start_game("lake", 3, false, false, {{"key", "lake"}, {"n", 3}, {"time", 30.0}, {"puzzle", good}});
  EXPECT_EQ(main->puzzle->moves, 5) << "a sound record is restored";
  EXPECT_EQ(main->elapsed, 30.0);
}

TEST_F(MainTest, ShufflingAgainKeepsTheOldPositionUntilTheNewOneLands) {
  start();
  play_from_menu();
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  const Json before = saved()["current"];
  ASSERT_EQ(before["puzzle"]["moves"], 1);

  main->hud->reshuffle.emit();
  EXPECT_EQ(main->state, State::INTRO);
  frames(2.0);
  EXPECT_EQ(saved()["current"]["puzzle"], before["puzzle"])
      << "the old position is the saved game until the new one lands";

  // Closing now restores the old position next time.
  stop();
  start();
  key(Key::ENTER);
  EXPECT_EQ(main->puzzle->moves, 1);
  EXPECT_EQ(Json(main->puzzle->cells), before["puzzle"]["cells"]);

  main->hud->reshuffle.emit();
  frames(4.0);
  EXPECT_EQ(main->state, State::PLAYING);
  EXPECT_EQ(saved()["current"]["puzzle"]["moves"], 0);
}

TEST_F(MainTest, TheDailyPuzzleIsTheSameForEveryoneAndBelongsToItsDate) {
  start();
  Game& game = Game::get();
  const auto daily_board = [&] {
    Puzzle p(4, game.daily_seed());
    p.shuffle();
    return p.cells;
  };
  main->start_game(game.daily_key(), 4, true);
  frames(4.0);
  ASSERT_EQ(main->state, State::PLAYING);
  EXPECT_EQ(main->puzzle->cells, daily_board());
  EXPECT_EQ(game.last_size, 4);
  main->hud->reshuffle.emit();
  frames(4.0);
  EXPECT_EQ(main->puzzle->cells, daily_board()) << "shuffled again, the same start";

  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  const std::string picture = main->key;
  const std::vector<std::int32_t> yesterday = main->puzzle->cells;
  main->go_menu();

  // Continued the next day: a new daily game on the saved picture, with
  // the new day's shuffle, counted as that day's daily puzzle.
  date = {2025, 1, 2};
  main->resume_saved();
  EXPECT_TRUE(main->daily);
  EXPECT_EQ(main->key, picture);
  frames(4.0);
  EXPECT_NE(main->puzzle->cells, yesterday);
  EXPECT_EQ(main->puzzle->cells, daily_board());
  one_from_solved();
  main->tap(main->puzzle->n * main->puzzle->n - 1);
  EXPECT_TRUE(game.daily.contains("20250102"));
  EXPECT_FALSE(game.daily.contains("20250101"));
}

TEST_F(MainTest, TheSolveIsBookedAtTheSolvingTapAndLeavingKeepsIt) {
  start();
  play_from_menu();
  one_from_solved();
  main->tap(15);
  EXPECT_EQ(main->state, State::SOLVED);
  EXPECT_EQ(Game::get().stars("forest", 4), 3);
  const Json file = saved();
  EXPECT_EQ(file["progress"]["forest"]["4"]["stars"], 3) << "booked and written at once";
  EXPECT_TRUE(file["current"].empty());
  EXPECT_EQ(file["stats"]["solved"], 1);

  // Moves are refused from the solve on; back leads to the menu.
  const int moves = main->puzzle->moves;
  key(Key::LEFT);
  EXPECT_EQ(main->puzzle->moves, moves);
  frames(0.5);
  key(Key::ESCAPE);
  EXPECT_EQ(main->state, State::MENU);
  frames(4.0);
  EXPECT_FALSE(main->hud->sheet_open()) << "a celebration left behind shows no sheet";
  EXPECT_EQ(Game::get().stars("forest", 4), 3);
}

TEST_F(MainTest, TheSolvedSheetFollowsTheSolveAnimation) {
  start();
  play_from_menu();
  one_from_solved();
  main->tap(15);
  // Slide 0.165 s + 0.15, the solve animation 1.75 s, the sheet 0.5 s later.
  frames(2.4);
  EXPECT_FALSE(main->hud->sheet_open());
  frames(0.2);
  EXPECT_TRUE(main->hud->sheet_open());
  main->hud->next_picture.emit();
  EXPECT_EQ(main->key, "clouds") << "the next picture not yet solved at this size";
  EXPECT_EQ(main->state, State::INTRO);
}

// --- Hints ---

// A hint shows a tile whose move is on a shortest way from the board as it
// stands, the player's own moves since the last hint or not, and ends when
// they move; each hint shown counts, in the game and its save.
TEST_F(MainTest, AHintKnowsTheWayFromWhereverThePlayerWent) {
  start();
  play_from_menu();
  // The shortest way, however long the search takes beside these frames.
  main->way->patience = std::numeric_limits<double>::infinity();
  ASSERT_TRUE(frames_until([this] { return main->best.has_value(); }));
  EXPECT_EQ(*main->best, solve(*main->puzzle).length()) << "the shuffle's fewest moves";

  int cell = hint();
  ASSERT_GE(cell, 0);
  EXPECT_TRUE(on_a_shortest_way(*main->puzzle, cell));
  EXPECT_EQ(main->hints, 1);
  EXPECT_EQ(saved()["current"]["hints"], 1);

  // The player goes their own way: three moves, none of them the hinted one.
  Puzzle& p = *main->puzzle;
  for (int i = 0; i < 3; ++i) {
    int own = -1;
    for (const Puzzle::Coord step : {Puzzle::Coord{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (const int c = p.cell_for_dir(step); c >= 0 && c != cell && own < 0) own = c;
    const int tile = p.cells[static_cast<std::size_t>(own)];
    main->tap(own);
    EXPECT_EQ(main->board->hinted_tile(), -1) << "a move ends the hint";
    cell = std::find(p.cells.begin(), p.cells.end(), tile) - p.cells.begin();  // the way back
  }
  frames(0.5);
  cell = hint();
  ASSERT_GE(cell, 0);
  EXPECT_TRUE(on_a_shortest_way(p, cell)) << "from where the player is now";
  EXPECT_EQ(main->hints, 2);
  // Asked again while it shows, the same hint is no second one.
  EXPECT_EQ(hint(), cell);
  EXPECT_EQ(main->hints, 2);
  EXPECT_EQ(saved()["current"]["hints"], 2);
  frames(BoardView::HINT_SHOWN + 0.5);
  EXPECT_EQ(main->board->hinted_tile(), -1) << "it goes by itself after a few seconds";
}

// H, the pad's Y and the game bar's bulb (its signal) ask alike; not before
// play begins or under a dialog.
TEST_F(MainTest, HThePadsYAndTheBulbAskForAHintOnlyInPlay) {
  start();
  key(Key::ENTER);
  key(Key::H);
  EXPECT_FALSE(main->way->asking()) << "not in the intro";
  for (int i = 0; i < 200 && main->state != State::PLAYING; ++i) app->frame(FRAME);
  ASSERT_EQ(main->state, State::PLAYING);
  key(Key::ESCAPE);
  key(Key::H);
  EXPECT_FALSE(main->way->asking()) << "not under a dialog";
  key(Key::ESCAPE);
  ASSERT_GE(hint_by(InputEvent::pad_event(eng::PadButton::Y, true)), 0);
  EXPECT_EQ(main->hints, 1);
  main->tap(main->puzzle->cell_for_dir({1, 0}) >= 0 ? main->puzzle->cell_for_dir({1, 0})
                                                    : main->puzzle->cell_for_dir({-1, 0}));
  main->hud->hint.emit();
  ASSERT_TRUE(frames_until([this] { return main->board->hinted_tile() >= 0; }));
  EXPECT_EQ(main->hints, 2);
}

// Following nothing but hints from the shuffle solves the board in its
// fewest moves, and the sheet says so.
TEST_F(MainTest, FollowingOnlyHintsSolvesInTheFewestMoves) {
  start();
  play_from_menu();
  int taps = 0;
  while (main->state == State::PLAYING && taps < 100) {
    const int cell = hint();
    ASSERT_GE(cell, 0) << "after " << taps << " taps";
    main->tap(cell);
    ++taps;
    frames(0.2);
  }
  ASSERT_EQ(main->state, State::SOLVED);
  ASSERT_TRUE(main->best);
  EXPECT_EQ(main->puzzle->moves, *main->best);
  EXPECT_EQ(main->hints, taps);
  frames(3.0);
  ASSERT_TRUE(main->hud->sheet_open());
  const std::string best = Game::get().counted("moves", *main->best);
  EXPECT_TRUE(sheet_says("Best possible: " + best + " · " + Game::get().counted("hints", taps)))
      << testing::PrintToString(sheet_texts());
  EXPECT_TRUE(sheet_says("You found the shortest way!"));
}

// The sheet tells the fewest moves of 3×3 and 4×4 shuffles, with praise only
// for a solve that took no more, and never on larger boards.
TEST_F(MainTest, TheSheetsFewestMovesLine) {
  start();
  struct Case {
    int n;
    bool shown;
  };
  for (const Case c : {Case{3, true}, Case{4, true}, Case{5, false}}) {
    SCOPED_TRACE(c.n);
    main->start_game("lake", c.n, false, true);
    ASSERT_TRUE(frames_until([this] { return main->state == State::PLAYING; }));
    if (c.shown) {
      ASSERT_TRUE(frames_until([this] { return main->best.has_value(); }));
    }
    one_from_solved();
    main->tap(c.n * c.n - 1);
    frames(3.0);
    ASSERT_TRUE(main->hud->sheet_open());
    const std::vector<std::string> texts = sheet_texts();
    const bool told = std::any_of(texts.begin(), texts.end(),
                                  [](const std::string& t) { return t.starts_with("Best possible: "); });
    EXPECT_EQ(told, c.shown) << testing::PrintToString(texts);
    if (c.shown) {
      EXPECT_TRUE(sheet_says("Best possible: " + Game::get().counted("moves", *main->best)));
    }
    EXPECT_FALSE(sheet_says("You found the shortest way!")) << "one move is not the shuffle's fewest";
  }
}

// A saved game keeps its hints and the fewest moves; one saved before they
// were found keeps its start board and finds them again; an older save
// without them plays on with none.
TEST_F(MainTest, ASavedGameKeepsItsHintsAndItsFewestMoves) {
  start();
  play_from_menu();
  const Puzzle shuffled = *main->puzzle;
  ASSERT_TRUE(frames_until([this] { return main->best.has_value(); }));
  const int cell = hint();
  ASSERT_GE(cell, 0);
  main->tap(cell);  // one move along: the board now is one nearer than the shuffle
  const int best = *main->best;
  Json current = saved()["current"];
  EXPECT_EQ(current["hints"], 1);
  EXPECT_EQ(current["best"], best);
  EXPECT_FALSE(current.contains("start")) << "the start board goes once its fewest moves are known";
  stop();

  start();
  key(Key::ENTER);
  EXPECT_EQ(main->hints, 1);
  EXPECT_EQ(main->best, best);
  stop();

  struct Case {
    const char* what;
    bool with_start;
    std::optional<int> best;
  };
  for (const Case c : {Case{"saved before the fewest moves were found", true, best},
                       Case{"an older save", false, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    Json save = saved();
    Json& game = save["current"];
    game.erase("hints");
    game.erase("best");
    if (c.with_start) game["start"] = shuffled.snapshot();
    write_save(save);
    start();
    key(Key::ENTER);
    EXPECT_EQ(main->hints, 0);
    frames(1.0);
    if (c.best) {
      ASSERT_TRUE(frames_until([this] { return main->best.has_value(); }));
    }
    EXPECT_EQ(main->best, c.best) << "the shuffle's, not the board's now";
    stop();
  }
}

TEST_F(MainTest, LeavingDuringTheIntroWritesNothingButCountsTheStart) {
  start();
  key(Key::ENTER);
  frames(1.0);
  key(Key::ESCAPE);
  EXPECT_TRUE(main->hud->modal_open()) << "back during the intro pauses";
  main->hud->to_menu.emit();
  EXPECT_EQ(main->state, State::MENU);
  frames(4.0);
  EXPECT_EQ(main->state, State::MENU) << "the abandoned game's steps do nothing";
  EXPECT_TRUE(saved().value("current", Json::object()).empty());
  EXPECT_EQ(Game::get().stats["started"], 1) << "counted at the start, written with the next save";
}

TEST_F(MainTest, OnlyTheAttractLoopLeftToItselfIsWatchedAtTheSlowerPace) {
  start();
  app->set_software_gl(true);
  frames(2.0);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::AMBIENT_FPS) << "the menu's board plays by itself";
  main->hud->show_settings();
  frames(2.0);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::SOFTWARE_GL_FPS) << "a dialog is used, not watched";
  main->hud->close_modal();
  frames(2.0);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::AMBIENT_FPS);
  play_from_menu();
  frames(2.0);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::SOFTWARE_GL_FPS) << "a game keeps the full pace";
}

TEST_F(MainTest, KeysMoveOneTileAPressAndDialogsTakeThemAway) {
  start();
  play_from_menu();
  Puzzle& p = *main->puzzle;
  const Key toward = p.cell(p.hole()).col < 3 ? Key::LEFT : Key::RIGHT;
  key(toward);
  EXPECT_EQ(p.moves, 1);
  key(toward, true);
  EXPECT_EQ(p.moves, 1) << "a held key's repeats are ignored";

  // An arrow with no tile behind the hole does nothing.
  const Key away =
      p.cell(p.hole()).col == 0 ? Key::RIGHT : (p.cell(p.hole()).col == 3 ? Key::LEFT : Key::UNKNOWN);
  if (away != Key::UNKNOWN) {
    key(away);
    EXPECT_EQ(p.moves, 1);
  }

  key(Key::N);
  EXPECT_TRUE(Game::get().numbers);
  window->push(InputEvent::key_event(Key::SPACE, true));
  app->frame(FRAME);

  key(Key::ESCAPE);
  ASSERT_TRUE(main->hud->modal_open());
  const double paused_at = main->elapsed;
  for (Key k : {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::N}) key(k);
  frames(1.0);
  EXPECT_EQ(main->elapsed, paused_at) << "a dialog stops the clock";
  EXPECT_EQ(p.moves, 1);
  EXPECT_TRUE(Game::get().numbers);
  key(Key::ESCAPE);
  EXPECT_FALSE(main->hud->modal_open());
  frames(0.5);
  EXPECT_GT(main->elapsed, paused_at);
}

TEST_F(MainTest, TapsSwipesAndTheTapRadius) {
  start();
  play_from_menu();
  Puzzle& p = *main->puzzle;
  // An arrangement that every case knows, the hole in the corner, and that
  // no slide can solve (two tiles of the top row swapped).
  for (int i = 0; i < 16; ++i) p.cells[i] = i;
  std::swap(p.cells[0], p.cells[1]);
  main->board->place_all(p);

  // A tap on a tile next to the hole slides it; one outside the hole's row
  // and column wobbles; one on the hole does nothing.
  press(screen_of(14), screen_of(14) + glm::vec2(10, 0));
  EXPECT_EQ(p.hole(), 14);
  press(screen_of(0), screen_of(0));
  EXPECT_EQ(p.moves, 1);
  press(screen_of(14), screen_of(14));
  EXPECT_EQ(p.moves, 1);

  // The cell under the press wins over the one under the release.
  press(screen_of(12), screen_of(12) + glm::vec2(27.9f, 0));
  EXPECT_EQ(p.hole(), 12) << "a run of two slides at once";
  EXPECT_EQ(p.moves, 3);

  // A swipe that starts in line with the hole but points away from it, with
  // no tile on the far side of the hole, does nothing.
  press(screen_of(15), screen_of(15) + glm::vec2(120, 0));
  EXPECT_EQ(p.moves, 3);
  // A drag of exactly 28 units is a swipe; starting on a tile in line with
  // the hole and pointing at it, it moves the whole run.
  press(screen_of(15), screen_of(15) + glm::vec2(-28, 0));
  EXPECT_EQ(p.hole(), 15);
  EXPECT_EQ(p.moves, 6);
  // Not in line with the hole: only the tile beside the hole moves, the
  // way of the swipe.
  press(screen_of(0), screen_of(0) + glm::vec2(-120, 0));
  EXPECT_EQ(p.moves, 6);
  press(screen_of(0), screen_of(0) + glm::vec2(120, 0));
  EXPECT_EQ(p.hole(), 14);
  EXPECT_EQ(p.moves, 7);
  // A press on the tray's margin, released within the radius over a tile,
  // taps the tile under the release.
  const glm::vec2 margin = screen_of(12) - glm::vec2(0.57f * glm::distance(screen_of(12), screen_of(13)), 0);
  ASSERT_EQ(main->board->cell_at(*main->world->pick(margin, BoardView::H)), -1);
  press(margin, margin + glm::vec2(20, 0));
  EXPECT_EQ(p.hole(), 12);
}

TEST_F(MainTest, TheFirstGameHintGoesAtTheSixthTileMoved) {
  start();
  play_from_menu();
  Puzzle& p = *main->puzzle;
  for (int i = 0; i < 16; ++i) p.cells[i] = i;
  p.slide(12);
  p.slide(0);  // the hole in the top-left corner, far from home
  p.moves = 0;
  main->board->place_all(p);
  Game& game = Game::get();
  ASSERT_FALSE(game.seen_tutorial);
  main->tap(3);  // three tiles move
  EXPECT_FALSE(game.seen_tutorial);
  main->tap(15);
  EXPECT_TRUE(game.seen_tutorial) << "six tiles in two taps";
  EXPECT_EQ(main->state, State::PLAYING);
}

TEST_F(MainTest, GoingAwayPausesAndSavesButScriptedRunsPlayOn) {
  start();
  play_from_menu();
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  Game::get().current = Json::object();
  window->push(InputEvent::signal(InputEvent::Kind::INACTIVE));
  app->frame(FRAME);
  EXPECT_TRUE(main->hud->modal_open());
  EXPECT_EQ(saved()["current"]["puzzle"]["moves"], 1);
  const double at = main->elapsed;
  frames(5.0);
  EXPECT_EQ(main->elapsed, at);

  // A stall (a suspended laptop) moves play on by a quarter of a second.
  key(Key::ESCAPE);
  app->frame(3600.0);
  EXPECT_NEAR(main->elapsed, at + FRAME + eng::App::MAX_STEP, 1e-6);
}

TEST_F(MainTest, ThePointerLeansTheBoardOnlyWithoutATouchScreen) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "a touch screen" : "a mouse");
    start();
    window->set_touch_screen(touch);
    play_from_menu();
    window->push(InputEvent::motion({700, 700}, touch));
    frames(4.0);
    EXPECT_EQ(main->board->tilt() != glm::vec2(0.0f), !touch);
    stop();
  }
}

TEST_F(MainTest, SentToTheBackgroundItPausesSavesAndFallsSilentUntilItIsBack) {
  start();
  play_from_menu();
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  Game::get().current = Json::object();
  window->push(InputEvent::signal(InputEvent::Kind::PAUSED));
  app->frame(FRAME);
  EXPECT_TRUE(main->hud->modal_open());
  EXPECT_EQ(saved()["current"]["puzzle"]["moves"], 1);
  EXPECT_TRUE(startup->audio().suspended());
  window->push(InputEvent::signal(InputEvent::Kind::RESUMED));
  app->frame(FRAME);
  EXPECT_FALSE(startup->audio().suspended());
  EXPECT_TRUE(main->hud->modal_open()) << "play goes on when the player says so";
}

TEST_F(MainTest, BackIsTakenWhereItDoesSomethingAndInTheMenuOnlyOnAndroid) {
  const auto back = [this] {
    window->push(InputEvent::signal(InputEvent::Kind::BACK));
    frames(0.5);
  };
  start();
  EXPECT_FALSE(app->takes_back()) << "the menu: a browser's back leaves the page";
  main->hud->show_settings();
  EXPECT_TRUE(app->takes_back());
  back();
  EXPECT_FALSE(main->hud->modal_open());
  EXPECT_FALSE(app->takes_back());
  play_from_menu();
  EXPECT_TRUE(app->takes_back());
  back();
  EXPECT_TRUE(main->hud->modal_open()) << "back pauses the game";
  back();
  EXPECT_FALSE(main->hud->modal_open()) << "and again resumes it";
  EXPECT_EQ(main->state, State::PLAYING);
  stop();

  env.os_name = "Android";
  start();
  EXPECT_TRUE(app->takes_back()) << "it quits";
  back();
  EXPECT_TRUE(app->quitting());
}

TEST_F(MainTest, PlayTimeReachesTheSaveFileEveryTenSecondsWithoutAMove) {
  start();
  play_from_menu();
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  const double at_move = saved()["current"]["time"];
  EXPECT_NEAR(at_move, main->elapsed, FRAME + 1e-9) << "the move's frame is played after it";
  frames(Main::TIME_SAVED_EVERY - 1.0);
  EXPECT_EQ(saved()["current"]["time"], at_move) << "not a write a frame";
  frames(1.0 + 2 * FRAME);
  const double later = saved()["current"]["time"];
  EXPECT_GE(later, at_move + Main::TIME_SAVED_EVERY - 1e-9);
  EXPECT_NEAR(later, main->elapsed, 2 * FRAME);
  // A kill now loses less than the interval: the file has the board too.
  EXPECT_EQ(saved()["current"]["puzzle"]["moves"], 1);
}

TEST_F(MainTest, ClosingTheWindowKeepsThePlayTimeSinceTheLastMoveAndTheWindowsPlace) {
  start();
  window->set_position({40, 60});
  window->set_size({600, 900});
  play_from_menu();
  key(main->puzzle->cell(main->puzzle->hole()).col < 3 ? Key::LEFT : Key::RIGHT);
  frames(4.0);
  const double played = main->elapsed;
  // The one request every way of closing comes as (the close button, a
  // signal, the window destroyed from outside).
  window->push(InputEvent::signal(InputEvent::Kind::CLOSE));
  EXPECT_FALSE(app->frame(FRAME));
  const Json file = saved();
  EXPECT_NEAR(file["current"]["time"].get<double>(), played, 1e-9);
  EXPECT_EQ(file["window"], (Json{{"x", 40}, {"y", 60}, {"w", 600}, {"h", 900}, {"fullscreen", false}}));
  startup.reset();

  // Closed from the menu, the place is kept all the same.
  fs::remove(env.save_path);
  start();
  window->set_fullscreen(true);
  stop();
  EXPECT_EQ(saved()["window"]["fullscreen"], true);
  EXPECT_TRUE(saved()["current"].empty());
}

TEST_F(MainTest, TheAttractLoopShowsAnotherPictureEachTimeAndFreezesUnderADialog) {
  start();
  std::vector<std::string> shown{main->board->key};
  for (int i = 0; i < 60 * 30 && shown.size() < 4; ++i) {
    app->frame(FRAME);
    if (main->board->key != shown.back()) shown.push_back(main->board->key);
  }
  ASSERT_GE(shown.size(), 3u) << "a picture lasts about fifteen seconds";
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);

  // Frozen mid-loop while the settings are open, and on again after.
  frames(3.0);
  main->hud->show_settings();
  const std::vector<std::int32_t> cells = main->puzzle->cells;
  const std::string picture = main->board->key;
  frames(20.0);
  EXPECT_EQ(main->puzzle->cells, cells);
  EXPECT_EQ(main->board->key, picture);
  main->hud->close_modal();
  frames(20.0);
  EXPECT_NE(main->board->key, picture);
}

TEST_F(MainTest, ScriptedRunsHandOverToTheHarness) {
  start({"--card"});
  EXPECT_EQ(main->state, State::MENU);
  EXPECT_NE(main->find("autotest"), nullptr);
  EXPECT_FALSE(main->hud->screen == "menu" && main->hud->layers().menu->child_count() > 0)
      << "no menu is shown";
}

namespace {

// The self-test as the game runs it, writing into the test's own directory.
// Nothing is drawn: a shot writes whatever image the renderer holds, which
// is enough here, since these cases read the log and the exit code.
class SelfTestRun : public MainTest {
 protected:
  // Game seconds that a whole self-test stays well within.
  static constexpr double LIMIT = 120.0;

  // Runs the self-test in a game of its own from an empty directory: first
  // in_the_way may put something where the run writes; meddle is called
  // before every frame and may change the game under the harness. Returns
  // when the run has quit, or after LIMIT.
  void run_self_test(void (*in_the_way)(const fs::path& renders), const std::function<void()>& meddle) {
    stop();
    fs::remove_all(dir);  // no save file or log of an earlier case
    fs::create_directories(dir);
    if (in_the_way) in_the_way(renders());
    start();
    app->set_draw([this](bool) {
      main->hud->settle();
      startup->stage().drawn();
      return false;
    });
    harness = main->emplace_child<Autotest>(*main, startup->stage(), renders());
    for (double t = 0.0; t < LIMIT && !app->quitting(); t += FRAME) {
      if (meddle) meddle();
      app->frame(FRAME);
    }
  }

  fs::path renders() const { return dir / "renders"; }

  // The lines of the log that begin with form, each without it; every line
  // of the log must have one of the three forms.
  std::vector<std::string> log_lines(const std::string& form) const {
    std::istringstream log(eng::read_text(renders() / "autotest.log").value_or(""));
    std::vector<std::string> found;
    for (std::string line; std::getline(log, line);) {
      const std::string head = line.substr(0, 5);
      EXPECT_TRUE(head == "ok   " || head == "FAIL " || head == "shot ") << line;
      if (head == form) found.push_back(line.substr(5));
    }
    return found;
  }

  Autotest* harness = nullptr;
};

// A solved 4×4 board whose hole has walked steps cells, never back: left
// along the bottom row, up, then right along the row above.
std::vector<int> walked_from_solved(int steps) {
  Puzzle p(4);
  const int path[] = {14, 13, 12, 8, 9, 10, 11};
  for (int i = 0; i < steps; ++i) p.slide(path[i]);
  return p.cells;
}

}  // namespace

TEST_F(SelfTestRun, FinishingTapsStopAfterSixAndAnUnsolvedBoardFails) {
  struct Case {
    const char* what;
    int walk;             // the board as the hole walks from solved (0: as near_solved left it)
    bool dialog;          // a dialog open over the board refuses every tap
    const char* failure;  // the first FAIL line, or none
  };
  const Case cases[] = {
      {"six moves from solved: the taps finish it", 6, false, nullptr},
      {"seven moves from solved: one tap too many", 7, false,
       "board still unsolved after 6 finishing taps (43 moves)"},
      {"a dialog refuses every tap", 0, true, "board still unsolved after 6 finishing taps (37 moves)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool met = false;
    run_self_test(nullptr, [&] {
      // near_solved has just set its 37 moves; the finishing taps begin 0.3 s later.
      if (met || main->state != State::PLAYING || main->puzzle->moves != 37) return;
      met = true;
      if (c.walk > 0) harness->set_cells(walked_from_solved(c.walk));
      if (c.dialog) main->hud->show_pause();
    });
    EXPECT_TRUE(met) << "the script no longer sets near_solved's 37 moves";
    EXPECT_TRUE(app->quitting()) << "the run ends";
    const std::vector<std::string> failures = log_lines("FAIL ");
    EXPECT_EQ(failures.empty() ? "" : failures.front(), c.failure ? c.failure : "");
    EXPECT_EQ(app->exit_code(), c.failure ? 1 : 0);
    EXPECT_EQ(log_lines("shot ").size(), 19u) << "the run goes on to its last screenshot";
  }
}

TEST_F(SelfTestRun, AScreenshotThatCannotBeWrittenIsAFailedCheck) {
  struct Case {
    const char* what;
    void (*in_the_way)(const fs::path& renders);
    std::size_t written;
    const char* first_unwritten;  // in renders/game/
  };
  const Case cases[] = {
      {"a directory where one shot goes",
       [](const fs::path& renders) { fs::create_directories(renders / "game" / "04_shuffled.png"); }, 18,
       "04_shuffled.png"},
      {"a file where the screenshots' directory goes",
       [](const fs::path& renders) {
         fs::create_directories(renders);
         std::ofstream(renders / "game") << "in the way";
       },
       0, "01_menu.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_self_test(c.in_the_way, {});
    EXPECT_TRUE(app->quitting());
    EXPECT_EQ(app->exit_code(), 1);
    EXPECT_EQ(log_lines("shot ").size(), c.written);
    const std::vector<std::string> failures = log_lines("FAIL ");
    EXPECT_EQ(failures.size(), 19 - c.written) << "every other check passes";
    EXPECT_EQ(failures.empty() ? "" : failures.front(),
              "shot " + (renders() / "game" / c.first_unwritten).string() + " could not be written");
  }
}

namespace {

// The controls a player steers the whole game with, by one device.
struct Controls {
  const char* device;
  InputEvent up, down, left, right, press, back, pause;
};

const Controls KEYBOARD{"keyboard",
                        InputEvent::key_event(Key::UP, true),
                        InputEvent::key_event(Key::DOWN, true),
                        InputEvent::key_event(Key::LEFT, true),
                        InputEvent::key_event(Key::RIGHT, true),
                        InputEvent::key_event(Key::ENTER, true),
                        InputEvent::key_event(Key::ESCAPE, true),
                        InputEvent::key_event(Key::ESCAPE, true)};
const Controls GAMEPAD{"gamepad",
                       InputEvent::pad_event(eng::PadButton::DPAD_UP, true),
                       InputEvent::pad_event(eng::PadButton::DPAD_DOWN, true),
                       InputEvent::pad_event(eng::PadButton::DPAD_LEFT, true),
                       InputEvent::pad_event(eng::PadButton::DPAD_RIGHT, true),
                       InputEvent::pad_event(eng::PadButton::A, true),
                       InputEvent::pad_event(eng::PadButton::B, true),
                       InputEvent::pad_event(eng::PadButton::START, true)};

void PrintTo(const Controls& c, std::ostream* out) {
  *out << c.device;
}

class Journey : public MainTest, public testing::WithParamInterface<Controls> {
 protected:
  // One press and its release, then a frame, as the window sends them.
  void send(InputEvent e) {
    window->push(e);
    e.pressed = false;
    window->push(e);
    app->frame(FRAME);
  }
  std::string focused() const { return focus_test::reading_of(main->hud->ui().focus().focused()); }
  // Sends each control in turn, the focus read after each.
  void steer(std::initializer_list<std::pair<InputEvent, std::string>> steps) {
    for (const auto& [control, to] : steps) {
      send(control);
      EXPECT_EQ(focused(), to) << GetParam().device;
    }
  }
  std::string t(const char* k) const { return Game::get().t(k); }
};

}  // namespace

// Menu → settings → numbers on → close → gallery → a picture → play →
// pause → menu, by one device and nothing else.
TEST_P(Journey, TheWholeGameByOneDevice) {
  const Controls& c = GetParam();
  start();
  frames(1.0);
  steer({{c.down, t("play")},  // the first press only shows where the focus is
         {c.down, t("gallery")},
         {c.down, Game::size_label(3)},
         {c.down, "icon stats"},
         {c.right, "icon gear"}});
  send(c.press);
  ASSERT_TRUE(main->hud->modal_open());
  steer({{c.down, "slider"}, {c.down, t("off")}});
  send(c.press);
  EXPECT_TRUE(Game::get().numbers);
  EXPECT_EQ(focused(), t("on"));
  send(c.back);
  EXPECT_FALSE(main->hud->modal_open());
  EXPECT_EQ(focused(), "icon gear") << "back where the settings were opened";

  steer({{c.left, "icon stats"}, {c.up, Game::size_label(4)}, {c.up, t("gallery")}});
  send(c.press);
  ASSERT_TRUE(main->hud->modal_open());
  // Down past the rows of album tabs (the own photos' alone in the last,
  // none of them yet) and the size chips to a picture of the first row.
  steer(
      {{c.down, Game::get().t("album_animals") + "  0/" + std::to_string(Photos::in_album("animals").size())},
       {c.down, Game::get().t("album_mine") + "  0/0"},
       {c.down, Game::size_label(4)},
       {c.down, Photos::title(Photos::in_album("nature")[1])}});
  const std::string picture = focused();
  send(c.press);
  EXPECT_FALSE(main->hud->modal_open());
  EXPECT_EQ(Photos::title(main->key), picture);
  EXPECT_EQ(main->n, 4);
  for (int i = 0; i < 200 && main->state != State::PLAYING; ++i) app->frame(FRAME);
  ASSERT_EQ(main->state, State::PLAYING);

  // In play the directions move tiles again.
  const Puzzle& p = *main->puzzle;
  send(p.cell(p.hole()).col < 3 ? c.left : c.right);
  EXPECT_EQ(p.moves, 1);
  send(c.pause);
  ASSERT_TRUE(main->hud->modal_open());
  EXPECT_EQ(focused(), t("resume"));
  send(c.back);
  EXPECT_FALSE(main->hud->modal_open()) << "back resumes";
  send(c.pause);
  steer({{c.down, t("gallery")}, {c.down, t("new_shuffle")}, {c.down, t("settings")}, {c.down, t("menu")}});
  send(c.press);
  EXPECT_EQ(main->state, State::MENU);
  EXPECT_EQ(focused(), t("continue") + " " + Game::size_label(main->n) + " · " + picture)
      << "the game left is saved";
  EXPECT_TRUE(saved()["numbers"]);
}

INSTANTIATE_TEST_SUITE_P(Devices, Journey, testing::Values(KEYBOARD, GAMEPAD),
                         [](const auto& param) { return std::string(param.param.device); });
