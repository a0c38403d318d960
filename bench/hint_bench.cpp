// How long a 4×4 player waits for a hint, and what looking for it costs a
// frame. The game's own WayFinder runs in a scene stepped like the game's
// frame loop at 60 frames a second, over 200 random game shuffles, in two
// moments of a game:
//   - first: the hint asked for on the first frame of play, while the
//     shuffle's search, which starts as the tiles scatter, may still run
//     (play begins 1.3 to 1.5 s after the scatter starts on a 4×4 board:
//     the shortest is taken);
//   - astray: the shuffle's way is known, the player has then slid 8 tiles
//     of their own, and asks.
// Each with the searches on a thread of their own (the desktop) and in 2 ms
// slices of the frame (the web build). On a thread the frames run in real
// time and the wait is the wall time from the press to the answer; in slices
// the wait is the frames it took at 1/60 s each (the slice being the part of
// the frame the rest of the game leaves). The frame cost is the time
// WayFinder's step took in a frame: its largest, against its median.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "core/random.h"
#include "core/scene.h"
#include "play/way_finder.h"
#include "rules/puzzle.h"
#include "rules/solver_tables.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME = 1.0 / 60.0;
constexpr int POSITIONS = 200;
constexpr int ASTRAY_SLIDES = 8;
// From the start of the shuffle's search to the first frame of play.
constexpr double SCATTER = 1.3;

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

struct Wait {
  double wait_ms = 0.0;
  std::vector<double> step_ms;  // WayFinder's step, frame by frame
};

// One frame of the game's loop: the scene's step (WayFinder's slice or
// look), timed; on a thread the frame then waits for its time to end.
double frame(eng::Scene& scene, BackgroundSolve::Pace pace) {
  const auto start = Clock::now();
  scene.frame(FRAME);
  const auto took = Clock::now() - start;
  if (pace == BackgroundSolve::Pace::thread)
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME)));
  return ms(took);
}

// Frames until the hint asked for now comes, with the wait and the steps.
Wait hint_wait(eng::Scene& scene, WayFinder& way, const Puzzle& board, BackgroundSolve::Pace pace) {
  bool given = false;
  way.on_hint = [&given](int) { given = true; };
  Wait w;
  const auto pressed = Clock::now();
  way.ask(board);
  int frames = 0;
  while (!given) {
    w.step_ms.push_back(frame(scene, pace));
    ++frames;
  }
  w.wait_ms = pace == BackgroundSolve::Pace::thread ? ms(Clock::now() - pressed) : frames * FRAME * 1000.0;
  return w;
}

// Slides a random tile next to the gap, count times.
void wander(Puzzle& board, eng::Random& draws, int count) {
  for (int i = 0; i < count; ++i) {
    std::vector<int> next;
    for (int cell = 0; cell < board.n * board.n; ++cell) {
      const Puzzle::Coord c = board.cell(cell), h = board.cell(board.hole());
      if (std::abs(c.col - h.col) + std::abs(c.row - h.row) == 1) next.push_back(cell);
    }
    board.slide(next[draws.below(static_cast<std::uint32_t>(next.size()))]);
  }
}

void figures(BackgroundSolve::Pace pace, bool astray) {
  eng::Scene scene;
  WayFinder& way = *scene.root().emplace_child<WayFinder>(pace);
  eng::Random draws(15);
  std::vector<double> waits, steps;
  for (int seed = 1; seed <= POSITIONS; ++seed) {
    Puzzle board(4, seed);
    board.shuffle();
    way.new_board(board);
    bool start_known = false;
    way.on_start_solved = [&start_known](const Solution&) { start_known = true; };
    way.solve_start(board);
    if (!astray)
      for (double t = 0.0; t < SCATTER && !start_known; t += FRAME) frame(scene, pace);
    if (astray) {
      while (!start_known) frame(scene, pace);
      for (int i = 0; i < ASTRAY_SLIDES; ++i) {
        wander(board, draws, 1);
        way.moved(board);
      }
    }
    const Wait w = hint_wait(scene, way, board, pace);
    waits.push_back(w.wait_ms);
    steps.insert(steps.end(), w.step_ms.begin(), w.step_ms.end());
    way.stop();
  }
  std::printf(
      "4x4 hint %s, %s: wait ms median %.0f, 95th percentile %.0f, largest %.0f; "
      "frame step ms median %.2f, largest %.2f\n",
      astray ? "astray" : "first", pace == BackgroundSolve::Pace::thread ? "thread" : "2 ms slices",
      percentile(waits, 0.5), percentile(waits, 0.95), percentile(waits, 1.0), percentile(steps, 0.5),
      percentile(steps, 1.0));
}

}  // namespace

int main() {
  SolverTables::shared().build(4);
  for (const bool astray : {false, true})
    for (const BackgroundSolve::Pace pace : {BackgroundSolve::Pace::thread, BackgroundSolve::Pace::slices})
      figures(pace, astray);
  return 0;
}
