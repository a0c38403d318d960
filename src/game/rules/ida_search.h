#pragma once
// IdaSearch: the shortest solution of one 4×4 board, found by iterative
// deepening A* on the pattern-database bound of SolverTables (or, with the
// bound weighted, a solution a little longer, found much sooner). Its depth-first
// search keeps an explicit stack instead of recursing, so it can stop after
// any number of nodes and go on where it stopped: step() runs a slice, and
// the answer is ready when it returns true.
//
// Not for: other sizes (Solver picks the method by size, and maps a larger
// board's last 4×4 onto one of these), or boards that cannot be solved.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "rules/solver_tables.h"

// How much more the bound counts than the moves made, as a fraction: 1/1
// finds a shortest solution; more finds a longer one much sooner.
struct SearchWeight {
  int num = 1;
  int den = 1;
};

class IdaSearch {
 public:
  // cells[i]: the tile in cell i (tile t at home in cell t, 15 the gap). The
  // 4×4 tables must be ready and outlive the search.
  IdaSearch(const SolverTables& tables, const std::array<std::uint8_t, 16>& cells, SearchWeight weight = {});
  // An exact search that knows a solution of known moves already: it stops
  // as soon as no shorter one can exist (known_is_shortest(), taps() empty)
  // or with a shorter one, which saves the deepest iterations.
  IdaSearch(const SolverTables& tables, const std::array<std::uint8_t, 16>& cells, int known);

  // Visits about nodes search nodes; true once the solution is found.
  bool step(std::int64_t nodes);
  bool done() const { return _done; }
  // The cells to tap, in order; complete once done().
  std::vector<int> taps() const;
  // Whether the search ended because no solution is shorter than the known one.
  bool known_is_shortest() const { return _known_is_shortest; }
  // Nodes visited so far and the cost bound of the current iteration (in
  // moves times the weight's denominator).
  std::int64_t nodes() const { return _nodes; }
  int threshold() const { return _threshold; }

 private:
  // No 4×4 board needs more moves than this.
  static constexpr int LONGEST = 80;
  static constexpr int NO_DIRECTION = 4;

  struct Frame {
    std::uint8_t gap = 0;
    std::uint8_t next_direction = 0;
    std::uint8_t arrived_by = NO_DIRECTION;
    // Plain entries of the three groups, then the mirrored ones.
    std::array<std::uint8_t, 2 * SolverTables::GROUPS_4> entries{};
  };

  int bound_of(const Frame& f) const;
  // Ends the search when the bound has reached the known solution's length.
  void give_up_at_known();
  // Slides the tile of cell `to` into the gap of the frame at depth and
  // fills the next frame; undo puts it back.
  void advance(int to, int direction);
  void retreat();
  // Fills in the mirrored board's entry of the tile that advance moved.
  void look_in_mirror();
  // Records tile in cell and the gap in gap, in both views of the board.
  void place(std::uint8_t tile, std::uint8_t cell, std::uint8_t gap);

  int cost_of(int depth, int bound) const { return _weight.den * depth + _weight.num * bound; }

  const SolverTables& _tables;
  SearchWeight _weight;
  std::array<std::uint8_t, 16> _cells{};
  std::array<std::uint8_t, 16> _where{};
  // _where of the board mirrored about its main diagonal.
  std::array<std::uint8_t, 16> _mirror_where{};
  std::array<std::int8_t, 16> _group{};
  std::array<std::uint8_t, 16> _mirror{};
  // Deep enough for any path within a bound (see the constructor).
  std::vector<Frame> _stack;
  int _depth = 0;
  int _threshold = 0;
  int _next_threshold = 0;
  std::int64_t _nodes = 0;
  // The length of a solution known beforehand, or INT_MAX.
  int _known = INT_MAX;
  bool _known_is_shortest = false;
  bool _done = false;
};
