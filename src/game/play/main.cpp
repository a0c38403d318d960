// Main: the game's state machine, its answers to the interface, the solve
// and its booking. Input mapping is in main_input.cpp and the menu's
// attract loop in main_demo.cpp.
#include "play/main.h"

#include "board/board_view.h"
#include "board/fx.h"
#include "board/world.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "hud/solved_sheet.h"
#include "kit/colour.h"
#include "kit/ui.h"
#include "play/autotest.h"
#include "play/way_finder.h"
#include "rules/game.h"
#include "rules/json_read.h"
#include "rules/photos.h"
#include "rules/solver.h"
#include "rules/tile_look.h"
#include "sound/sfx.h"

#include "platform/app.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using R = JsonRead;

// The picture hint's strength on the tray when the setting is on.
constexpr float GHOST_ON = 0.13f;
// A game's timing around the board's animations, in seconds or in shares
// of an animation's length.
constexpr double INTRO_DELAY = 0.05;  // from the set-up to the first tile's drop
// Of a restored board's drop-in: it takes moves while the last tiles land.
constexpr double RESTORED_PLAY = 0.7;
constexpr double SHUFFLE_PAUSE = 0.9;  // the landed picture shown whole before the shuffle
constexpr double HOMED_GLOW = 0.8;     // of a slide: the tiles it brought home glow
constexpr double SOLVE_PAUSE = 0.15;   // from the solving slide's end to the solve sequence
constexpr double SHEET_PAUSE = 0.5;    // from the solve sequence's end to the solved sheet
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The toast that says progress cannot be saved: smaller than a milestone's
// and up long enough to be read.
constexpr float SAVE_FAILED_TEXT = 34;
constexpr double SAVE_FAILED_SHOWN = 3.0;
// The toast that says a hint is on its way.
constexpr float HINT_WAIT_TEXT = 34;
constexpr double HINT_WAIT_SHOWN = 1.6;

float ghost_strength() {
  return Game::get().ghost ? GHOST_ON : 0.0f;
}

// The first event of either kind lets music start in a browser.
bool unlocks_audio(const eng::InputEvent& e) {
  return e.kind == eng::InputEvent::Kind::POINTER || e.kind == eng::InputEvent::Kind::KEY;
}

}  // namespace

Main::Main(Stage& stage) : eng::Node3D("main"), _stage(stage), _random(Game::get().fresh_seed()) {}

Main::~Main() {
  if (Game::exists()) Game::get().on_save_failure = nullptr;
}

void Main::on_enter() {
  world = emplace_child<World>(_stage);
  fx = emplace_child<Fx>();
  board = emplace_child<BoardView>();
  board->fx = fx;
  hud = emplace_child<Hud>(_stage);
  Game& game = Game::get();
  // --search-slices finds the way as a build without threads does, on the desktop too.
  way = emplace_child<WayFinder>(game.flag("search-slices") ? BackgroundSolve::Pace::slices
                                                            : BackgroundSolve::PLATFORM_PACE);
  way->on_hint = [this](int cell) { _show_hint(cell); };
  way->on_start_solved = [this](const Solution& solution) { _on_start_solved(solution); };
  _connect_hud();

  board->ghost = ghost_strength();
  board->numbers = game.numbers;
  // Saving that starts to fail is told once, wherever the player is, and
  // again only after a save has gone through since.
  game.on_save_failure = [this] {
    hud->game_bar().toast(Game::get().t("save_failed"), Ui::PEACH, SAVE_FAILED_TEXT, 0.0f, SAVE_FAILED_SHOWN);
  };

  // The interface sees input first and takes what lands on its widgets; the
  // board gets the rest. Sound hears every button and key before either.
  eng::InputRouter& router = _stage.app.input();
  router.set_interface(
      [this](const eng::InputEvent& e) {
        if (unlocks_audio(e)) Sfx::get().on_input();
        return hud->input(e);
      },
      life());
  router.set_game([this](const eng::InputEvent& e) { return input(e); }, life());
  _stage.app.set_takes_back([this, alive = life()] { return !alive.expired() && takes_back(); });

  if (game.testing()) {
    emplace_child<Autotest>(*this, _stage);
    return;
  }
  go_menu();
  // A photo named on the command line is brought in over the menu.
  if (const std::string photo = game.arg("photo"); !photo.empty()) hud->bring_photo(photo);
}

