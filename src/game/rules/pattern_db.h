#pragma once
// PatternDb: a pattern database for a board of side 3 or 4. For every
// placement of a chosen set of tiles (the pattern) it holds the fewest moves
// *of pattern tiles* that bring them all home, wherever the other tiles and
// the gap stand. Since a move slides one tile, the entries of patterns that
// share no tile add up to a lower bound of the moves that solve a board; a
// pattern of every tile of a 3×3 board holds the exact distance of each
// position.
//
// It is built by a breadth-first search from the solved placement, in steps
// of bounded work, so that a frame loop without threads can build it a slice
// at a time. The search's states are a placement together with the region
// the gap can reach without moving a pattern tile (moves of other tiles cost
// nothing), so one entry is the fewest pattern moves over every gap cell.
//
// Not for: boards of side 5 or more (a placement is a mask of 16 cells),
// patterns with the gap in them, or concurrent building (the owner of a
// table that is still being built steps it from one thread at a time).

#include <cstdint>
#include <span>
#include <vector>

class PatternDb {
 public:
  // Entries of placements that the search never reached (the other parity
  // of a full 3×3 pattern) hold this.
  static constexpr std::uint8_t UNREACHED = 0xFF;

  // The pattern's tiles on a board of side (3 or 4); tile t is at home in
  // cell t and the gap's home is the last cell. Nothing is allocated before
  // the first build step.
  PatternDb(int side, std::vector<int> tiles);

  // Expands about work search states; true once the table is complete.
  bool build_step(std::int64_t work);
  bool built() const { return _started && _layer.empty() && _next.empty(); }
  // The fraction of entries settled so far, 0 … 1.
  double progress() const;

  const std::vector<int>& tiles() const { return _tiles; }
  // Entries (one byte each) of the finished table.
  std::size_t size() const { return _size; }
  // The finished table's entries, or none before it is built.
  std::span<const std::uint8_t> entries() const {
    return built() ? std::span<const std::uint8_t>(_table) : std::span<const std::uint8_t>();
  }
  // Takes the entries of an earlier build of the same pattern, as a table
  // read back from a file; false, and nothing changes, unless there are
  // size() of them.
  bool adopt(std::vector<std::uint8_t> entries);

  // The index of the placement where pattern tile i stands in cell
  // positions[i]: the positions as digits of falling radix n², n² − 1, …,
  // each counted among the cells not taken by an earlier one. (Comparisons
  // rather than a population count, which not every target has as one
  // instruction.)
  std::uint32_t index(const std::uint8_t* positions) const {
    std::uint32_t idx = 0;
    const int k = static_cast<int>(_tiles.size());
    for (int i = 0; i < k; ++i) {
      std::uint32_t rank = positions[i];
      for (int j = 0; j < i; ++j) rank -= positions[j] < positions[i];
      idx = idx * static_cast<std::uint32_t>(_cells - i) + rank;
    }
    return idx;
  }
  // The entry of a placement index; valid once built.
  std::uint8_t at(std::uint32_t idx) const { return _table[idx]; }

 private:
  // A search state: placement index times the cell count plus the lowest
  // cell of the gap's region.
  using State = std::uint32_t;

  void start();
  void release_build_state();
  void unrank(std::uint32_t idx, std::uint8_t* positions) const;
  void expand(State state);
  // Records a state reached at the next layer's distance unless seen.
  void reach(State state);
  // The cells the gap reaches from cell through the free cells, from
  // _regions once it is filled.
  std::uint32_t region_from(int cell, std::uint32_t free) const {
    return _regions[(static_cast<std::size_t>(free) << _cell_bits) | static_cast<std::size_t>(cell)];
  }
  std::uint32_t flood(std::uint32_t seed, std::uint32_t free) const;
  std::uint32_t neighbours(std::uint32_t mask) const;

  int _side;
  int _cells;
  std::vector<int> _tiles;
  std::size_t _size = 1;
  std::vector<std::uint8_t> _table;
  std::uint32_t _all = 0;
  std::uint32_t _not_first_col = 0;
  std::uint32_t _not_last_col = 0;
  // Build state, released when complete.
  bool _started = false;
  // Every gap region, by free cells and starting cell: the search asks for
  // one at each move, too often to flood-fill each time.
  int _cell_bits = 0;
  std::vector<std::uint16_t> _regions;
  std::vector<std::uint64_t> _seen;
  std::vector<State> _layer;
  std::vector<State> _next;
  std::size_t _layer_pos = 0;
  std::uint8_t _distance = 0;
  std::size_t _settled = 0;
};
