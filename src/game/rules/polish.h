#pragma once
// Polish: makes a way that solves a board shorter, the last step of Solver
// on 5×5 and 6×6 boards. First it cuts the loops: wherever the way comes
// back to a board it passed, the moves in between go. Then it looks again at
// each stretch of window moves, from the board where the stretch begins
// (A) to the one where it ends (B): an iterative deepening A* from A to B,
// bounded by one move fewer, on the tiles' grid distances between their
// cells in the two boards (which no way from A to B can beat), finds the
// shortest way between them when one is shorter, and that way takes the
// stretch's place. The stretch slides along the way a move at a time, and
// the whole goes round again while a round made it shorter, up to passes
// rounds. A stretch whose search outgrows its node limit is left as it is.
//
// The way stays one that solves the board: every stretch is replaced by
// another between the same two boards. It runs in slices: step() does a
// number of units of work (a search node, a board of the way looked at) and
// says when the answer is ready; the answer does not depend on the slicing.
//
// Not for: finding a way in the first place (BeamSearch, Reduction), or
// proving one shortest.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/puzzle.h"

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
  std::int64_t nodes() const { return _nodes; }

 private:
  static constexpr int MAX_CELLS = 36;
  using Cells = std::array<std::uint8_t, MAX_CELLS>;
  static constexpr int NO_DIRECTION = 4;
  struct Frame {
    std::uint8_t gap = 0;
    std::uint8_t next_direction = 0;
    std::uint8_t arrived_by = NO_DIRECTION;
    std::uint8_t bound = 0;  // the grid distances to B
  };

  // Fills _boards[from …] from _boards[from] and the taps.
  void walk_from(std::size_t from);
  // Begins the search of the stretch at _at, or moves on; work done.
  std::int64_t begin_stretch();
  std::int64_t search(std::int64_t work);
  void next_stretch();
  int distance(int tile, int cell) const;

  Puzzle _start;
  int _side;
  Effort _effort;
  std::vector<int> _taps;
  std::vector<Cells> _boards;  // _boards[i]: the board before _taps[i], then the solved one
  std::size_t _at = 0;         // where the stretch begins
  int _pass = 0;
  bool _shortened = false;  // in this round
  // The search of the current stretch: the tiles' cells in B, the board as
  // the search has it, its path, its bound and the stretch's length.
  bool _searching = false;
  std::array<std::uint8_t, MAX_CELLS> _target{};
  Cells _cells{};
  std::vector<Frame> _stack;
  int _depth = 0;
  int _threshold = 0;
  int _length = 0;
  std::int64_t _stretch_nodes = 0;
  std::int64_t _nodes = 0;
  bool _done = false;
};
