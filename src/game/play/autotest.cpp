/*
 * Drives the game through a scripted run, checks its state, writes pictures and ends the program
 * with a result code. A command-line flag picks one script, which queues steps (calls, waits,
 * shots, finishing taps) instead of acting at once; only the unit tests run while the queue is
 * being built. run() then works through the queue, returning at each wait or shot and being called
 * again by the scene's timer. Checks and shots add to one log and one error count, and finish()
 * writes the log and quits when the queue is empty.
 */
#include "play/autotest.h"

#include "board/board_view.h"
#include "board/world.h"
#include "hud/hud.h"
#include "play/main.h"
#include "rules/game.h"
#include "rules/photos.h"
#include "rules/puzzle.h"

#include "core/scene.h"
#include "files/file_io.h"
#include "files/paths.h"
#include "platform/app.h"
#include "render/renderer.h"
#include "ui/control.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

using Coord = Puzzle::Coord;
using State = Main::State;

// Whether files can be made in dir (made first if missing).
bool writable_dir(const fs::path& dir) {
  // Making the directory proves little, as an existing read-only one may pass, so an empty probe
  // file is written too. A failure to remove it is ignored and does not change the answer.
  if (!eng::make_dirs(dir)) return false;
  const fs::path probe = dir / ".write-test";
  if (!eng::replace_file(probe, "")) return false;
  std::error_code error;
  fs::remove(probe, error);
  return true;
}

// renders/ lies in the data directory, which is read-only once the game is
// installed; then the per-user directory takes the files.
fs::path default_renders(const fs::path& user_dir) {
  const fs::path renders = eng::data_dir() / "renders";
  // Both subdirectories must take files, or the whole run moves to the per-user directory. The
  // test also creates them as a side effect.
  if (writable_dir(renders / "game") && writable_dir(renders / "store")) return renders;
  const fs::path user = user_dir / "renders";
  std::fprintf(stderr, "varlo-quendra-15: %s is not writable; the run writes to %s\n", renders.c_str(),
               user.c_str());
  return user;
}

// Each finishing tap undoes one step of near_solved, which takes at most
// six; the next one comes when the slide is over.
constexpr int FINISH_TAPS = 6;
constexpr double FINISH_PAUSE = 0.35;

// Showcase records for the store pictures, all at size 4.
const Game::Json STORE_PROGRESS = {
    {"forest", {{"4", {{"stars", 3}, {"moves", 120}, {"time", 140.0}}}}},
    {"clouds", {{"4", {{"stars", 2}, {"moves", 300}, {"time", 400.0}}}}},
    {"lorikeet", {{"4", {{"stars", 3}, {"moves", 150}, {"time", 200.0}}}}},
    {"dogs", {{"4", {{"stars", 1}, {"moves", 700}, {"time", 900.0}}}}},
    {"impala", {{"4", {{"stars", 3}, {"moves", 90}, {"time", 120.0}}}}},
};

}  // namespace

Autotest::Autotest(Main& owner, Stage& stage, fs::path renders)
    : eng::Node("autotest"), main(owner), _stage(stage), _renders(std::move(renders)) {}

// An empty _renders means that the caller left the choice open, and it is settled here. The first
// matching flag wins, in the order of the tests below; with none, the unit tests and the full
// self-test run.
void Autotest::on_enter() {
  if (_renders.empty()) _renders = default_renders(_stage.app.device().user_dir);
  eng::make_dirs(_renders / "game");
  eng::make_dirs(_renders / "store");
  // Main finishes its own set-up in this frame; the run starts after it.
  Game& game = Game::get();
  if (game.flag("icon")) {
    icon();
  } else if (game.flag("card")) {
    card();
  } else if (game.flag("store")) {
    store();
  } else if (game.flag("trailer")) {
    trailer();
  } else if (game.flag("menushot")) {
    menu_shot();
  } else {
    unit_tests();
    self_test();
  }
  // The callback may come after this node is gone, so it holds the node's life token and does
  // nothing once that has expired. The other delayed callbacks here do the same.
  scene()->defer([this, alive = life()] {
    if (!alive.expired()) run();
  });
}

// --- Building blocks ---

