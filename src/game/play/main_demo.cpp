// Main: the menu's attract loop. A 3×3 board of a random picture drops in,
// scrambles itself with random moves that never step straight back, then
// plays them backwards one by one until it is whole, celebrates and moves on
// to another picture. It runs on Main's own board field and countdown, so a
// game simply replaces it; its delayed sounds go through _later and fall
// silent when a game starts.
#include "play/main.h"

#include "board/board_view.h"
#include "board/world.h"
#include "hud/hud.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "core/scene.h"

#include <array>

namespace {

// The order in which the hole's neighbours are offered to the scramble, as
// the ways their tiles move into it: from the right, left, below, above.
constexpr std::array<Puzzle::Coord, 4> NEIGHBOURS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The loop's pauses, in seconds: the whole picture before the scramble, the
// scrambled board before the replay, between two replayed moves (and after
// a walk that came back to the start), the solved picture before the next.
constexpr double LOOK = 1.6;
constexpr double SCRAMBLED = 0.6;
constexpr double PACE = 0.5;
constexpr double SOLVED = 2.6;
// The loop's solve sound comes this long into the solve sequence.
constexpr double SOLVE_SOUND = 0.9;

}  // namespace

void Main::_demo_new_picture(bool first) {
  const std::vector<std::string> keys = Photos::all();
  std::size_t i = _random.below(static_cast<std::uint32_t>(keys.size()));
  // Two pictures in a row always differ; the first after entering the menu
  // may be the one just played.
  if (!first && keys[i] == board->key) i = (i + 1) % keys.size();
  const std::string& picture = keys[i];
  puzzle.emplace(DEMO_SIZE);
  board->setup(DEMO_SIZE, picture);
  world->set_picture(picture, first ? 0.0 : 1.4);
  world->frame(board->half_extent(), hud->free_rect, first);
  board->intro(nullptr, 0.1);
  _demo_path.clear();
  _demo_phase = "look";
  _demo_t = -LOOK;
}

void Main::_demo_step(double delta) {
  _demo_t += delta;
  if (_demo_t <= 0.0) {
    // Nothing may be animating while the loop waits for its next step.
    scene()->wake_in(-_demo_t);
    return;
  }
  if (_demo_phase == "look") {
    _demo_scramble();
  } else if (_demo_phase == "solve") {
    _demo_replay();
  } else if (_demo_phase == "done") {
    _demo_new_picture(false);
  }
}

void Main::_demo_scramble() {
  int prev = -1;
  for (int move = 0; move < DEMO_MOVES; ++move) {
    const int hole = puzzle->hole();
    std::vector<int> candidates;
    for (const Puzzle::Coord d : NEIGHBOURS) {
      const int c = puzzle->cell_for_dir(d);
      if (c >= 0 && c != prev) candidates.push_back(c);
    }
    const int pick = candidates[_random.below(static_cast<std::uint32_t>(candidates.size()))];
    prev = hole;
    puzzle->slide(pick);
    _demo_path.push_back(hole);
  }
  // A walk that came back to the start shows nothing: walk on a little later.
  if (puzzle->is_solved()) {
    _demo_t = -PACE;
    return;
  }
  Sfx::get().play(cues::DEMO_LIFT);
  _later(BoardView::HOPS_START, [] { Sfx::get().play(cues::DEMO_SHUFFLE); });
  const double scatter = board->scatter(*puzzle);
  _demo_t = -scatter - SCRAMBLED;
  _demo_phase = "solve";
}

void Main::_demo_replay() {
  _demo_t = -PACE;
  // Stops as soon as the picture is whole, even with older moves left.
  if (_demo_path.empty() || puzzle->is_solved()) {
    _demo_phase = "done";
    const double solve = board->solve_anim();
    _demo_t = -solve - SOLVED;
    _later(SOLVE_SOUND, [] { Sfx::get().play(cues::DEMO_SOLVE); });
    return;
  }
  const int cell = _demo_path.back();
  _demo_path.pop_back();
  board->slide(puzzle->slide(cell), true);
  Sfx::get().play(cues::DEMO_SLIDE);
}
