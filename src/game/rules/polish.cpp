#include "rules/polish.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_map>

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
    : _start(board), _effort(effort), _taps(without_loops(board, taps)) {
  assert(effort.window >= 2 && effort.window <= 255 && effort.passes >= 1 &&
         "stretches of 2 to 255 moves, one round at least");
  _boards.push_back(WaySearch::cells_of(board));
  walk_from(0);
}

void Polish::walk_from(std::size_t from) {
  const int gap_tile = _start.hole_id();
  _boards.resize(from + 1);
  for (std::size_t i = from; i < _taps.size(); ++i) {
    WaySearch::Cells next = _boards[i];
    const auto gap = static_cast<std::size_t>(std::find(next.begin(), next.end(), gap_tile) - next.begin());
    const auto tap = static_cast<std::size_t>(_taps[i]);
    next[gap] = next[tap];
    next[tap] = static_cast<std::uint8_t>(gap_tile);
    _boards.push_back(next);
  }
}

std::int64_t Polish::nodes() const {
  return _finished_nodes + (_search ? _search->nodes() : 0);
}

bool Polish::step(std::int64_t work) {
  while (!_done && work > 0) work -= _search ? search(work) : begin_stretch();
  return _done;
}

std::int64_t Polish::begin_stretch() {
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
  // Every way between two boards has the parity of any other: a shorter
  // one has two moves fewer at least.
  _search.emplace(_start.n, _boards[_at], _boards[end], _length - 2, _effort.window_nodes);
  return _start.n * _start.n;
}

std::int64_t Polish::search(std::int64_t work) {
  const std::int64_t before = _search->nodes();
  if (_search->step(work)) {
    if (_search->found()) {
      // The found way takes the stretch's place, and the stretch from here
      // is looked at again.
      const std::vector<int>& shorter = _search->taps();
      const auto begin = _taps.begin() + static_cast<std::ptrdiff_t>(_at);
      _taps.erase(begin, begin + _length);
      _taps.insert(_taps.begin() + static_cast<std::ptrdiff_t>(_at), shorter.begin(), shorter.end());
      walk_from(_at);
      _shortened = true;
    } else {
      ++_at;
    }
    _finished_nodes += _search->nodes();
    _search.reset();
  }
  return std::max<std::int64_t>(1, (_search ? _search->nodes() : 0) - before + 1);
}
