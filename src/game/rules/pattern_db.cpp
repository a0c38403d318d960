/*
 * Searches breadth first from the solved placement and writes into each entry the distance at
 * which its placement first turns up. build_step() calls start() once, then feeds the states of
 * _layer to expand(), which slides the tiles and hands each result to reach(). New states gather
 * in _next, which becomes the layer when the current one is used up; when both are empty the table
 * is complete and the search's memory is given back. Sets of cells are bit masks, bit c for cell
 * c. adopt() puts a ready table in place of the search.
 */
#include "rules/pattern_db.h"

#include <array>
#include <bit>
#include <cassert>
#include <utility>

namespace {

// The largest board has 16 cells, and one of them is the gap.
constexpr int MAX_TILES = 15;

}  // namespace

PatternDb::PatternDb(int side, std::vector<int> tiles)
    : _side(side), _cells(side * side), _tiles(std::move(tiles)) {
  assert(side >= 2 && side <= 4 && "PatternDb works on boards of side 2 to 4");
  assert(!_tiles.empty() && static_cast<int>(_tiles.size()) < _cells && "a pattern leaves the gap out");
  _all = (1u << _cells) - 1;
  // These masks stop a sideways shift from wrapping into the next row. On side 3 they are
  // 110110110 and 011011011 in binary, cell 0 being the lowest bit.
  for (int row = 0; row < _side; ++row) {
    _not_first_col |= ((1u << (_side - 1)) - 1) << (row * _side + 1);
    _not_last_col |= ((1u << (_side - 1)) - 1) << (row * _side);
  }
  // The number of placements is a falling product: three tiles on nine cells give 9 · 8 · 7 = 504.
  for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) _size *= static_cast<std::size_t>(_cells - i);
}

void PatternDb::start() {
  _started = true;
  _table.assign(_size, UNREACHED);
  // One bit for each state, rounded up to whole 64-bit words.
  _seen.assign((_size * static_cast<std::size_t>(_cells) + 63) / 64, 0);
  // Cells 0 to 8 and cells 0 to 15 both need four bits, so a mask and a cell pack into one table
  // index; on 16 cells that makes 2^20 entries of two bytes.
  _cell_bits = std::bit_width(static_cast<unsigned>(_cells - 1));
  _regions.assign(std::size_t{1} << (_cells + _cell_bits), 0);
  for (std::uint32_t free = 0; free <= _all; ++free)
    for (int cell = 0; cell < _cells; ++cell)
      if (free & (1u << cell))
        _regions[(static_cast<std::size_t>(free) << _cell_bits) | static_cast<std::size_t>(cell)] =
            static_cast<std::uint16_t>(flood(1u << cell, free));
  std::array<std::uint8_t, MAX_TILES> home{};
  std::uint32_t taken = 0;
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    assert(_tiles[i] >= 0 && _tiles[i] < _cells - 1 && "pattern tiles are tiles, not the gap");
    home[i] = static_cast<std::uint8_t>(_tiles[i]);
    taken |= 1u << _tiles[i];
  }
  // region_from() reads _regions, so this must follow the loop that fills it.
  const std::uint32_t region = region_from(_cells - 1, _all & ~taken);
  _table[index(home.data())] = 0;
  _settled = 1;
  // The lowest cell stands for the whole region, so gap cells that reach each other make one
  // state, not several.
  const State start = index(home.data()) * static_cast<std::uint32_t>(_cells) +
                      static_cast<std::uint32_t>(std::countr_zero(region));
  _seen[start / 64] |= std::uint64_t{1} << (start % 64);
  _layer.push_back(start);
}

// With all eight tiles of a 3×3 board only half the placements can be reached, so the fraction
// climbs to 0.5 and then jumps to 1.
double PatternDb::progress() const {
  return built() ? 1.0 : static_cast<double>(_settled) / static_cast<double>(_size);
}

bool PatternDb::build_step(std::int64_t work) {
  if (!_started) start();
  while (!built() && work-- > 0) {
    // _distance must rise before the new layer is expanded, because reach() writes _distance + 1.
    // built() looks at whether the vectors are empty, not at _layer_pos, so the search ends only
    // with the swap that brings in an empty layer.
    if (_layer_pos == _layer.size()) {
      _layer.swap(_next);
      _next.clear();
      _layer_pos = 0;
      ++_distance;
      if (_layer.empty()) break;
    }
    expand(_layer[_layer_pos++]);
  }
  if (built()) release_build_state();
  return built();
}

