#pragma once
// BeamSearch: a short way to bring the outer tiles of a 5×5 or 6×6 board
// home (all but its lower-right 4×4), or to solve it, looking at the whole
// board at once: the first step of Solver on large boards.
//
// It goes forward a move at a time keeping the width boards of least lower
// bound (grid distances plus linear conflicts, board_bounds.h) among the
// children of the boards it kept the move before; among children of one
// bound, those whose tile went towards its home first, then by the boards'
// hashes (as good as random, and the same every run). Moving every tile at
// once it finds far shorter ways than bringing lines home one after another
// (Reduction): on game shuffles Solver's ways come to 1.52 times the bound
// on 5×5 boards with a beam 1 000 boards wide, 1.60 on 6×6 ones 2 000 wide,
// against 1.66 and 1.86 by reductions. Its time grows with the width, some
// 10 ms a thousand boards on 5×5 and 20 ms on 6×6, and the moves fall with
// it (on 6×6, 1.66 at 1 000 boards, 1.62 at 1 500).
//
// What such a bound cannot see are the last few tiles, where every way
// home first undoes some of what was done; so boards whose outer tiles are
// home count as an end too, their last 4×4 part left to the 4×4 search,
// and the search ends once no board can end sooner than the best of them,
// its 4×4 part taken as its bound times finish. A search whose least bound
// has not fallen for stall moves ends on the first board of that bound: a
// few outer tiles out of turn among themselves, with every way home first
// taking them further off (one board in a hundred; Solver goes on from
// there by reductions).
//
// A child is never its parent's parent nor a board kept two moves before,
// and two children of a layer that are one board are kept once; a board may
// come back later, which leaves a loop in the way that Polish cuts. It runs
// in slices: step() does a number of units of work (a child looked at, a
// board kept) and says when
// the answer is ready; the answer does not depend on how the work was
// sliced, and no unit is longer than choosing among one move's children
// (some 0.2 ms, 2 000 boards wide).
//
// Not for: 3×3 and 4×4 boards (exact searches), or shortest ways.

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "rules/puzzle.h"
#include "rules/solver_tables.h"

class BeamSearch {
 public:
  struct Effort {
    int width = 1000;
    int stall = 40;
    // The 4×4 part's expected moves over its bound, in percent.
    int finish = 115;
  };
  enum class End { solved, last_four, stalled };

  // The 4×4 tables must be ready and outlive the search.
  BeamSearch(const Puzzle& board, const SolverTables& tables, Effort effort);

  // Does about work units of work; true once the answer is ready.
  bool step(std::int64_t work);
  bool done() const { return _done; }
  // How the way ends, and the cells to tap; complete once done().
  End end() const { return _end; }
  const std::vector<int>& taps() const { return _taps; }
  // Children looked at so far.
  std::int64_t nodes() const { return _nodes; }

 private:
  static constexpr int MAX_CELLS = 36;
  static constexpr int MAX_LINES = 12;
  // A board kept, with what its children are told from.
  struct Board {
    std::array<std::uint8_t, MAX_CELLS> cells{};      // the tile in each cell
    std::array<std::uint8_t, MAX_LINES> conflicts{};  // of the rows, then the columns
    std::uint64_t hash = 0;
    std::int32_t link = -1;  // the move that led here, in _links
    std::uint16_t bound = 0;
    std::uint8_t gap = 0;
    std::uint8_t from = 0xFF;  // the gap's cell before, which the children do not go back to
    std::uint8_t astray = 0;   // outer tiles not at home
  };
  // A child of a kept board, as much as choosing among them needs.
  struct Child {
    std::uint64_t hash = 0;
    std::uint16_t parent = 0;  // in _layer
    // Twice the bound, plus one unless the tile slid towards its home.
    std::uint16_t rank = 0;
    std::uint8_t to = 0;  // the cell tapped
    // The tile's home line, when its conflicts changed, and what they are now.
    std::uint8_t line = NO_LINE;
    std::uint8_t line_conflicts = 0;
    std::uint8_t astray = 0;
  };
  struct Link {
    std::int32_t parent = -1;
    std::uint8_t tap = 0;
  };

