#include "rules/solver_tables.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_io.h"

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

// The tables' file: this, then (as 64-bit little-endian numbers) the side
// and for each table its tile count, tiles and entry count, then the
// entries; last the checksum of all before it.
constexpr std::string_view FILE_MAGIC = "VQ15PDB1";

void put(std::string& data, std::uint64_t value) {
  for (int byte = 0; byte < 8; ++byte) data.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

// FNV-1a: enough to tell a damaged or cut file from a whole one.
std::uint64_t checksum(std::string_view data) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : data) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ull;
  return hash;
}

// Reads the file's fields in turn; a field past the end reads as nothing.
struct FileReader {
  std::span<const std::uint8_t> rest;

  std::span<const std::uint8_t> bytes(std::size_t count) {
    if (count > rest.size()) count = rest.size();
    const std::span<const std::uint8_t> taken = rest.first(count);
    rest = rest.subspan(count);
    return taken;
  }
  // A number, or all ones (matching no field) past the end.
  std::uint64_t number() {
    const std::span<const std::uint8_t> raw = bytes(8);
    if (raw.size() < 8) return ~std::uint64_t{0};
    std::uint64_t value = 0;
    for (int byte = 7; byte >= 0; --byte) value = (value << 8) | raw[static_cast<std::size_t>(byte)];
    return value;
  }
  bool matches(std::string_view text) {
    const std::span<const std::uint8_t> raw = bytes(text.size());
    return raw.size() == text.size() &&
           std::equal(raw.begin(), raw.end(), text.begin(),
                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
  }
  bool at_end() const { return rest.empty(); }
};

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
  return _ready[ready_slot(side)].load(std::memory_order_acquire);
}

bool SolverTables::build_step(int side, std::int64_t work) {
  if (ready(side)) return true;
  const std::lock_guard lock(_building);
  // One table at a time, so only one table's bookkeeping is held at once.
  for (PatternDb& db : of_side(side)) {
    if (db.built()) continue;
    if (!db.build_step(work)) return false;
    work = 0;
  }
  _ready[ready_slot(side)].store(true, std::memory_order_release);
  return true;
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
  if (!ready(side)) return false;
  std::string data(FILE_MAGIC);
  put(data, static_cast<std::uint64_t>(side));
  for (const PatternDb& db : of_side(side)) {
    put(data, db.tiles().size());
    for (int tile : db.tiles()) put(data, static_cast<std::uint64_t>(tile));
    put(data, db.size());
    data.append(reinterpret_cast<const char*>(db.entries().data()), db.size());
  }
  put(data, checksum(data));
  return eng::replace_file(path, data);
}

bool SolverTables::load(int side, const std::filesystem::path& path) {
  const std::optional<std::vector<std::uint8_t>> file = eng::read_bytes(path);
  if (!file || file->size() < FILE_MAGIC.size() + 2 * sizeof(std::uint64_t)) return false;
  const std::span<const std::uint8_t> body(file->data(), file->size() - sizeof(std::uint64_t));
  FileReader sum{{file->data() + body.size(), sizeof(std::uint64_t)}};
  FileReader in{body};
  if (sum.number() != checksum({reinterpret_cast<const char*>(body.data()), body.size()})) return false;
  if (!in.matches(FILE_MAGIC) || in.number() != static_cast<std::uint64_t>(side)) return false;
  std::vector<std::vector<std::uint8_t>> tables;
  for (const PatternDb& db : of_side(side)) {
    if (in.number() != db.tiles().size()) return false;
    for (int tile : db.tiles())
      if (in.number() != static_cast<std::uint64_t>(tile)) return false;
    if (in.number() != db.size()) return false;
    const std::span<const std::uint8_t> entries = in.bytes(db.size());
    if (entries.size() != db.size()) return false;
    tables.emplace_back(entries.begin(), entries.end());
  }
  if (!in.at_end()) return false;
  const std::lock_guard lock(_building);
  std::span<PatternDb> dbs = of_side(side);
  for (std::size_t i = 0; i < dbs.size(); ++i) dbs[i].adopt(std::move(tables[i]));
  _ready[ready_slot(side)].store(true, std::memory_order_release);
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