void Autotest::log_line(const std::string& line) {
  _log.push_back(line);
}

// A failed check is logged and counted but does not stop the run, so one run reports every failure
// it meets. The count decides the exit code in finish().
void Autotest::check(bool ok, const std::string& text) {
  log_line((ok ? "ok   " : "FAIL ") + text);
  if (!ok) ++_errors;
}

// Only queues fn. It runs when run() reaches it, after the function that queued it has returned,
// so it must not capture that function's locals by reference.
void Autotest::call(std::function<void()> fn) {
  _steps.push_back({Step::Kind::call, std::move(fn)});
}

void Autotest::wait(double seconds) {
  _steps.push_back({Step::Kind::wait, nullptr, seconds});
}

void Autotest::shot(const std::string& name, const std::string& dir) {
  // dir may end in a file-name prefix ("store/en_"), so the two are joined as text.
  _steps.push_back({Step::Kind::shot, nullptr, 0.0, fs::path(dir + name + ".png")});
}

// One step stands for the whole solve, since the number of taps depends on the board at the time
// the step runs.
void Autotest::finish_solve() {
  _steps.push_back({Step::Kind::finish_solve});
}

// cell is asked just before each tap, because the hole has moved since the last one; pause is
// asked at once, while the steps are queued.
void Autotest::taps(int count, const std::function<int(int)>& cell, const std::function<double(int)>& pause) {
  for (int i = 0; i < count; ++i) {
    call([this, cell, i] { main.tap(cell(i)); });
    wait(pause(i));
  }
}

void Autotest::run() {
  while (!_steps.empty()) {
    // The step leaves the queue before it runs, because a step may add others at either end.
    Step step = std::move(_steps.front());
    _steps.pop_front();
    switch (step.kind) {
      case Step::Kind::call:
        step.fn();
        break;
      case Step::Kind::wait:
        // Returning here is what makes the game go on: frames are drawn and animations move until
        // the timer calls run() again.
        scene()->after(step.seconds, [this, alive = life()] {
          if (!alive.expired()) run();
        });
        return;
      case Step::Kind::shot:
        take_shot(step.path);
        return;
      case Step::Kind::finish_solve:
        finish_solve_step(step.taps);
        break;
    }
  }
  finish();
}

// Makes one finishing tap and queues itself again until the board is solved. After near_solved(2)
// on a 4x4 board the hole is at cell 10 and tile 10 at cell 14; tapping 14 moves the hole there,
// and tapping 15 then brings tile 14 home.
void Autotest::finish_solve_step(int taps) {
  const Puzzle& p = *main.puzzle;
  // Tested before the tap limit, so a board solved by the sixth tap still passes.
  if (p.is_solved()) return;
  // The neighbour whose tile belongs where the hole is.
  const int hole = p.hole();
  int target = -1;
  for (const Coord d : {Coord{1, 0}, Coord{0, 1}, Coord{-1, 0}, Coord{0, -1}}) {
    // cell_for_dir gives a negative cell where the board ends. Tile numbers are unique, so no more
    // than one neighbour can match.
    const int c = p.cell_for_dir(d);
    if (c >= 0 && p.cells[c] == hole) target = c;
  }
  // A refused tap leaves the board as it was; the moves tell it apart from
  // a board too far from solved.
  if (target < 0 || taps == FINISH_TAPS) {
    check(false, Game::fill("board still unsolved after %d finishing taps (%d moves)", taps, p.moves));
    return;
  }
  // The tap goes through Main, as the rest of the run's taps do, so that Main notices the solve
  // and moves on to its solved state.
  main.tap(target);
  // Pushed in reverse: the pause, put in front last, runs first, then the next tap, and only then
  // the script's remaining steps.
  _steps.push_front({Step::Kind::finish_solve, nullptr, 0.0, {}, taps + 1});
  _steps.push_front({Step::Kind::wait, nullptr, FINISH_PAUSE});
}