void Main::_connect_hud() {
  hud->play.connect([this](const std::string& k, int size, bool is_daily) { start_game(k, size, is_daily); });
  hud->resume_saved.connect([this] { resume_saved(); });
  hud->to_menu.connect([this] { go_menu(); });
  hud->reshuffle.connect([this] { start_game(std::string(key), n, daily, true); });
  hud->again.connect([this] { start_game(std::string(key), n, daily, true); });
  hud->next_picture.connect([this] { start_game(Game::get().next_key(key, n), n, false, true); });
  hud->peek.connect([this](bool on) { _on_peek(on); });
  hud->hint.connect([this] { ask_hint(); });
  hud->numbers_changed.connect([this] { board->set_numbers(Game::get().numbers); });
  hud->ghost_changed.connect([this] { board->set_ghost(ghost_strength()); });
  hud->layout_changed.connect([this] { _frame(); });
  hud->relocalized = [this] {
    if (state == State::MENU) return;
    hud->show_game(key, n, daily);
    _update_hud();
  };
}

void Main::_later(double seconds, std::function<void()> step) {
  const int gen = _gen;
  scene()->after(seconds, [this, gen, alive = life(), step = std::move(step)] {
    if (!alive.expired() && gen == _gen) step();
  });
}

void Main::_frame() {
  world->frame(board->half_extent(), hud->free_rect);
}

void Main::go_menu() {
  _save_current();
  ++_gen;
  way->stop();
  state = State::MENU;
  hud->close_modal();
  world->menu_mode = true;
  board->idle_bob = true;
  hud->show_menu();
  _demo_new_picture(true);
  Sfx::get().music("menu");
}

void Main::start_game(const std::string& k, int size, bool is_daily, bool fresh, const Json& snapshot) {
  Game& game = Game::get();
  // Copied first: the caller may hand in the saved game itself, which the
  // save of the game being left is about to replace.
  Json saved = snapshot;
  const std::string picture = k;
  _save_current();
  ++_gen;
  way->stop();
  key = picture;
  n = size;
  daily = is_daily;
  if (!daily) game.last_size = n;
  state = State::INTRO;
  hud->close_modal();
  world->menu_mode = false;
  board->idle_bob = false;
  board->lean({0.0f, 0.0f});
  _milestone.clear();
  _slide_i = 0;
  _unsaved_play = 0.0;
  board->setup(n, key);
  board->set_numbers(game.numbers);
  world->set_picture(key);
  hud->show_game(key, n, daily);
  // A photo of the player's own whose tiles look alike (a clear sky, a
  // white wall) is no fair puzzle by its picture alone: its tiles show their
  // numbers, and the player is told why. The numbers button still decides.
  if (OwnPhotos::is_key(key) && TileLook::too_alike(Photos::thumb_image(key), n)) {
    board->set_numbers(true);
    hud->game_bar().show_numbers_for_picture(true);
    hud->tell(game.t("photo_alike"), Ui::TEXT);
  }
  _frame();
  Sfx::get().music("game");

  if (saved.empty() && !fresh && game.has_unfinished() && !game.would_drop_unfinished(key, n, daily))
    saved = game.current;
  // A daily game belongs to its date: yesterday's position is not today's puzzle.
  if (daily && !saved.empty() && R::text(R::at(saved, "date"), "") != game.today()) saved = Json::object();

  // A record without a board (a damaged file, a stray snapshot) is no saved
  // game; a board of another size or one already solved is no game to go on.
  if (const Json& record = R::at(saved, "puzzle"); record.is_object()) {
    Puzzle restored = Puzzle::from_snapshot(record);
    if (restored.n == n && !restored.is_solved()) {
      puzzle = std::move(restored);
      elapsed = std::max(0.0, R::real(R::at(saved, "time"), 0.0));
      start_dist = R::whole_int(R::at(saved, "dist"), puzzle->manhattan());
      _restore_way(saved);
      const double intro = board->intro(&*puzzle, INTRO_DELAY);
      Sfx::get().play(cues::WHOOSH);
      _update_hud();
      _later(RESTORED_PLAY * intro, [this] { state = State::PLAYING; });
      return;
    }
  }
  _fresh_intro();
}

