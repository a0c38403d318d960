#pragma once
// Reduction: one way to bring home the top row and the left column of the
// part of a 5×5 or 6×6 board from offset on (the part's outer "L"), which
// leaves a part one size smaller: a StageSearch for one line of the L, then
// one for the whole L, on a copy of the board, in slices. Solver runs the
// row-first and the column-first way and keeps the one whose moves plus the
// smaller part's lower bound are fewer, since the two leave the rest of the
// board in different states. It does so only where its BeamSearch stalled:
// bringing lines home one after another costs far more moves than moving
// every tile at once, but it always gets there.
//
// Not for: the part that is left (the next Reduction or the 4×4 search).

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/puzzle.h"
#include "rules/stage_search.h"

class Reduction {
 public:
  enum class First { row, column };

  Reduction(const Puzzle& board, int offset, First first, StageSearch::Effort effort);

  // Expands about nodes search nodes; true once the L is home.
  bool step(std::int64_t nodes);
  bool done() const { return _next == _stages.size(); }
  // The board after the taps, and the taps; complete once done().
  const Puzzle& board() const { return _board; }
  const std::vector<int>& taps() const { return _taps; }
  std::int64_t nodes() const { return _finished_nodes + (_search ? _search->nodes() : 0); }

 private:
  Puzzle _board;
  int _offset;
  StageSearch::Effort _effort;
  // The tiles each stage brings home: the first line, then the whole L.
  std::vector<std::vector<int>> _stages;
  std::size_t _next = 0;
  std::optional<StageSearch> _search;
  std::vector<int> _taps;
  std::int64_t _finished_nodes = 0;
};
