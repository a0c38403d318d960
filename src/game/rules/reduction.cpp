/*
 * Works through two tile lists with one StageSearch each, the second started on the board the
 * first one's taps leave, and gathers all taps into one way.
 */
#include "rules/reduction.h"

#include <algorithm>
#include <cassert>

Reduction::Reduction(const Puzzle& board, int offset, First first, StageSearch::Effort effort)
    : _board(board), _offset(offset), _effort(effort) {
  const int n = board.n;
  std::vector<int> row;
  for (int col = offset; col < n; ++col) row.push_back(offset * n + col);
  std::vector<int> column;
  for (int r = offset; r < n; ++r) column.push_back(r * n + offset);
  std::vector<int> line = first == First::row ? row : column;
  std::vector<int> both = line;
  // The second list repeats the first line's tiles and takes the shared corner once: side 5,
  // offset 0, row first gives 0 to 4, then 5, 10, 15, 20.
  for (int tile : first == First::row ? column : row)
    if (std::find(both.begin(), both.end(), tile) == both.end()) both.push_back(tile);
  _stages = {std::move(line), std::move(both)};
}

bool Reduction::step(std::int64_t nodes) {
  while (!done() && nodes > 0) {
    if (!_search) _search.emplace(_board, _offset, _stages[_next], _effort);
    const std::int64_t before = _search->nodes();
    const bool ready = _search->step(nodes);
    // Charging at least 1 ends the loop even when a search step adds no nodes.
    nodes -= std::max<std::int64_t>(1, _search->nodes() - before);
    if (!ready) continue;
    for (int cell : _search->taps()) {
      [[maybe_unused]] const auto moved = _board.slide(cell);
      assert(moved.size() == 1 && "a stage taps a tile next to the gap");
      _taps.push_back(cell);
    }
    _finished_nodes += _search->nodes();
    _search.reset();
    ++_next;
  }
  return done();
}