// A new board drops in solved, and the shuffle scatters it once it has landed.
void Main::_fresh_intro() {
  Game& game = Game::get();
  // Puzzle seeds are non-negative; a negative one would ask for the clock.
  puzzle.emplace(n, daily ? game.daily_seed() : static_cast<std::int64_t>(game.fresh_seed() >> 1u));
  elapsed = 0.0;
  hints = 0;
  best.reset();
  _start.reset();
  game.count("started", 1);
  const double intro = board->intro(nullptr, INTRO_DELAY);
  Sfx::get().play(cues::WHOOSH);
  _update_hud();
  hud->game_bar().set_place(n * n - 1, n * n - 1);
  _later(intro + SHUFFLE_PAUSE, [this] {
    puzzle->shuffle();
    start_dist = puzzle->manhattan();
    way->new_board(*puzzle);
    way->solve_start(*puzzle);
    if (Solver::finds_shortest(n)) _start = *puzzle;
    Sfx::get().play(cues::LIFT);
    _later(BoardView::HOPS_START, [] { Sfx::get().play(cues::SHUFFLE); });
    const double scatter = board->scatter(*puzzle);
    _update_hud();
    _later(scatter, [this] {
      state = State::PLAYING;
      _save_current();
    });
  });
}

void Main::resume_saved() {
  Game& game = Game::get();
  const Json saved = game.current;
  const std::string k = R::text(R::at(saved, "key"), "");
  if (saved.empty() || !game.is_picture(k)) {
    start_game(game.next_key("", game.last_size), game.last_size, false);
    return;
  }
  start_game(k, R::whole_int(R::at(saved, "n"), 4), R::boolean(R::at(saved, "daily"), false), false, saved);
}

void Main::tap(int cell) {
  if (state != State::PLAYING || hud->modal_open() || hud->sheet_open() || !puzzle || cell < 0) return;
  Game& game = Game::get();
  Sfx& sfx = Sfx::get();
  if (!puzzle->can_slide(cell)) {
    if (cell < n * n && puzzle->cells[cell] != puzzle->hole_id()) {
      board->wobble(puzzle->cells[cell]);
      sfx.play(cues::BUMP);
    }
    return;
  }
  const int before = puzzle->in_place();
  const std::vector<Puzzle::MoveRecord> records = puzzle->slide(cell);
  board->end_hint();
  way->moved(*puzzle);
  const double d = board->slide(records);
  const int tiles = static_cast<int>(records.size());

  _slide_i = (_slide_i + 1) % cues::SLIDES.size();
  const Cue& slide = cues::SLIDES[_slide_i];
  sfx.play(slide.at(slide.volume + 0.1 * std::min(tiles, 3)));
  game.vibrate(8);
  game.count("moves", tiles);
  if (!game.seen_tutorial && puzzle->moves >= 6) {
    game.seen_tutorial = true;
    hud->game_bar().hide_tutorial();
  }

  std::vector<int> homed;
  for (const Puzzle::MoveRecord& r : records)
    if (r.to == r.tile) homed.push_back(r.tile);
  const int after = puzzle->in_place();
  const int total = n * n - 1;
  if (!homed.empty()) {
    _later(HOMED_GLOW * d, [this, homed, step = std::clamp(after * 12 / total, 0, 11)] {
      for (int tile : homed) board->glow_home(tile);
      Sfx::get().home(step);
    });
  }
  _update_hud();

  // Halfway there, once a game, on a move that brought tiles home.
  if (after > before && after >= total / 2 && !_milestone.contains("half") && total >= 8) {
    _milestone.insert("half");
    hud->game_bar().toast(game.t("half"), Ui::GOLD, 40, 0.0f, 1.0);
  }
  if (puzzle->is_solved()) {
    _on_solved(d);
    return;
  }
  _save_current();
}

// The result is booked at the solving tap, so leaving during the
// celebration keeps it; what follows is only the show.
void Main::_on_solved(double after) {
  Game& game = Game::get();
  state = State::SOLVED;
  board->set_peek(false);
  const int moves = puzzle->moves;
  const int stars = Puzzle::stars_for(n, start_dist, moves);
  const Json result = game.book_solve(key, n, moves, elapsed, stars, daily);
  game.stats["time"] = R::real(R::at(game.stats, "time"), 0.0) + elapsed;
  game.current = Json::object();
  game.save();
  const int par3 = Puzzle::par_for(n, start_dist).three;
  const bool new_best = R::boolean(R::at(result, "new_best"), false);

  _later(after + SOLVE_PAUSE, [this, moves, stars, par3, new_best] {
    const double a = board->solve_anim();
    _later(BoardView::HOLE_LANDS, [this] {
      Sfx::get().play(cues::SOLVE);
      world->pulse(1.0f);
      world->shake(0.5f);
    });
    _later(a, [this] {
      const glm::vec4 accent = Photos::accent(key);
      fx->fireworks(glm::vec3(0.0f), 0.8f * board->half_extent(), 8, 0.2,
                    {accent, lighten(accent, 0.4f), {1.0f, 0.85f, 0.5f, 1.0f}, WHITE});
      hud->solved_sheet().confetti({accent, {1.0f, 0.85f, 0.45f, 1.0f}, WHITE, lighten(accent, 0.35f)});
      Game::get().vibrate(60);
    });
    _later(a + SHEET_PAUSE, [this, moves, stars, par3, new_best] {
      hud->show_solved(key, n, moves, elapsed, stars, par3, new_best, daily);
      hud->solved_sheet().set_way(hints, best);
    });
  });
}

