#include "rules/solver_tables.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_io.h"
#include "files/paths.h"
#include "files/pending_files.h"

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

// A chunk of a blocking build: the work between looks at the lock.
constexpr std::int64_t BLOCKING_CHUNK = 1 << 20;
// Reading a file, a unit of work is this many bytes: a slice of work takes
// about as long read as built.
constexpr std::size_t BYTES_PER_WORK = 256;

}  // namespace

SolverTables::SolverTables(std::vector<std::filesystem::path> folders)
    : _full_3(3, every_tile_3()),
      _groups_4{PatternDb(4, {BLOCKS_4[0].begin(), BLOCKS_4[0].end()}),
                PatternDb(4, {BLOCKS_4[1].begin(), BLOCKS_4[1].end()}),
                PatternDb(4, {COLUMN_4.begin(), COLUMN_4.end()})},
      _folders(std::move(folders)) {}

SolverTables& SolverTables::shared() {
  static SolverTables tables(game_folders());
  return tables;
}

std::vector<std::filesystem::path> SolverTables::game_folders() {
  std::vector<std::filesystem::path> folders;
  if (!eng::data_dir().empty()) folders.push_back(eng::data_dir() / "tables");
  // Where this build writes them, for runs from the build tree.
  folders.emplace_back(VQ_BUILD_TABLES_DIR);
  return folders;
}

std::string SolverTables::file_name(int side) {
  return "solver-" + std::to_string(side) + "x" + std::to_string(side) + ".tables";
}

bool SolverTables::ready(int side) const {
  return _ready[ready_slot(side)].load(std::memory_order_acquire);
}

bool SolverTables::build_step(int side, std::int64_t work) {
  if (ready(side)) return true;
  const std::lock_guard lock(_building);
  // Another thread may have finished them while this one waited.
  if (ready(side)) return true;
  if (read_step(side, work)) return ready(side);
  // One table at a time, so only one table's bookkeeping is held at once.
  for (PatternDb& db : of_side(side)) {
    if (db.built()) continue;
    if (!db.build_step(work)) return false;
    work = 0;
  }
  finish(side, Origin::built);
  return true;
}

bool SolverTables::read_step(int side, std::int64_t work) {
  const std::size_t slot = ready_slot(side);
  std::optional<TablesFileReader>& reader = _reading[slot];
  for (;;) {
    if (!reader) {
      if (_next_folder[slot] == _folders.size()) return false;
      const std::filesystem::path path = _folders[_next_folder[slot]] / file_name(side);
      // A web page fetches the tables after start: wait for them rather
      // than build what is about to arrive.
      if (eng::on_its_way(path)) {
        eng::hurry_file(path);
        return true;
      }
      ++_next_folder[slot];
      reader.emplace(path, side, of_side(side));
    }
    if (!reader->step(static_cast<std::size_t>(std::max<std::int64_t>(work, 1)) * BYTES_PER_WORK))
      return true;
    if (reader->ok()) {
      std::vector<std::vector<std::uint8_t>> tables = reader->take_entries();
      std::span<PatternDb> dbs = of_side(side);
      for (std::size_t i = 0; i < dbs.size(); ++i) dbs[i].adopt(std::move(tables[i]));
      reader.reset();
      finish(side, Origin::file);
      return true;
    }
    // Refused (a missing file at once): the next folder.
    reader.reset();
  }
}

void SolverTables::finish(int side, Origin origin) {
  _origin[ready_slot(side)].store(origin, std::memory_order_release);
  _ready[ready_slot(side)].store(true, std::memory_order_release);
}

void SolverTables::build(int side) {
  while (!build_step(side, BLOCKING_CHUNK)) {
  }
}

std::span<PatternDb> SolverTables::of_side(int side) {
  return side == 3 ? std::span<PatternDb>(&_full_3, 1) : std::span<PatternDb>(_groups_4);
}

std::span<const PatternDb> SolverTables::of_side(int side) const {
  return side == 3 ? std::span<const PatternDb>(&_full_3, 1) : std::span<const PatternDb>(_groups_4);
}

std::size_t SolverTables::bytes(int side) const {
  std::size_t sum = 0;
  for (const PatternDb& db : of_side(side)) sum += db.size();
  return sum;
}

bool SolverTables::save(int side, const std::filesystem::path& path) const {
  return ready(side) && eng::replace_file(path, tables_file_text(side, of_side(side)));
}

bool SolverTables::load(int side, const std::filesystem::path& path) {
  TablesFileReader reader(path, side, of_side(side));
  reader.step(~std::size_t{0});
  if (!reader.ok()) return false;
  std::vector<std::vector<std::uint8_t>> tables = reader.take_entries();
  const std::lock_guard lock(_building);
  std::span<PatternDb> dbs = of_side(side);
  for (std::size_t i = 0; i < dbs.size(); ++i) dbs[i].adopt(std::move(tables[i]));
  finish(side, Origin::file);
  return true;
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
