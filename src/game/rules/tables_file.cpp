/*
 * Writes finished solver tables as one byte string and reads such a file back in slices. The
 * writer strings together headers, entries and a checksum; the reader's constructor lists the same
 * sequence as parts, taken from the tables it is given, and step() works through that list while
 * read_part() checks or stores each chunk. The running sum and the position within the part carry
 * over between calls. ok() turns true only after the last part has matched and the file has ended
 * there.
 */
#include "rules/tables_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view FILE_MAGIC = "VQ15PDB1";
constexpr std::size_t NUMBER_BYTES = 8;
// FNV-1a: enough to tell a damaged or cut file from a whole one.
constexpr std::uint64_t CHECKSUM_START = 0xCBF29CE484222325ull;
constexpr std::uint64_t CHECKSUM_PRIME = 0x100000001B3ull;

// Shifting puts the lowest byte first whatever the machine's own order: 258 becomes 2, 1 and six
// zeros.
void put(std::string& data, std::uint64_t value) {
  for (std::size_t byte = 0; byte < NUMBER_BYTES; ++byte)
    data.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

std::uint64_t summed(std::uint64_t sum, std::span<const char> bytes) {
  // The cast keeps a negative char from setting the upper bits in the XOR. As the sum passed in is
  // carried on, summing chunk by chunk gives the same result as summing the whole.
  for (const char c : bytes) sum = (sum ^ static_cast<std::uint8_t>(c)) * CHECKSUM_PRIME;
  return sum;
}

std::string file_header(int side) {
  std::string header(FILE_MAGIC);
  put(header, static_cast<std::uint64_t>(side));
  return header;
}

// What precedes a table's entries: its tile count, tiles and entry count.
std::string table_header(const PatternDb& db) {
  std::string header;
  put(header, db.tiles().size());
  for (const int tile : db.tiles()) put(header, static_cast<std::uint64_t>(tile));
  put(header, db.size());
  return header;
}

}  // namespace

std::string tables_file_text(int side, std::span<const PatternDb> tables) {
  std::string data = file_header(side);
  for (const PatternDb& db : tables) {
    data += table_header(db);
    data.append(reinterpret_cast<const char*>(db.entries().data()), db.entries().size());
  }
  put(data, summed(CHECKSUM_START, data));
  return data;
}

TablesFileReader::TablesFileReader(const std::filesystem::path& path, int side,
                                   std::span<const PatternDb> tables)
    : _in(path, std::ios::binary), _sum(CHECKSUM_START) {
  using Kind = Part::Kind;
  const std::string header = file_header(side);
  _parts.push_back({Kind::header, header, 0, header.size()});
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const std::string before = table_header(tables[t]);
    _parts.push_back({Kind::header, before, 0, before.size()});
    _parts.push_back({Kind::entries, {}, t, tables[t].size()});
  }
  _parts.push_back({Kind::checksum, {}, 0, NUMBER_BYTES});
  _entries.resize(tables.size());
  // This comes last because refuse() empties _entries, which the resize above would fill again.
  if (!_in) refuse();
}

void TablesFileReader::refuse() {
  _finished = true;
  _ok = false;
  _entries.clear();
}

bool TablesFileReader::step(std::size_t bytes) {
  while (!_finished && bytes > 0) {
    const Part& part = _parts[_part];
    // The checksum is read in one go, being one number.
    const std::size_t chunk =
        part.kind == Part::Kind::checksum ? part.size : std::min(bytes, part.size - _done_in_part);
    if (!read_part(chunk)) {
      refuse();
      break;
    }
    // The checksum's 8 bytes may be more than what is left, and the unsigned count must not wrap
    // below 0.
    bytes -= std::min(bytes, chunk);
    if (_done_in_part < _parts[_part].size) continue;
    _done_in_part = 0;
    if (++_part == _parts.size()) {
      // Whole, and nothing after the checksum.
      _finished = true;
      _ok = _in.peek() == std::ifstream::traits_type::eof();
      if (!_ok) _entries.clear();
    }
  }
  return _finished;
}

bool TablesFileReader::read_part(std::size_t bytes) {
  const Part& part = _parts[_part];
  char* into = nullptr;
  if (part.kind == Part::Kind::entries) {
    std::vector<std::uint8_t>& entries = _entries[part.table];
    // The first chunk gives the table its full size; for later chunks this changes nothing and the
    // bytes already read stay.
    entries.resize(part.size);
    into = reinterpret_cast<char*>(entries.data()) + _done_in_part;
  } else {
    _buffer.resize(bytes);
    into = _buffer.data();
  }
  if (!_in.read(into, static_cast<std::streamsize>(bytes))) return false;
  const std::span<const char> got(into, bytes);
  // The stored sum is compared before anything is added to _sum, as it does not cover itself.
  if (part.kind == Part::Kind::checksum) {
    std::uint64_t stored = 0;
    for (std::size_t byte = NUMBER_BYTES; byte-- > 0;)
      stored = (stored << 8) | static_cast<std::uint8_t>(got[byte]);
    _done_in_part += bytes;
    return stored == _sum;
  }
  if (part.kind == Part::Kind::header &&
      std::memcmp(got.data(), part.expected.data() + _done_in_part, bytes) != 0)
    return false;
  _sum = summed(_sum, got);
  _done_in_part += bytes;
  return true;
}