void Main::ask_hint() {
  if (state != State::PLAYING || hud->modal_open() || hud->sheet_open() || !puzzle) return;
  way->ask(*puzzle);
  if (!way->asking()) return;
  // Mostly the way is found within a frame or a few; when the tables are
  // still being built it takes seconds, and the player is told.
  _later(HINT_WAIT, [this] {
    if (way->asking())
      hud->game_bar().toast(Game::get().t("hint_wait"), Ui::TEXT, HINT_WAIT_TEXT, 0.0f, HINT_WAIT_SHOWN);
  });
}

void Main::_show_hint(int cell) {
  if (state != State::PLAYING || !puzzle || !puzzle->can_slide(cell)) return;
  // Asked again while it shows, the same hint counts once.
  const bool again = board->hinted_tile() == puzzle->cells[static_cast<std::size_t>(cell)];
  board->show_hint(*puzzle, cell);
  if (again) return;
  ++hints;
  Sfx::get().play(cues::HINT);
  _save_current();
}

void Main::_on_start_solved(const Solution& solution) {
  if (!solution.shortest) return;
  best = solution.length();
  _start.reset();
  if (state == State::PLAYING) _save_current();
  // The sheet may be up already: the fewest moves join it there.
  if (state == State::SOLVED && hud->sheet_open()) hud->solved_sheet().set_way(hints, best);
}

void Main::_restore_way(const Json& saved) {
  hints = std::max(0, R::whole_int(R::at(saved, "hints"), 0));
  const int saved_best = R::whole_int(R::at(saved, "best"), -1);
  best = saved_best >= 0 ? std::optional<int>(saved_best) : std::nullopt;
  _start.reset();
  way->new_board(*puzzle);
  if (best || !Solver::finds_shortest(n)) return;
  // Saved before its fewest moves were found: they are searched for again.
  if (const Json& record = R::at(saved, "start"); record.is_object()) {
    Puzzle start = Puzzle::from_snapshot(record);
    if (start.n == n && start.is_solvable() && !start.is_solved()) {
      _start = start;
      way->solve_start(start);
    }
  }
}

void Main::_on_peek(bool on) {
  // A peek may end in any state but begins only in play.
  if (state == State::PLAYING || !on) board->set_peek(on);
}

void Main::_update_hud() {
  if (!puzzle) return;
  GameBar& bar = hud->game_bar();
  bar.set_moves(puzzle->moves);
  bar.set_time(elapsed);
  bar.set_place(puzzle->in_place(), n * n - 1);
}

bool Main::_save_current() {
  if (!puzzle || state != State::PLAYING || puzzle->is_solved()) return false;
  Game& game = Game::get();
  game.current = {{"key", key},         {"n", n},         {"puzzle", puzzle->snapshot()}, {"time", elapsed},
                  {"dist", start_dist}, {"daily", daily}, {"date", game.today()},         {"hints", hints}};
  if (best) game.current["best"] = *best;
  if (_start) game.current["start"] = _start->snapshot();
  game.save();
  _unsaved_play = 0.0;
  return true;
}

void Main::_save_on_close() {
  Game& game = Game::get();
  if (game.keeps_window_place()) {
    const eng::Window& window = _stage.app.window();
    const eng::Placement place = window.placement();
    game.window =
        Game::WindowPlace{.position = place.position, .size = place.size, .fullscreen = window.fullscreen()};
  }
  // The game in play goes with the window's place; else the place alone.
  if (!_save_current()) game.save();
}

void Main::on_step(double dt) {
  // The attract loop plays by itself: nobody need watch it at a game's pace.
  _stage.app.set_ambient(state == State::MENU && !hud->modal_open());
  if (hud->modal_open()) return;  // a dialog stops the clock and the attract loop
  if (state == State::MENU) {
    _demo_step(dt);
  } else if (state == State::PLAYING) {
    elapsed += dt;
    hud->game_bar().set_time(elapsed);
    // A crash or a kill between moves costs no more play time than this.
    _unsaved_play += dt;
    if (_unsaved_play >= TIME_SAVED_EVERY) _save_current();
    // The readout shows whole seconds: the idle loop wakes for the next one.
    scene()->wake_in(std::floor(elapsed) + 1.0 - elapsed);
  }
}
