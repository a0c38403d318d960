#include "rules/ida_search.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace {

// The gap's steps: up, down, left, right; d ^ 1 undoes d.
constexpr std::array<int, 4> STEP_ROW{-1, 1, 0, 0};
constexpr std::array<int, 4> STEP_COL{0, 0, -1, 1};

int neighbour(int cell, int direction) {
  const int row = cell / 4 + STEP_ROW[static_cast<std::size_t>(direction)];
  const int col = cell % 4 + STEP_COL[static_cast<std::size_t>(direction)];
  return row < 0 || row >= 4 || col < 0 || col >= 4 ? -1 : row * 4 + col;
}

}  // namespace

IdaSearch::IdaSearch(const SolverTables& tables, const std::array<std::uint8_t, 16>& cells,
                     SearchWeight weight)
    : _tables(tables), _weight(weight), _cells(cells) {
  assert(tables.ready(4) && "IdaSearch needs the 4×4 tables built");
  assert(weight.num >= weight.den && weight.den > 0 && "a weight of at least 1");
  // Along a shortest solution the cost den·g + num·h never passes
  // num·LONGEST (h being at most the moves left), so no iteration's bound
  // does, and a kept path is at most num·LONGEST/den moves deep; the stack
  // holds one frame more, the child being tried.
  _stack.resize(static_cast<std::size_t>(LONGEST * weight.num / weight.den + 2));
  for (int c = 0; c < 16; ++c) _where[_cells[static_cast<std::size_t>(c)]] = static_cast<std::uint8_t>(c);
  _mirror_where = SolverTables::mirrored_4(_where.data());
  for (int t = 0; t < 16; ++t)
    _mirror[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(SolverTables::mirror_4(t));
  for (int t = 0; t < 16; ++t)
    _group[static_cast<std::size_t>(t)] = static_cast<std::int8_t>(SolverTables::group_4(t));
  Frame& root = _stack[0];
  root.gap = _where[15];
  for (int g = 0; g < SolverTables::GROUPS_4; ++g) {
    root.entries[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(_tables.entry_4(g, _where.data()));
    root.entries[static_cast<std::size_t>(g + SolverTables::GROUPS_4)] =
        static_cast<std::uint8_t>(_tables.entry_4(g, _mirror_where.data()));
  }
  _threshold = cost_of(0, bound_of(root));
  _next_threshold = INT_MAX;
  _done = _threshold == 0;
}

IdaSearch::IdaSearch(const SolverTables& tables, const std::array<std::uint8_t, 16>& cells, int known)
    : IdaSearch(tables, cells) {
  assert(known >= 0 && "a known solution has a length");
  _known = known;
  give_up_at_known();
}

void IdaSearch::give_up_at_known() {
  // A bound of at least the known length leaves no room for a shorter
  // solution: every path shorter than the bound was tried.
  if (_done || _threshold < _known) return;
  _known_is_shortest = true;
  _done = true;
}

int IdaSearch::bound_of(const Frame& f) const {
  const auto& e = f.entries;
  return std::max(e[0] + e[1] + e[2], e[3] + e[4] + e[5]);
}

void IdaSearch::advance(int to, int direction) {
  const Frame& from = _stack[static_cast<std::size_t>(_depth)];
  Frame& next = _stack[static_cast<std::size_t>(_depth + 1)];
  const std::uint8_t tile = _cells[static_cast<std::size_t>(to)];
  _cells[from.gap] = tile;
  _cells[static_cast<std::size_t>(to)] = 15;
  place(tile, from.gap, static_cast<std::uint8_t>(to));
  next.gap = static_cast<std::uint8_t>(to);
  next.next_direction = 0;
  next.arrived_by = static_cast<std::uint8_t>(direction);
  next.entries = from.entries;
  // Only the moved tile's group changes; the mirrored board's entry waits
  // for look_in_mirror.
  const int plain = _group[tile];
  next.entries[static_cast<std::size_t>(plain)] =
      static_cast<std::uint8_t>(_tables.entry_4(plain, _where.data()));
  ++_depth;
}

void IdaSearch::look_in_mirror() {
  Frame& here = _stack[static_cast<std::size_t>(_depth)];
  const std::uint8_t tile = _cells[_stack[static_cast<std::size_t>(_depth - 1)].gap];
  const int mirrored = _group[_mirror[tile]];
  here.entries[static_cast<std::size_t>(mirrored + SolverTables::GROUPS_4)] =
      static_cast<std::uint8_t>(_tables.entry_4(mirrored, _mirror_where.data()));
}

void IdaSearch::retreat() {
  const Frame& here = _stack[static_cast<std::size_t>(_depth)];
  const Frame& back = _stack[static_cast<std::size_t>(_depth - 1)];
  const std::uint8_t tile = _cells[back.gap];
  _cells[here.gap] = tile;
  _cells[back.gap] = 15;
  place(tile, here.gap, back.gap);
  --_depth;
}

void IdaSearch::place(std::uint8_t tile, std::uint8_t cell, std::uint8_t gap) {
  _where[tile] = cell;
  _where[15] = gap;
  _mirror_where[_mirror[tile]] = _mirror[cell];
  _mirror_where[15] = _mirror[gap];
}

bool IdaSearch::step(std::int64_t nodes) {
  while (!_done && nodes > 0) {
    Frame& f = _stack[static_cast<std::size_t>(_depth)];
    if (f.next_direction == 4) {
      if (_depth > 0) {
        retreat();
        continue;
      }
      // Every path within the bound is tried: the next iteration goes as
      // far as the least bound that was cut off.
      _threshold = _next_threshold;
      _next_threshold = INT_MAX;
      f.next_direction = 0;
      give_up_at_known();
      continue;
    }
    const int direction = f.next_direction++;
    if ((direction ^ 1) == f.arrived_by) continue;
    const int to = neighbour(f.gap, direction);
    if (to < 0) continue;
    --nodes;
    ++_nodes;
    advance(to, direction);
    // Most children fall past the bound. One whose plain entries alone put
    // it past the bound and no lower than the next bound found so far is
    // cut off without the second table look-up, which cannot change either.
    const Frame& child = _stack[static_cast<std::size_t>(_depth)];
    const int plain_cost = cost_of(_depth, child.entries[0] + child.entries[1] + child.entries[2]);
    if (plain_cost > _threshold && plain_cost >= _next_threshold) {
      retreat();
      continue;
    }
    look_in_mirror();
    const int bound = bound_of(child);
    const int cost = cost_of(_depth, bound);
    if (cost > _threshold) {
      _next_threshold = std::min(_next_threshold, cost);
      retreat();
    } else if (bound == 0) {
      _done = true;
    } else {
      assert(_depth + 1 < static_cast<int>(_stack.size()) && "a path within the bound fits the stack");
    }
  }
  return _done;
}

std::vector<int> IdaSearch::taps() const {
  std::vector<int> cells;
  for (int d = 1; d <= _depth; ++d) cells.push_back(_stack[static_cast<std::size_t>(d)].gap);
  return cells;
}
