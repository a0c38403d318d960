#include "files/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

template <typename Container>
std::optional<Container> read_whole(const fs::path& path) {
  // Only regular files: a directory or a device under the name is no data.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // istream::read turns read errors into badbit; iterating the buffer
  // directly would let them escape as exceptions.
  Container data;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    data.insert(data.end(), buffer, buffer + in.gcount());
  if (in.bad()) return std::nullopt;
  return data;
}

// Writes all of data to fd, going on after short writes and interruptions.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::error_code last_error() {
  return {errno, std::generic_category()};
}

// Temporary files are named ".<name>.tmp<pid>-<random>": the writer's
// process id tells a stale one from one being written.
constexpr std::string_view TEMPORARY_MARK = ".tmp";

std::uint64_t g_files_replaced = 0;

// A name no other writer in the same directory will pick at the same moment.
fs::path temporary_beside(const fs::path& path) {
  std::random_device source;
  return path.parent_path() / ("." + path.filename().string() + std::string(TEMPORARY_MARK) +
                               std::to_string(::getpid()) + "-" + std::to_string(source()));
}

// Whether the process that named a temporary file (the digits after the
// prefix) may still be writing it.
bool writer_alive(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos) return false;
  long pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 1 << 22) return false;
    pid = pid * 10 + (c - '0');
  }
  // Our own process is the one calling: nothing of ours is mid-write.
  if (pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

void let_file_size_limits_fail_writes() {
  static const bool done = [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

std::optional<std::vector<std::uint8_t>> read_bytes(const fs::path& path) {
  return read_whole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> read_text(const fs::path& path) {
  return read_whole<std::string>(path);
}

fs::path write_target(const fs::path& path) {
  // As many links as the system itself follows before it gives up.
  constexpr int MOST_LINKS = 40;
  fs::path at = path;
  for (int hop = 0; hop < MOST_LINKS; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return at;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return path;  // a loop of links: replacing the first one ends it
}

bool replace_file(const fs::path& given, std::string_view data, std::error_code* why) {
  let_file_size_limits_fail_writes();
  std::error_code error;
  const auto fail = [&](std::error_code reason) {
    if (why) *why = reason;
    return false;
  };
  const fs::path path = write_target(given);
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
    if (!fs::is_directory(path.parent_path(), error))
      return fail(error ? error : std::make_error_code(std::errc::not_a_directory));
  }
  const fs::path temporary = temporary_beside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(last_error());
  // The data must be on the disk before the rename makes it the file;
  // otherwise a power cut could leave an empty file under the real name.
  bool ok = write_all(fd, data) && ::fsync(fd) == 0;
  if (!ok) error = last_error();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = last_error();
  }
  if (ok) {
    fs::rename(temporary, path, error);
    ok = !error;
  }
  if (!ok) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return fail(error);
  }
  // Make the rename itself durable; a failure here leaves a complete file.
  const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  ++g_files_replaced;
  return true;
}

std::uint64_t files_replaced() {
  return g_files_replaced;
}

int remove_stale_temporaries(const fs::path& given) {
  const fs::path path = write_target(given);
  const std::string own = "." + path.filename().string();
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  int removed = 0;
  for (const std::string& name : list_files(dir)) {
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (!name.starts_with(own) || mark == std::string::npos || mark < own.size() ||
        writer_alive(std::string_view(name).substr(mark + TEMPORARY_MARK.size())))
      continue;
    std::error_code error;
    if (fs::remove(dir / name, error)) ++removed;
  }
  return removed;
}

std::vector<std::string> list_files(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::error_code type_error;
    if (it->is_regular_file(type_error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool make_dirs(const fs::path& dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  return fs::is_directory(dir, error);
}

}  // namespace eng
