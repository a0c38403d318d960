#pragma once
// Where the game's files are: the data directory that holds assets/ and
// shaders/, found from the executable's own location so the game runs alike
// from the build tree and after installation, and the per-user directory
// that holds the save file.
//
// Not here: reading or writing files (file_io.h).

#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

// The running executable's path; empty when the system does not tell.
std::filesystem::path executable_path();

// The game's data directory: set_data_dir()'s choice, else found once from
// the executable — the build tree, the installed layout, and last the source
// tree the build came from. Empty when none holds assets/.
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

// The per-user data directory of app by the XDG rule: xdg_data_home/<app>
// when that is an absolute path, else home/.local/share/<app>; empty when
// neither is known. Pure, so tests pass the values in.
std::filesystem::path user_data_dir(std::string_view app, std::string_view xdg_data_home,
                                    std::string_view home);
// The same from the environment ($XDG_DATA_HOME, $HOME).
std::filesystem::path user_data_dir(std::string_view app);

}  // namespace eng