void Autotest::take_shot(const fs::path& path) {
  // The picture is read once the frame is drawn. Until then no other step runs, so the shot shows
  // the state the previous steps left.
  _stage.after_draw([this, path, alive = life()] {
    if (alive.expired()) return;
    const fs::path file = _renders / path;
    // The log names shots inside the data directory as the game sees them.
    const fs::path shown = _renders == eng::data_dir() / "renders" ? fs::path("renders") / path : file;
    if (_stage.renderer.read_viewport().write_png(file))
      log_line("shot " + shown.string());
    else
      check(false, "shot " + shown.string() + " could not be written");
    // On with the run in the next frame, not in the middle of this one's drawing.
    scene()->after(0.0, [this, alive] {
      if (!alive.expired()) run();
    });
  });
}

void Autotest::finish() {
  std::string text;
  for (const std::string& line : _log) text += line + "\n";
  eng::replace_file(_renders / "autotest.log", text);
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  // The exit code is 1 after any failed check or unwritten shot, else 0, so a calling script need
  // not read the log.
  _stage.app.quit(_errors > 0 ? 1 : 0);
}

// Writes the cells directly, without slides or counted moves, so the board and the interface must
// be brought in line afterwards. Surplus tiles are ignored, and cells beyond the list keep theirs.
void Autotest::set_cells(const std::vector<int>& tiles) {
  Puzzle& p = *main.puzzle;
  for (std::size_t i = 0; i < tiles.size() && i < p.cells.size(); ++i) p.cells[i] = tiles[i];
  main.board->place_all(p);
  main._update_hud();
}

// Starts from the solved board and takes the hole extra steps left and up. On a 4x4 board, extra =
// 3 leads it from cell 15 to 14, 10 and 9. It cannot go beyond the top left corner, so extra must
// be at most 2(n − 1).
void Autotest::near_solved(int extra) {
  Puzzle& p = *main.puzzle;
  for (int i = 0; i < p.n * p.n; ++i) p.cells[i] = i;
  int prev = -1;
  for (int k = 0; k < extra; ++k) {
    const int hole = p.hole();
    // The tiles left of and above the hole, moving right and down into it.
    std::vector<int> candidates;
    for (const Coord d : {Coord{1, 0}, Coord{0, 1}}) {
      const int c = p.cell_for_dir(d);
      if (c >= 0 && c != prev) candidates.push_back(c);
    }
    // Taking turns by k bends the path, while at an edge the single candidate is taken whatever k
    // is.
    p.slide(candidates[static_cast<std::size_t>(k) % candidates.size()]);
    prev = hole;
  }
  // A fixed number replaces whatever the slides and earlier taps had counted; finishing taps add
  // to it.
  p.moves = 37;
  main.board->place_all(p);
  main._update_hud();
}

