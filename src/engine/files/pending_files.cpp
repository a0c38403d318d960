/*
 * Keeps one main-thread record of the files still to come, keyed by normalised path, so that
 * "/a/./b" and "/a/b" meet in one entry. The platform adds entries and removes them on arrival;
 * readers test them, hurry them or leave callbacks on them. A path without an entry counts as
 * settled, which is why a callback left for it runs at once.
 */
#include "files/pending_files.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace eng {

namespace fs = std::filesystem;

namespace {

struct Pending {
  // Each file on its way, with what waits for it.
  std::map<std::string, std::vector<std::function<void()>>, std::less<>> files;
  // Holds only keys that are also in files: hurry_file checks that before inserting, and
  // file_arrived erases from both.
  std::set<std::string, std::less<>> hurried;
  std::function<void(const fs::path&)> hurry;
  std::uint64_t arrivals = 0;
};

Pending& pending() {
  static Pending p;
  return p;
}

std::string key_of(const fs::path& path) {
  return path.lexically_normal().generic_string();
}

}  // namespace

void expect_file(const fs::path& path) {
  // Expecting a path twice keeps the entry and the callbacks already waiting on it.
  pending().files.try_emplace(key_of(path));
}

void file_arrived(const fs::path& path) {
  Pending& p = pending();
  const auto it = p.files.find(key_of(path));
  if (it == p.files.end()) return;
  // Out of the list before the waiters run: they read the file as there.
  std::vector<std::function<void()>> waiting = std::move(it->second);
  // This must come before the erase below, which destroys the key that it->first refers to.
  p.hurried.erase(it->first);
  p.files.erase(it);
  ++p.arrivals;
  for (const std::function<void()>& fn : waiting) fn();
}

void set_hurry(std::function<void(const fs::path&)> hurry) {
  pending().hurry = std::move(hurry);
}

bool on_its_way(const fs::path& path) {
  return pending().files.contains(key_of(path));
}

std::vector<std::string> files_on_their_way(const fs::path& dir) {
  fs::path folder = dir.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "a/b/" is "a/b"
  std::vector<std::string> names;
  for (const auto& [file, waiting] : pending().files) {
    const fs::path path(file);
    if (path.parent_path() == folder) names.push_back(path.filename().string());
  }
  return names;  // a map's keys in order, and names in one folder keep it
}

void hurry_file(const fs::path& path) {
  Pending& p = pending();
  const std::string key = key_of(path);
  // The insert fails for a file already hurried, so the hook hears of each file once while it is
  // on its way.
  if (!p.files.contains(key) || !p.hurried.insert(key).second) return;
  if (p.hurry) p.hurry(fs::path(key));
}

void when_arrived(const fs::path& path, std::function<void()> fn) {
  const auto it = pending().files.find(key_of(path));
  if (it == pending().files.end()) {
    fn();
    return;
  }
  it->second.push_back(std::move(fn));
}

std::size_t hurried_on_their_way() {
  return pending().hurried.size();
}

std::uint64_t arrivals() {
  return pending().arrivals;
}

void forget_pending_files() {
  pending() = Pending{};
}

}  // namespace eng
