#pragma once
// WayFinder: the searches behind the game's hints and the shuffle's fewest
// moves, run beside play so that no frame waits for them (BackgroundSolve:
// on threads of their own, or in slices of the frame loop where there are
// no threads). The controller tells it each new board, each of the
// player's slides and each hint asked for; it answers through on_hint (the
// cell to tap next, for the board as it is then) and on_start_solved (the
// shuffle's solution, and whether no shorter one exists).
//
// A hint is answered at once while the player stands on a way already
// found (the shuffle's, or the last hint's: Route); off it, a search starts
// from the board, told the way back and on (Route::known_way), and a slide
// meanwhile starts it again from the new board, so the answer is always
// for the board the player sees. A slide while no hint is waited for
// cancels the hint's search. In slices the two share SLICE each frame, the
// hint's search first, the player waiting for it.
//
// A player who has wandered off the way waits patience at most: proving
// that no shorter way exists can take seconds on some boards, so a search
// still going by then gives way to the way back, which is sure to lead
// home, only not always by the fewest moves.
//
// Not for: showing the hint (BoardView), counting hints or keeping them in
// the save (Main), or the searching itself (Solver).

#include "core/node.h"
#include "rules/background_solve.h"
#include "rules/route.h"

#include <chrono>
#include <functional>

class WayFinder : public eng::Node {
 public:
  // The frame time the searches get in slices.
  static constexpr std::chrono::microseconds SLICE{2000};
  // How long a hint waits for a shorter way than the known one (seconds of
  // the scene's time), by default.
  static constexpr double PATIENCE = 0.3;

  explicit WayFinder(BackgroundSolve::Pace pace);

  // A board to play from: what was known of another board is forgotten and
  // its searches stop.
  void new_board(const Puzzle& board);
  // Solves start, the board the shuffle gave, for on_start_solved and as a way for hints.
  void solve_start(const Puzzle& start);
  // The board after the player's slide.
  void moved(const Puzzle& now);
  // A hint for now: on_hint comes at once when the way is known, else once
  // a search has found it.
  void ask(const Puzzle& now);
  // Whether a hint was asked for and not given yet.
  bool asking() const { return _asking; }
  // Stops every search and forgets the hint asked for.
  void stop();

  // How long a hint waits for a shorter way than the known one; a test
  // that needs the shortest whatever the search's speed waits for ever.
  double patience = PATIENCE;

  std::function<void(int cell)> on_hint;
  std::function<void(const Solution& way)> on_start_solved;

 protected:
  void on_step(double dt) override;

 private:
  // Gives the hint asked for when the way is known; true when it was given.
  bool answer();
  void search_hint();
  // Answers from the known way once the hint's search has had its patience.
  void settle_for_known_way();

  Route _route;
  Puzzle _now{3, 0};
  BackgroundSolve _hint;
  BackgroundSolve _start;
  bool _asking = false;
  double _asked_at = 0.0;  // the scene's time when the hint was asked for
};
