#pragma once
// Polish: makes a way that solves a board shorter, the last step of Solver
// on 5×5 and 6×6 boards. First it cuts the loops: wherever the way comes
// back to a board it passed, the moves in between go. Then it looks again at
// each stretch of window moves: a WaySearch from the board where the
// stretch begins to the one where it ends, for a way of fewer moves, finds
// the shortest between them when there is a shorter one, and that way takes
// the stretch's place. The stretch slides along the way a move at a time,
// and the whole goes round again while a round made it shorter, up to
// passes rounds; a stretch whose search outgrows window_nodes is left as it
// is. On 6×6 ways from the beam, stretches of 24 moves take 0.024 off the
// ratio of the moves to the board's bound for some 5 ms; of 28, 0.034 for
// 13 ms.
//
// The way stays one that solves the board: every stretch is replaced by
// another between the same two boards. It runs in slices: step() does a
// number of units of work (a search node, a board of the way looked at) and
// says when the answer is ready; the answer does not depend on the slicing.
//
// Not for: finding a way in the first place (BeamSearch, Reduction), or
// proving one shortest.

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/puzzle.h"
#include "rules/way_search.h"

class Polish {
 public:
  struct Effort {
    int window = 24;
    std::int64_t window_nodes = 100000;
    int passes = 2;
  };

  // taps must solve board.
  Polish(const Puzzle& board, std::vector<int> taps, Effort effort);

  // The taps without their loops: each board along them passed once.
  static std::vector<int> without_loops(const Puzzle& board, const std::vector<int>& taps);

  // Does about work units of work; true once the answer is ready.
  bool step(std::int64_t work);
  bool done() const { return _done; }
  // The shorter way; complete once done().
  const std::vector<int>& taps() const { return _taps; }
  std::int64_t nodes() const;

 private:
  void walk_from(std::size_t from);
  // Begins the search of the stretch at _at; work done.
  std::int64_t begin_stretch();
  std::int64_t search(std::int64_t work);

  Puzzle _start;
  Effort _effort;
  std::vector<int> _taps;
  // _boards[i]: the board before _taps[i], then the solved one.
  std::vector<WaySearch::Cells> _boards;
  std::size_t _at = 0;  // where the stretch begins
  int _length = 0;      // of the stretch
  int _pass = 0;
  bool _shortened = false;  // in this round
  std::optional<WaySearch> _search;
  std::int64_t _finished_nodes = 0;
  bool _done = false;
};
