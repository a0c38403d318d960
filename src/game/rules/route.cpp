#include "rules/route.h"

#include <algorithm>
#include <cassert>

namespace {

int sign(int v) {
  return (v > 0) - (v < 0);
}

[[maybe_unused]] bool leads_home(Puzzle board, const std::vector<int>& taps) {
  for (const int cell : taps)
    if (board.slide(cell).size() != 1) return false;
  return board.is_solved();
}

}  // namespace

void Route::reset(const Puzzle& board) {
  _boards.clear();
  _taps.clear();
  _left_at = board;
  _gap_path = {board.hole()};
  _last = board;
}

void Route::set(const Puzzle& from, const std::vector<int>& taps) {
  _boards.clear();
  _taps = taps;
  Puzzle walk = from;
  _boards.push_back(walk.cells);
  for (const int cell : taps) {
    walk.slide(cell);
    _boards.push_back(walk.cells);
  }
  // Standing on it now, the player has no way back to walk.
  if (place_of(_last.cells) >= 0) reset_path();
}

void Route::reset_path() {
  _left_at = _last;
  _gap_path = {_last.hole()};
}

void Route::moved(const Puzzle& now) {
  Puzzle one_slide = _last;
  const bool followed =
      one_slide.n == now.n && !one_slide.slide(now.hole()).empty() && one_slide.cells == now.cells;
  const Puzzle::Coord from = _last.cell(_last.hole()), to = now.cell(now.hole());
  _last = now;
  if (!followed || place_of(now.cells) >= 0) {
    reset_path();
    return;
  }
  // The gap went from one cell to the other in a line, a cell a tile; a
  // step straight back cancels the step before.
  const Puzzle::Coord step{sign(to.col - from.col), sign(to.row - from.row)};
  for (Puzzle::Coord at = from; at != to;) {
    at = {at.col + step.col, at.row + step.row};
    const int cell = now.index(at);
    if (_gap_path.size() >= 2 && _gap_path[_gap_path.size() - 2] == cell)
      _gap_path.pop_back();
    else
      _gap_path.push_back(cell);
  }
}

int Route::place_of(const std::vector<std::int32_t>& cells) const {
  const auto it = std::find(_boards.begin(), _boards.end(), cells);
  return it == _boards.end() ? -1 : static_cast<int>(it - _boards.begin());
}

int Route::next_tap(const Puzzle& now) const {
  const int place = place_of(now.cells);
  return place >= 0 && place < static_cast<int>(_taps.size()) ? _taps[static_cast<std::size_t>(place)] : -1;
}

std::vector<int> Route::known_way(const Puzzle& now) const {
  const int rejoin = place_of(_left_at.cells);
  if (now.cells != _last.cells || rejoin < 0) return {};
  // Back along the gap's path, each tap the cell it came from, then on.
  std::vector<int> way(_gap_path.rbegin() + 1, _gap_path.rend());
  way.insert(way.end(), _taps.begin() + rejoin, _taps.end());
  assert(leads_home(now, way) && "the way back and the route's rest solve the board");
  return way;
}
