#pragma once
// WaySearch: the shortest way from one board to another of the same side
// (3 to 6) within a number of moves, by iterative deepening A* on the
// tiles' grid distances between their cells in the two boards, which no way
// between them can beat; its first round is bounded by the distances plus
// the linear conflicts (board_bounds.h's bound, with the second board's
// cells for homes). Keeping the conflicts at every node too costs more than
// it saves on the ways Polish asks for (some 20 moves). It gives up after a
// number of nodes, so it always ends; the searches are meant to be short:
// Polish runs one on each stretch of a way, Solver one on a board that the
// beam left with a few tiles astray.
//
// Its depth-first search keeps an explicit stack, so it runs in slices:
// step() visits a number of nodes and says when the answer is ready; the
// answer does not depend on the slicing.
//
// Not for: long ways (the bound is too weak to find them in time; Solver
// has better searches for those).

#include <array>
#include <cstdint>
#include <vector>

#include "rules/puzzle.h"

class WaySearch {
 public:
  static constexpr int MAX_CELLS = 36;
  // The tile in each cell, tile t at home in cell t of the solved board and
  // side² − 1 the gap; cells past side² unused.
  using Cells = std::array<std::uint8_t, MAX_CELLS>;

  static Cells cells_of(const Puzzle& board);

  // A way from `from` to `to` of at most `most` moves (at most 255), looked
  // for over at most node_limit nodes.
  WaySearch(int side, const Cells& from, const Cells& to, int most, std::int64_t node_limit);

  // Visits about work nodes; true once the search has ended.
  bool step(std::int64_t work);
  bool done() const { return _done; }
  // Whether it ended with a way, and the way: the cells to tap.
  bool found() const { return _found; }
  const std::vector<int>& taps() const { return _taps; }
  std::int64_t nodes() const { return _nodes; }

 private:
  static constexpr int NO_DIRECTION = 4;
  struct Frame {
    std::uint8_t gap = 0;
    std::uint8_t next_direction = 0;
    std::uint8_t arrived_by = NO_DIRECTION;
    std::uint8_t distances = 0;  // of the tiles from their cells in `to`
  };

  int distance(int tile, int cell) const;
  // Takes back the move into the frame at _depth.
  void undo();
  void finish(bool found);

  int _side;
  int _most;
  std::int64_t _node_limit;
  // _target[tile]: its cell in `to`; the row and column of each cell.
  std::array<std::uint8_t, MAX_CELLS> _target{};
  std::array<std::uint8_t, MAX_CELLS> _row{};
  std::array<std::uint8_t, MAX_CELLS> _col{};
  Cells _cells{};  // the search's board
  std::vector<Frame> _stack;
  int _depth = 0;
  int _threshold = 0;
  std::int64_t _nodes = 0;
  std::vector<int> _taps;
  bool _found = false;
  bool _done = false;
};
