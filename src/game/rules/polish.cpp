#include "rules/polish.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

// The gap's steps: up, down, left, right; d ^ 1 undoes d.
constexpr std::array<int, 4> STEP_ROW{-1, 1, 0, 0};
constexpr std::array<int, 4> STEP_COL{0, 0, -1, 1};

int neighbour(int side, int cell, int direction) {
  const int row = cell / side + STEP_ROW[static_cast<std::size_t>(direction)];
  const int col = cell % side + STEP_COL[static_cast<std::size_t>(direction)];
  return row < 0 || row >= side || col < 0 || col >= side ? -1 : row * side + col;
}

}  // namespace

std::vector<int> Polish::without_loops(const Puzzle& board, const std::vector<int>& taps) {
  const auto key = [](const Puzzle& p) {
    return std::string(reinterpret_cast<const char*>(p.cells.data()), p.cells.size() * sizeof(p.cells[0]));
  };
  // passed[i]: the board after i of the kept taps; where: the other way.
  std::vector<int> kept;
  std::vector<std::string> passed{key(board)};
  std::unordered_map<std::string, std::size_t> where{{passed.front(), 0}};
  Puzzle at = board;
  for (const int tap : taps) {
    [[maybe_unused]] const auto moved = at.slide(tap);
    assert(moved.size() == 1 && "a way taps a tile next to the gap");
    std::string now = key(at);
    if (const auto seen = where.find(now); seen != where.end()) {
      // Back where the way was after seen->second taps: what came since goes.
      while (kept.size() > seen->second) {
        where.erase(passed.back());
        passed.pop_back();
        kept.pop_back();
      }
      continue;
    }
    kept.push_back(tap);
    where.emplace(now, kept.size());
    passed.push_back(std::move(now));
  }
  return kept;
}

Polish::Polish(const Puzzle& board, std::vector<int> taps, Effort effort)
    : _start(board), _side(board.n), _effort(effort), _taps(without_loops(board, taps)) {
  assert(board.n * board.n <= MAX_CELLS && "boards up to 6×6");
  assert(effort.window >= 2 && effort.passes >= 1 && "stretches of two moves or more, one round at least");
  Cells first{};
  for (std::size_t c = 0; c < board.cells.size(); ++c) first[c] = static_cast<std::uint8_t>(board.cells[c]);
  _boards.push_back(first);
  walk_from(0);
  _stack.resize(static_cast<std::size_t>(effort.window) + 1);
}

int Polish::distance(int tile, int cell) const {
  const int home = _target[static_cast<std::size_t>(tile)];
  return std::abs(home / _side - cell / _side) + std::abs(home % _side - cell % _side);
}

void Polish::walk_from(std::size_t from) {
  const int gap_tile = _side * _side - 1;
  _boards.resize(from + 1);
  for (std::size_t i = from; i < _taps.size(); ++i) {
    Cells next = _boards[i];
    const auto gap = static_cast<std::size_t>(std::find(next.begin(), next.end(), gap_tile) - next.begin());
    const auto tap = static_cast<std::size_t>(_taps[i]);
    next[gap] = next[tap];
    next[tap] = static_cast<std::uint8_t>(gap_tile);
    _boards.push_back(next);
  }
}

bool Polish::step(std::int64_t work) {
  while (!_done && work > 0) work -= _searching ? search(work) : begin_stretch();
  return _done;
}

std::int64_t Polish::begin_stretch() {
  const int cells = _side * _side;
  const int gap_tile = cells - 1;
  if (_at + 2 > _taps.size()) {
    // The round is over; another only if this one made the way shorter.
    if (!_shortened || ++_pass == _effort.passes) {
      _done = true;
      return 1;
    }
    _shortened = false;
    _at = 0;
    // A replaced stretch may pass a board the way passes elsewhere.
    _taps = without_loops(_start, _taps);
    walk_from(0);
    return static_cast<std::int64_t>(_taps.size());
  }
  const std::size_t end = std::min(_taps.size(), _at + static_cast<std::size_t>(_effort.window));
  _length = static_cast<int>(end - _at);
  const Cells& from = _boards[_at];
  const Cells& to = _boards[end];
  for (int c = 0; c < cells; ++c) _target[to[static_cast<std::size_t>(c)]] = static_cast<std::uint8_t>(c);
  int bound = 0;
  int gap = 0;
  for (int c = 0; c < cells; ++c) {
    const int tile = from[static_cast<std::size_t>(c)];
    if (tile == gap_tile)
      gap = c;
    else
      bound += distance(tile, c);
  }
  // Every way between two boards has the parity of any other: a shorter
  // one has two moves fewer at least.
  if (bound + 2 > _length) {
    ++_at;
    return cells;
  }
  _cells = from;
  _stack[0] = {static_cast<std::uint8_t>(gap), 0, NO_DIRECTION, static_cast<std::uint8_t>(bound)};
  _depth = 0;
  _threshold = bound;
  _stretch_nodes = 0;
  _searching = true;
  return cells;
}

std::int64_t Polish::search(std::int64_t work) {
  const int gap_tile = _side * _side - 1;
  std::int64_t used = 0;
  bool over = false;  // no shorter way, or none found within the limit
  while (!over && used < work) {
    Frame& f = _stack[static_cast<std::size_t>(_depth)];
    if (f.next_direction == NO_DIRECTION) {
      if (_depth > 0) {
        const Frame& back = _stack[static_cast<std::size_t>(_depth - 1)];
        _cells[f.gap] = _cells[back.gap];
        _cells[back.gap] = static_cast<std::uint8_t>(gap_tile);
        --_depth;
        continue;
      }
      // Every way within the bound is tried; the next bound has the same parity.
      _threshold += 2;
      over = _threshold + 2 > _length;
      f.next_direction = 0;
      continue;
    }
    const int direction = f.next_direction++;
    if ((direction ^ 1) == f.arrived_by) continue;
    const int to = neighbour(_side, f.gap, direction);
    if (to < 0) continue;
    ++used;
    ++_nodes;
    if (++_stretch_nodes > _effort.window_nodes) {
      over = true;
      break;
    }
    const int tile = _cells[static_cast<std::size_t>(to)];
    const int bound = f.bound + distance(tile, f.gap) - distance(tile, to);
    if (_depth + 1 + bound > _threshold) continue;
    _cells[f.gap] = static_cast<std::uint8_t>(tile);
    _cells[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(gap_tile);
    ++_depth;
    _stack[static_cast<std::size_t>(_depth)] = {static_cast<std::uint8_t>(to), 0,
                                                static_cast<std::uint8_t>(direction),
                                                static_cast<std::uint8_t>(bound)};
    if (bound == 0) {
      // B reached in fewer moves: the found way takes the stretch's place,
      // and the stretch from here is looked at again.
      std::vector<int> shorter;
      for (int d = 1; d <= _depth; ++d) shorter.push_back(_stack[static_cast<std::size_t>(d)].gap);
      const auto begin = _taps.begin() + static_cast<std::ptrdiff_t>(_at);
      _taps.erase(begin, begin + _length);
      _taps.insert(_taps.begin() + static_cast<std::ptrdiff_t>(_at), shorter.begin(), shorter.end());
      walk_from(_at);
      _shortened = true;
      _searching = false;
      return used + static_cast<std::int64_t>(_taps.size() - _at);
    }
  }
  if (over) {
    _searching = false;
    ++_at;
  }
  return std::max<std::int64_t>(1, used);
}