void Autotest::board_alone() {
  main.hud->root()->set_visible(false);
  // Without the interface the board belongs in the middle of the picture,
  // not in the place the hidden game bar would leave it.
  main.world->frame(main.board->half_extent(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

// Both are set because the flag alone does not change the board already on show.
void Autotest::show_numbers(bool on) {
  Game::get().numbers = on;
  main.board->set_numbers(on);
}

// The right neighbour, or the left one in the last column, so the result is always a cell in the
// hole's row. Repeated taps end up moving the hole back and forth at the right edge.
int Autotest::beside_hole() const {
  const Puzzle& p = *main.puzzle;
  const int hole = p.hole();
  return p.cell(hole).col == p.n - 1 ? hole - 1 : hole + 1;
}

int Autotest::under_hole() const {
  const Puzzle& p = *main.puzzle;
  const int hole = p.hole();
  return p.cell(hole).row == p.n - 1 ? hole - p.n : hole + p.n;
}

void Autotest::size_window(int w, int h) {
  eng::Window& window = _stage.app.window();
  window.set_position({0, 0});
  window.set_size({w, h});
}

// --- The runs ---

void Autotest::unit_tests() {
  const Puzzle fresh(4, 7);
  check(fresh.is_solved() && fresh.is_solvable(), "fresh 4x4 is solved and solvable");
  for (int size = 3; size <= 6; ++size) {
    bool all = true;
    for (int seed = 100; seed < 120; ++seed) {
      Puzzle p(size, seed);
      p.shuffle();
      all = all && p.is_solvable() && !p.is_solved();
    }
    check(all, Game::fill("shuffle %dx%d gives solvable unsolved positions", size, size));
  }
  Puzzle swapped(4);
  // Tiles count from 0 here, so the pair called 14-15 is 13 and 14. Swapping two tiles with the
  // hole in place is an odd permutation, which no series of slides can produce.
  swapped.cells[13] = 14;
  swapped.cells[14] = 13;
  check(!swapped.is_solvable(), "14-15 swap is unsolvable");

  Puzzle row(4);
  // The hole starts at cell 15, so tapping 12 pushes tiles 12, 13 and 14 one cell right and leaves
  // the hole at 12. Cell 0 shares its column then, while 1 and 5 share neither row nor column.
  const auto records = row.slide(12);
  check(records.size() == 3 && row.hole() == 12 && row.cells[15] == 14 && row.cells[13] == 12,
        "row slide moves 3 tiles");
  check(row.moves == 3, "row slide counts 3 moves");
  check(!row.can_slide(1) && !row.can_slide(5) && row.can_slide(0), "only tiles in line with the hole slide");
  row.slide(15);
  check(row.is_solved(), "sliding back solves");

  Puzzle small(3);
  small.slide(6);
  check(small.cell_for_dir({-1, 0}) == 7, "arrow left picks the tile right of the hole");
  // Going through text rather than passing the Json object on also tests that the snapshot
  // survives being written and parsed.
  const Puzzle back = Puzzle::from_snapshot(Game::Json::parse(small.snapshot().dump()));
  check(back.cells == small.cells && back.moves == small.moves, "snapshot round trip");
  check(Puzzle::stars_for(4, 40, 10) == 3 && Puzzle::stars_for(4, 40, 100000) == 1, "stars");

  const auto keys = Photos::all();
  check(keys.size() >= 40, Game::fill("%d pictures", static_cast<int>(keys.size())));
  const eng::TextureRef photo = keys.empty() ? nullptr : Photos::texture(keys.front());
  check(photo && photo->width() == 1024, "photo loads at 1024");
}

void Autotest::self_test() {
  Game& game = Game::get();
  call([this] { main.go_menu(); });
  wait(3.2);
  shot("01_menu");
  wait(3.0);
  shot("02_menu_demo");
  call([this] { main.start_game("lorikeet", 4, false, true); });
  wait(0.5);
  shot("03_intro");
  wait(3.0);
  shot("04_shuffled");
  call([this] { check(main.state == State::PLAYING, "playing after shuffle"); });
  // Each tap moves one tile, which is why at least 8 moves are expected below. The last pause is
  // shorter, so the shot follows closely on the tap.
  taps(
      8, [this](int) { return beside_hole(); }, [](int i) { return i < 7 ? 0.12 : 0.07; });
  shot("05_sliding");
  call([this] { check(main.puzzle->moves >= 8, Game::fill("moves counted (%d)", main.puzzle->moves)); });
  wait(0.4);
  call([this] { show_numbers(true); });
  wait(0.3);
  shot("06_numbers");
  call([this] { main.board->set_peek(true); });
  wait(0.4);
  shot("07_peek");
  call([this] {
    main.board->set_peek(false);
    show_numbers(false);
    near_solved(2);
  });
  wait(0.3);
  finish_solve();
  wait(0.9);
  shot("08_solving");
  wait(2.6);
  shot("09_solved");
  call([this, &game] {
    check(main.state == State::SOLVED && main.hud->sheet_open(), "solved sheet shown");
    check(game.stars("lorikeet", 4) > 0, "progress booked");
    main.hud->show_gallery("animals");
  });
  wait(0.8);
  shot("10_gallery");
  call([this] {
    main.hud->close_modal();
    main.start_game("cinque", 6, false, true);
  });
  wait(4.0);
  shot("11_6x6");
  call([this] { main.hud->show_pause(); });
  wait(0.4);
  shot("12_pause");
  call([this] { main.hud->show_settings(); });
  wait(0.4);
  shot("13_settings");
  call([this] { main.hud->show_stats(); });
  wait(0.4);
  shot("14_stats");
  call([this, &game] {
    main.hud->close_modal();
    main.start_game(game.daily_key(), 4, true, true);
  });
  wait(3.5);
  shot("15_daily");
  call([this] { main.start_game("goldengate", 3, false, true); });
  wait(3.2);
  shot("16_3x3");
  call([this] { size_window(1280, 720); });
  wait(1.0);
  shot("17_landscape_game");
  call([this] { near_solved(1); });
  wait(0.2);
  finish_solve();
  wait(4.0);
  shot("18_landscape_solved");
  call([this] { main.go_menu(); });
  wait(2.5);
  shot("19_landscape_menu");
}

void Autotest::store() {
  Game& game = Game::get();
  // The language comes from the save file or the command line: only its
  // file-name-safe form goes into the names.
  const std::string dir = "store/" + game.file_safe_lang() + "_";
  const auto named = [this, dir](const std::string& name) { shot(name, dir); };
  // The showcase state is set in a step ahead of go_menu, so it is in place before the menu is
  // opened for its picture.
  call([this, &game] {
    size_window(game.arg_pixels("w", 1080), game.arg_pixels("h", 1920));
    game.seen_tutorial = true;
    game.progress = STORE_PROGRESS;
  });
  wait(0.5);
  call([this] { main.go_menu(); });
  wait(4.0);
  named("1_menu");
  call([this] { main.start_game("cinque", 4, false, true); });
  wait(3.6);
  taps(
      3, [this](int) { return under_hole(); }, [](int) { return 0.3; });
  wait(0.5);
  named("2_play");
  call([this] { main.hud->show_gallery("animals"); });
  wait(1.0);
  named("3_gallery");
  call([this] {
    main.hud->close_modal();
    main.start_game("lorikeet", 4, false, true);
  });
  wait(3.6);
  call([this] { near_solved(2); });
  wait(0.3);
  finish_solve();
  wait(4.2);
  named("4_solved");
  call([this] { main.start_game("aurora", 5, false, true); });
  wait(4.0);
  call([this] { show_numbers(true); });
  wait(0.4);
  named("5_numbers");
  call([this, &game] {
    game.numbers = false;  // the board shows them until the next game starts
    main.start_game("paris", 3, false, true);
  });
  wait(3.6);
  call([this] { main.board->set_peek(true); });
  wait(0.4);
  named("6_peek");
}

void Autotest::card() {
  Game& game = Game::get();
  // Read while queuing, because the file name needs them as well as the window; the empty
  // directory puts the file directly in renders.
  const int w = game.arg_pixels("w", 1650), h = game.arg_pixels("h", 929);
  call([this, w, h] { size_window(w, h); });
  wait(0.5);
  call([this, &game] {
    main.start_game(game.arg("pic", "cinque"), 4, false, true);
    board_alone();
  });
  wait(4.0);
  shot(Game::fill("card_%dx%d", w, h), "");
}

void Autotest::icon() {
  call([this] {
    main.start_game("lorikeet", 3, false, true);
    board_alone();
  });
  wait(4.0);
  // The hole in the bottom middle and tile 8 in the corner: one move from solved.
  call([this] { set_cells({0, 1, 2, 3, 4, 5, 6, 8, 7}); });
  wait(0.6);
  shot("icon_raw", "");
}

void Autotest::trailer() {
  call([this] { main.go_menu(); });
  wait(9.0);
  call([this] { main.start_game("cinque", 4, false, true); });
  wait(4.0);
  // Even taps move along the row and odd ones along the column, so the hole wanders instead of
  // shuttling between two cells.
  taps(
      10, [this](int i) { return i % 2 == 0 ? beside_hole() : under_hole(); }, [](int) { return 0.4; });
  call([this] { main.board->set_peek(true); });
  wait(1.2);
  call([this] {
    main.board->set_peek(false);
    near_solved(3);
  });
  wait(0.5);
  finish_solve();
  wait(6.0);
  call([this] { main.hud->show_gallery("travel"); });
  wait(3.0);
}

void Autotest::menu_shot() {
  call([this] { main.go_menu(); });
  wait(3.0);
  // This is the last queued step, so the shot it adds becomes the next one, and run() finds it
  // when it tests the queue again.
  call([this] {
    const glm::ivec2 size = _stage.app.window().pixel_size();
    // The window's size as it is now, so the name is made when the run gets here.
    shot(Game::fill("menu_%dx%d", size.x, size.y));
  });
}
