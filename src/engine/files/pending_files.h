#pragma once
// Files that are not there yet but are coming. A web page starts the game
// before it has fetched its larger files (the full-size pictures, the
// music): the platform names each of them as expected at start-up and tells
// when each one has arrived. A reader that finds such a file missing can ask
// for it first and be told when it comes, so that whatever stood in for it
// is replaced rather than kept for good. On a desktop nothing is ever
// expected: a file is there or it is missing.
//
// Paths are compared as written after lexical normalisation
// ("/a/./b" is "/a/b"); everything runs on the main thread.
//
// Not here: fetching anything (the platform does), or reading files
// (file_io.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// --- For the platform ---
// path will arrive later.
void expect_file(const std::filesystem::path& path);
// path has arrived whole, or will not come after all (then it stays
// missing): either way it is no longer on its way, and what waited for it
// runs now, in the order it asked.
void file_arrived(const std::filesystem::path& path);
// How hurry_file asks for a file first (the web page moves it to the front
// of its queue); without one, hurrying only counts the file as awaited.
void set_hurry(std::function<void(const std::filesystem::path&)> hurry);

// --- For readers ---
// Whether path is expected and has not arrived.
bool on_its_way(const std::filesystem::path& path);
// The names (not paths) of the files expected directly in dir that have not
// arrived, sorted: a directory's listing with what is still to come.
std::vector<std::string> files_on_their_way(const std::filesystem::path& dir);
// Asks for path before the files on their way that nobody hurried; nothing
// when it is not on its way.
void hurry_file(const std::filesystem::path& path);
// Calls fn once path has arrived; at once when it is not on its way.
void when_arrived(const std::filesystem::path& path, std::function<void()> fn);

// --- For the frame loop ---
// Hurried files that have not arrived: the first frame waits for them.
std::size_t hurried_on_their_way();
// How many files have arrived so far: a loop that sees the count change
// draws the next frame whole, since a picture may have changed.
std::uint64_t arrivals();

// Forgets every expected file, waiter and the hurry hook (tests).
void forget_pending_files();

}  // namespace eng
