#pragma once
// Route: a way home that is known for the board in play, so that the next
// hint needs no search while the player stays on it. It holds the boards
// along one solution (the one the game found for the shuffle, or for the
// board of the last hint) and follows the player's moves: on the route the
// next tap is read off at once, whichever of its boards they stand on; off
// it, the gap's path since they left it, walked back, leads to the route
// again, which gives a search a solution to beat (known_way).
//
// The player's moves are told one slide at a time (moved). A board that no
// single slide leads to (one set by hand) starts the tracking afresh from
// there, away from the route.
//
// Not for: finding solutions (Solver) or showing hints (BoardView, Main).

#include <cstdint>
#include <vector>

#include "rules/puzzle.h"

class Route {
 public:
  // Forgets the route; the player's moves are tracked from board.
  void reset(const Puzzle& board);

  // The route of a solution: taps that solve from (which the player may
  // have left by now).
  void set(const Puzzle& from, const std::vector<int>& taps);
  // The board after the player's slide.
  void moved(const Puzzle& now);

  // The tap that goes on along the route from now, or −1 when now is not on it.
  int next_tap(const Puzzle& now) const;
  // Taps that solve now by the way back and then the route, or none when
  // the player's path does not lead back to it.
  std::vector<int> known_way(const Puzzle& now) const;

 private:
  // The board's place on the route, or −1.
  int place_of(const std::vector<std::int32_t>& cells) const;
  // The gap's path begins again at the board now.
  void reset_path();

  std::vector<std::vector<std::int32_t>> _boards;  // along the route, from its first board to solved
  std::vector<int> _taps;                          // _taps[i] leads from _boards[i] to the next
  // The board where the gap's path begins, the gap's cells since (ending
  // where it is now), and the board now.
  Puzzle _left_at{3, 0};
  std::vector<int> _gap_path;
  Puzzle _last{3, 0};
};
