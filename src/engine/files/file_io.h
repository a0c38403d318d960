#pragma once
// Whole-file reads and writes, the atomic replacement of a file, directory
// listing and creation. Every call reports failure by its result and never
// throws: a missing file or a full disk is met by the caller's fallback.
//
// Not here: where the files live (see paths.h), or what is in them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace eng {

// The whole file as bytes; nothing when it is missing or unreadable.
std::optional<std::vector<std::uint8_t>> read_bytes(const std::filesystem::path& path);
// The whole file as text; nothing when it is missing or unreadable.
std::optional<std::string> read_text(const std::filesystem::path& path);

// Writes data over path so that a reader, or a crash at any moment, sees
// either the old content or the whole new one, never a part: the data goes
// to a temporary file in the same directory, is flushed to the disk and then
// renamed over path. A path that is a symbolic link keeps its link: the file
// it leads to is the one replaced. Creates missing parent directories. On
// failure (a full disk, a file-size limit, no right to write) the old file
// is untouched, the temporary file is removed, why says what went wrong
// when given, and false is returned.
bool replace_file(const std::filesystem::path& path, std::string_view data, std::error_code* why = nullptr);

// How many replace_file calls have succeeded in this process: a browser,
// whose files live in memory, stores them away again when this changes.
std::uint64_t files_replaced();

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ,
// whose default action ends the process, whoever writes: this program's
// saves or a library's cache. After this call such a write fails with EFBIG
// like any other failed write. A handler the program installed stays.
// replace_file calls it itself; a program calls it first thing to cover
// the writes of the libraries it uses too.
void let_file_size_limits_fail_writes();

// The file a write to path lands on: path itself, or where its chain of
// symbolic links ends (which need not exist yet).
std::filesystem::path write_target(const std::filesystem::path& path);

// Removes the temporary files that replace_file left when its process was
// killed before the rename, of path and of the files named after it (path
// with a suffix, as copies kept beside it are); those of a process still
// running (another instance saving at this moment) stay. The number removed.
int remove_stale_temporaries(const std::filesystem::path& path);

// The names (not paths) of the regular files in dir, sorted; empty when dir
// is missing.
std::vector<std::string> list_files(const std::filesystem::path& dir);

// Creates dir and its missing parents; true when it exists afterwards.
bool make_dirs(const std::filesystem::path& dir);

}  // namespace eng
