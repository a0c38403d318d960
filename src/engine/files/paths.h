#pragma once
// Where the game's files are: the data directory that holds assets/ and
// shaders/, found from the executable's own location so the game runs alike
// from the build tree and after installation. (The per-user directory of the
// save file is the platform layer's: Device::user_dir.)
//
// Not here: reading or writing files (file_io.h).

#include <filesystem>
#include <vector>

namespace eng {

// The running executable's path; empty when the system does not tell.
std::filesystem::path executable_path();

// The game's data directory: set_data_dir()'s choice, else found once from
// the executable — the build tree, the installed layout, and last the source
// tree the build came from; in a web page, the root of its file system.
// Empty when none holds assets/.
const std::filesystem::path& data_dir();
// Overrides data_dir() from now on.
void set_data_dir(std::filesystem::path dir);

// The first candidate holding an "assets" directory, or empty.
std::filesystem::path first_data_dir(const std::vector<std::filesystem::path>& candidates);

// The data directory of an executable in exe_dir: exe_dir itself, then
// exe_dir/installed (the installed layout, relative to the executable), then
// fallback. Empty when none holds assets/.
std::filesystem::path find_data_dir(const std::filesystem::path& exe_dir,
                                    const std::filesystem::path& installed,
                                    const std::filesystem::path& fallback = {});

}  // namespace eng
