#pragma once
// SolverTables: the pattern databases behind the solver. For 3×3 boards one
// table of every tile, which is the exact distance of each of the 181 440
// positions (363 KB). For 4×4 boards three disjoint patterns, two blocks of
// six tiles (rows 0–1 and rows 2–3 of the first three columns) and the three
// upper tiles of the last column, one byte an entry: 2 × 5 765 760 + 3 360
// bytes, 11.5 MB. Their sum is a lower bound of a 4×4 board's distance, and
// so is the sum read from the board mirrored about its main diagonal (which
// maps the solved board onto itself); the bound is the larger of the two.
//
// The tables are built at first use, by breadth-first searches that run in
// slices of bounded work (build_step), so a frame loop without threads never
// waits for them; a blocking caller steps until ready. On one desktop core
// the 3×3 table takes some 50 ms and the 4×4 ones some 8 s (12 million
// search states for each six-tile table). Building keeps a bit per search
// state, the search's frontier and a 2 MB table of the gap's regions beside
// the table under construction, one table at a time: the process peaks near
// 50 MB while the 4×4 tables build and holds 11.5 MB once they are done.
//
// The build makes the tables' files (vq-solve --write-tables into the build
// tree's tables/, installed in the data directory's tables/; the format is
// TablesFile's), so a set given folders to look in first reads its tables
// from the first whole file found there, in the same slices of work (some
// 36 ms for 4×4 in one go), and builds them only when there is none or
// every one is damaged. The tables write no file by themselves.
//
// One process normally shares one set (shared(), which looks in the game's
// folders); a test may make its own. Stepping is safe from several threads
// (one builds or reads at a time); the lookups need the tables of their
// side to be ready and never change them.
//
// Not for: the search itself (IdaSearch, Solver) or boards of side 5 and up,
// whose lower bound is the Manhattan distance with linear conflicts.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/pattern_db.h"
#include "rules/tables_file.h"

class SolverTables {
 public:
  static constexpr int GROUPS_4 = 3;
  // Where a side's tables came from.
  enum class Origin { none, file, built };

  // folders: where to look for the tables' files, in order, before building.
  explicit SolverTables(std::vector<std::filesystem::path> folders = {});

  // The set the game, the tools, the tests and the benchmark share, which
  // looks in game_folders().
  static SolverTables& shared();
  // The data directory's tables/, then the build tree's.
  static std::vector<std::filesystem::path> game_folders();
  // The name of the file of side's tables in those folders: "solver-4x4.tables".
  static std::string file_name(int side);

  // Advances the build of the tables a board of side needs (3 or 4) by about
  // work units; true once they are ready.
  bool build_step(int side, std::int64_t work);
  bool ready(int side) const;
  // Read from a file or built, once ready; none before.
  Origin origin(int side) const { return _origin[ready_slot(side)].load(std::memory_order_acquire); }
  // Steps until the tables of side are ready.
  void build(int side);
  // Bytes held by the finished tables of side.
  std::size_t bytes(int side) const;

  // The finished tables of side as a file, and back in one go. save is
  // false when the tables are not ready or the file cannot be written (an
  // old file stays whole); load is false, and changes nothing, for a
  // missing, short or damaged file or one of other tables.
  bool save(int side, const std::filesystem::path& path) const;
  bool load(int side, const std::filesystem::path& path);

  // The exact distance of a 3×3 board, given where[t], the cell of tile t.
  int distance_3(const std::uint8_t* where) const;

  // The 4×4 group of a tile (the gap, 15, is in none: −1).
  static int group_4(int tile);
  // The cell or tile on the other side of the main diagonal of a 4×4 board.
  static int mirror_4(int cell) { return (cell % 4) * 4 + cell / 4; }
  // where[] of the board mirrored about its main diagonal: there tile u
  // stands where the original has tile mirror(u), mirrored.
  static std::array<std::uint8_t, 16> mirrored_4(const std::uint8_t* where);
  // The entry of 4×4 group g for the board where tile t is in cell where[t];
  // the search asks at every node, hence inline.
  int entry_4(int group, const std::uint8_t* where) const {
    const PatternDb& db = _groups_4[static_cast<std::size_t>(group)];
    const std::vector<int>& tiles = db.tiles();
    std::array<std::uint8_t, 6> positions{};
    for (std::size_t i = 0; i < tiles.size(); ++i) positions[i] = where[tiles[i]];
    return db.at(db.index(positions.data()));
  }
  // The lower bound of a 4×4 board from its entries.
  int bound_4(const std::uint8_t* where) const;

 private:
  static std::size_t ready_slot(int side) { return side == 3 ? 0 : 1; }
  // Reads on in the files of side, with the lock held: true while this
  // step's work went to them, false once no file is left to try.
  bool read_step(int side, std::int64_t work);
  void finish(int side, Origin origin);
  // The tables of side, one or three.
  std::span<PatternDb> of_side(int side);
  std::span<const PatternDb> of_side(int side) const;

  PatternDb _full_3;
  std::array<PatternDb, GROUPS_4> _groups_4;
  std::array<std::atomic<bool>, 2> _ready{};
  std::array<std::atomic<Origin>, 2> _origin{};
  std::mutex _building;
  std::vector<std::filesystem::path> _folders;
  // Per side: the next folder to look in, and the file being read.
  std::array<std::size_t, 2> _next_folder{};
  std::array<std::optional<TablesFileReader>, 2> _reading;
};
