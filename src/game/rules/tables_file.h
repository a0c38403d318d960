#pragma once
// TablesFile: the file that keeps the solver's finished tables of one board
// side, so that a start reads in milliseconds what takes seconds to build.
// It holds "VQ15PDB1", then (as 64-bit little-endian numbers) the side and,
// for each table, its tile count, its tiles and its entry count followed by
// the entries (a byte each), and last the FNV-1a checksum of all before it:
// 11.5 MB for 4×4, 363 KB for 3×3, the same bytes on every platform.
//
// tables_file_text makes the whole file at once. TablesFileReader reads one
// a chunk at a time, so a frame loop without threads loads the tables in
// slices too: it checks each header field against the tables it is to fill
// as the field arrives, reads the entries straight into fresh tables and
// sums the checksum on the way; a file that is missing, cut short, longer,
// damaged or of other tables is refused, and its entries are dropped.
//
// Not for: building the tables (PatternDb) or knowing where their files
// are (SolverTables).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "rules/pattern_db.h"

// The whole file of side's finished tables.
std::string tables_file_text(int side, std::span<const PatternDb> tables);

class TablesFileReader {
 public:
  // Opens path to read the entries of tables, of a board of side; tables
  // tell the patterns and sizes the file must have, and stay as they are.
  TablesFileReader(const std::filesystem::path& path, int side, std::span<const PatternDb> tables);

  // Reads about bytes more; true once the file is read whole or refused.
  bool step(std::size_t bytes);
  // Whether the file was read whole and holds tables of these patterns.
  bool ok() const { return _ok; }
  // The entries of each table, in order, once ok(); taken, not copied.
  std::vector<std::vector<std::uint8_t>> take_entries() { return std::move(_entries); }

 private:
  // A stretch of the file: a header of known bytes, the entries of one
  // table, or the checksum of everything before it.
  struct Part {
    enum class Kind { header, entries, checksum } kind;
    std::string expected;   // of a header
    std::size_t table = 0;  // of entries
    std::size_t size = 0;
  };

  // Reads up to bytes of the current part; false when the file refuses.
  bool read_part(std::size_t bytes);
  void refuse();

  std::ifstream _in;
  std::vector<Part> _parts;
  std::size_t _part = 0;
  std::size_t _done_in_part = 0;
  std::vector<std::vector<std::uint8_t>> _entries;
  std::uint64_t _sum;
  std::vector<char> _buffer;
  bool _finished = false;
  bool _ok = false;
};