  // The boards of one layer, by hash: the low bits choose the slot, the
  // high 32 are kept. A board taken for another (some 2⁻³² a pair) is only
  // left out, a beam one board narrower. Emptied slot by slot.
  class LayerSet {
   public:
    void reset(std::size_t boards);
    bool contains(std::uint64_t hash) const;
    // False when the board is there already.
    bool insert(std::uint64_t hash);
    void clear();

   private:
    // 0 marks a free slot.
    static std::uint32_t fingerprint(std::uint64_t hash) {
      return static_cast<std::uint32_t>(hash >> 32) | 1;
    }

    std::vector<std::uint32_t> _slots;
    std::vector<std::uint32_t> _taken;
    std::size_t _mask = 0;
  };

  std::int64_t expand(std::int64_t work);
  void add_children(const Board& board, std::uint32_t parent);
  // Keeps the width children of least rank, to be made into the next layer.
  std::int64_t choose();
  void keep_best(std::size_t width);
  // Makes about work of the kept children into boards, and once all are,
  // moves on to their layer or ends.
  std::int64_t make(std::int64_t work);
  // The conflicts of line once tile has slid from cell to into the board's gap.
  int conflicts_after(const Board& board, int line, int tile, int to) const;
  bool is_outer(int tile) const { return _outer[static_cast<std::size_t>(tile)] != 0; }
  int last_four_bound(const Board& board) const;
  void finish(std::int32_t link, End end);

  const SolverTables& _tables;
  Effort _effort;
  int _side;
  int _gap_tile;
  // _distance[tile × cells + cell]: the tile's grid distance from home.
  std::vector<std::uint8_t> _distance;
  std::array<std::uint8_t, MAX_CELLS> _outer{};
  // A line's code has a digit for each of its cells, of radix side + 1, the
  // first cell's lowest: _place[line × cells + tile], where along the line
  // the tile in it belongs, or the side when elsewhere (or the gap). The
  // line's conflicts are read off by code.
  std::vector<std::uint8_t> _place;
  std::array<int, 6> _power{};
  // The row and column of each cell, and its neighbours up, down, left and
  // right (NOWHERE past the edge).
  std::array<std::uint8_t, MAX_CELLS> _row{};
  std::array<std::uint8_t, MAX_CELLS> _col{};
  std::array<std::uint8_t, 4 * MAX_CELLS> _near{};
  std::array<std::array<std::uint8_t, 6>, MAX_LINES> _line_cells{};
  static constexpr std::uint8_t NOWHERE = 0xFF;
  static constexpr std::uint8_t NO_LINE = 0xFF;
  std::span<const std::uint8_t> _conflicts_by_code;
  std::vector<Board> _layer;
  std::vector<Board> _next;
  std::vector<Child> _children;
  int _low_rank = INT_MAX;   // of _children
  std::vector<Child> _ties;  // those of the rank where the width runs out
  // Chunked, so that growing never copies what is there (a wide beam's
  // moves come to megabytes).
  std::deque<Link> _links;
  // The boards of the last three layers, by depth modulo 3: a child is not
  // kept when it is a board of the layer before its parent's (a move's
  // parity rules out the parent's own layer), nor twice in its own.
  std::array<LayerSet, 3> _kept;
  std::size_t _expanded = 0;  // boards of _layer whose children are in _children
  bool _chosen = false;       // the children are chosen and being made
  std::size_t _made = 0;      // of them
  // The least bound of the boards made so far for the next layer, and its move.
  int _layer_least = INT_MAX;
  std::int32_t _layer_least_link = -1;
  int _depth = 0;
  // The least bound so far, the depth it was reached at and the move that
  // led to its board (−1: the first board's).
  int _least = 0;
  int _least_depth = 0;
  std::int32_t _least_link = -1;
  // The best board of outer tiles home so far: its estimated moves to solved.
  std::int32_t _best_link = -1;
  int _best_estimate = 0;
  std::int64_t _nodes = 0;
  std::vector<int> _taps;
  End _end = End::solved;
  bool _done = false;
};