bool PatternDb::adopt(std::vector<std::uint8_t> entries) {
  if (entries.size() != _size) return false;
  _table = std::move(entries);
  _started = true;
  // Emptying both layers with _started set is what makes built() true; a search under way is
  // dropped with them.
  release_build_state();
  _settled = _size;
  return true;
}

void PatternDb::release_build_state() {
  // The bookkeeping is as large as the table itself; only the table stays.
  std::vector<std::uint64_t>().swap(_seen);
  // Swapping with a temporary frees the memory, where clear() would keep the capacity.
  std::vector<State>().swap(_layer);
  std::vector<State>().swap(_next);
  std::vector<std::uint16_t>().swap(_regions);
}

// The inverse of index(): the digits come off last tile first. On nine cells, tiles in cells 4 and
// 7 have index 4 · 8 + 6 = 38; 38 % 8 gives rank 6, which is cell 7 once cell 4 is left out.
void PatternDb::unrank(std::uint32_t idx, std::uint8_t* positions) const {
  const int k = static_cast<int>(_tiles.size());
  std::array<std::uint32_t, MAX_TILES> rank{};
  for (int i = k - 1; i >= 0; --i) {
    const auto radix = static_cast<std::uint32_t>(_cells - i);
    rank[static_cast<std::size_t>(i)] = idx % radix;
    idx /= radix;
  }
  std::uint32_t used = 0;
  for (int i = 0; i < k; ++i) {
    // The rank-th cell not yet used, counting from cell 0.
    std::uint32_t free = _all & ~used;
    // Each step clears the lowest set bit, which skips one free cell.
    for (std::uint32_t skip = rank[static_cast<std::size_t>(i)]; skip > 0; --skip) free &= free - 1;
    positions[i] = static_cast<std::uint8_t>(std::countr_zero(free));
    used |= 1u << positions[i];
  }
}

std::uint32_t PatternDb::neighbours(std::uint32_t mask) const {
  return (((mask << 1) & _not_first_col) | ((mask >> 1) & _not_last_col) | (mask << _side) |
          (mask >> _side)) &
         _all;
}

// Grows the region by one step at a time until nothing is added. The seed itself must be free, as
// start() makes sure.
std::uint32_t PatternDb::flood(std::uint32_t seed, std::uint32_t free) const {
  std::uint32_t region = seed;
  for (;;) {
    const std::uint32_t grown = (region | neighbours(region)) & free;
    if (grown == region) return region;
    region = grown;
  }
}

void PatternDb::expand(State state) {
  const auto cells = static_cast<std::uint32_t>(_cells);
  std::array<std::uint8_t, MAX_TILES> positions{};
  unrank(state / cells, positions.data());
  std::uint32_t taken = 0;
  for (std::size_t i = 0; i < _tiles.size(); ++i) taken |= 1u << positions[i];
  const std::uint32_t free = _all & ~taken;
  const std::uint32_t region = region_from(static_cast<int>(state % cells), free);
  // The successors first, then their bookkeeping: the bits are far apart in
  // memory, and asking for all of them at once lets their loads overlap.
  std::array<State, MAX_TILES * 4> reached{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    const std::uint8_t from = positions[i];
    // Each cell of the gap's region next to the tile is a slide of it.
    for (std::uint32_t targets = neighbours(1u << from) & region; targets != 0; targets &= targets - 1) {
      const auto to = static_cast<std::uint8_t>(std::countr_zero(targets));
      positions[i] = to;
      // The tile's old cell becomes free and holds the gap after the slide, so the new region is
      // looked up from there.
      const std::uint32_t moved_free = (free & ~(1u << to)) | (1u << from);
      const State next = index(positions.data()) * cells +
                         static_cast<std::uint32_t>(std::countr_zero(region_from(from, moved_free)));
      __builtin_prefetch(&_seen[next / 64]);
      // A tile has at most four neighbouring cells, so reached cannot overflow.
      reached[count++] = next;
    }
    // The tile goes back before the next one moves, since index() reads all the positions.
    positions[i] = from;
  }
  for (std::size_t i = 0; i < count; ++i) reach(reached[i]);
}

void PatternDb::reach(State state) {
  std::uint64_t& word = _seen[state / 64];
  const std::uint64_t bit = std::uint64_t{1} << (state % 64);
  if (word & bit) return;
  word |= bit;
  _next.push_back(state);
  const std::uint32_t idx = state / static_cast<std::uint32_t>(_cells);
  // A placement can come up again with another gap region. That is a new state, but the entry
  // keeps its first distance, which is the smallest because layers come in rising order.
  if (_table[idx] == UNREACHED) {
    _table[idx] = static_cast<std::uint8_t>(_distance + 1);
    ++_settled;
  }
}
