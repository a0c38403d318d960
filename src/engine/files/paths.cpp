#include "files/paths.h"

#include <optional>
#include <string>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

fs::path executable_path() {
  std::error_code error;
  // Linux names the running program here; other systems get their own
  // branch when the game is built for them.
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path{} : path;
}

fs::path first_data_dir(const std::vector<fs::path>& candidates) {
  for (const fs::path& dir : candidates) {
    std::error_code error;
    if (!dir.empty() && fs::is_directory(dir / "assets", error)) return dir.lexically_normal();
  }
  return {};
}

fs::path find_data_dir(const fs::path& exe_dir, const fs::path& installed, const fs::path& fallback) {
  std::vector<fs::path> candidates;
  if (!exe_dir.empty()) {
    candidates.push_back(exe_dir);
    candidates.push_back(exe_dir / installed);
  }
  candidates.push_back(fallback);
  return first_data_dir(candidates);
}

namespace {

std::optional<fs::path>& chosen_data_dir() {
  static std::optional<fs::path> dir;
  return dir;
}

}  // namespace

const fs::path& data_dir() {
  std::optional<fs::path>& dir = chosen_data_dir();
#if defined(__EMSCRIPTEN__)
  // A web page has no executable file: its data files are laid out at the
  // root of the program's file system.
  if (!dir) dir = fs::path("/");
#endif
  // The build passes the installed data directory relative to the installed
  // executable, and its own source tree for runs straight from the build.
  if (!dir) dir = find_data_dir(executable_path().parent_path(), VQ_INSTALLED_DATA_DIR, VQ_SOURCE_DIR);
  return *dir;
}

void set_data_dir(fs::path dir) {
  chosen_data_dir() = std::move(dir);
}

}  // namespace eng
