#include "rules/solver_tables.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Rows 0–1 and rows 2–3 of the first three columns, and the rest of the
// last column: compact blocks keep most of a tile's interactions with its
// neighbours inside one table. Mirrored, the same tables see the first
// three rows split by columns, a different partition, which is why the
// larger of the two bounds gains.
constexpr std::array<std::array<int, 6>, 2> BLOCKS_4{{{0, 1, 2, 4, 5, 6}, {8, 9, 10, 12, 13, 14}}};
constexpr std::array<int, 3> COLUMN_4{3, 7, 11};

std::vector<int> every_tile_3() {
  std::vector<int> tiles(8);
  std::iota(tiles.begin(), tiles.end(), 0);
  return tiles;
}

// A chunk of a build that stays well within a frame's slice.
constexpr std::int64_t BLOCKING_CHUNK = 1 << 20;

}  // namespace

SolverTables::SolverTables()
    : _full_3(3, every_tile_3()),
      _groups_4{PatternDb(4, {BLOCKS_4[0].begin(), BLOCKS_4[0].end()}),
                PatternDb(4, {BLOCKS_4[1].begin(), BLOCKS_4[1].end()}),
                PatternDb(4, {COLUMN_4.begin(), COLUMN_4.end()})} {}

SolverTables& SolverTables::shared() {
  static SolverTables tables;
  return tables;
}

bool SolverTables::ready(int side) const {
  return _ready[side == 3 ? 0 : 1].load(std::memory_order_acquire);
}

bool SolverTables::build_step(int side, std::int64_t work) {
  if (ready(side)) return true;
  const std::lock_guard lock(_building);
  if (side == 3) {
    if (_full_3.build_step(work)) _ready[0].store(true, std::memory_order_release);
    return ready(side);
  }
  // One table at a time, so only one table's bookkeeping is held at once.
  for (PatternDb& db : _groups_4) {
    if (db.built()) continue;
    if (!db.build_step(work)) return false;
    work = 0;
  }
  const bool all =
      std::all_of(_groups_4.begin(), _groups_4.end(), [](const PatternDb& db) { return db.built(); });
  if (all) _ready[1].store(true, std::memory_order_release);
  return all;
}

void SolverTables::build(int side) {
  while (!build_step(side, BLOCKING_CHUNK)) {
  }
}

std::size_t SolverTables::bytes(int side) const {
  if (side == 3) return _full_3.size();
  std::size_t sum = 0;
  for (const PatternDb& db : _groups_4) sum += db.size();
  return sum;
}

int SolverTables::distance_3(const std::uint8_t* where) const {
  // The pattern's tiles are 0 … 7 in order, so where[] is its placement.
  return _full_3.at(_full_3.index(where));
}

int SolverTables::group_4(int tile) {
  for (int g = 0; g < 2; ++g)
    if (std::find(BLOCKS_4[g].begin(), BLOCKS_4[g].end(), tile) != BLOCKS_4[g].end()) return g;
  if (std::find(COLUMN_4.begin(), COLUMN_4.end(), tile) != COLUMN_4.end()) return 2;
  return -1;
}

std::array<std::uint8_t, 16> SolverTables::mirrored_4(const std::uint8_t* where) {
  std::array<std::uint8_t, 16> mirrored{};
  for (int u = 0; u < 16; ++u)
    mirrored[static_cast<std::size_t>(u)] = static_cast<std::uint8_t>(mirror_4(where[mirror_4(u)]));
  return mirrored;
}

int SolverTables::bound_4(const std::uint8_t* where) const {
  const std::array<std::uint8_t, 16> other = mirrored_4(where);
  int plain = 0;
  int mirrored = 0;
  for (int g = 0; g < GROUPS_4; ++g) {
    plain += entry_4(g, where);
    mirrored += entry_4(g, other.data());
  }
  return std::max(plain, mirrored);
}
