#pragma once
// launch: how a program's main hands its game to the platform, which runs
// it the system's way.
//
//   return eng::launch({.user_dir = dir, .make = [] { return make_game(); }});
//
// On a desktop launch makes the game at once, runs its App's frame loop
// until it quits and returns the exit code. A browser must not be blocked:
// there launch first loads the per-user directory from the browser's
// storage (IndexedDB), and when asked every file the page fetches later,
// then makes the game and lets the browser's animation frames drive it. It
// returns at once; when the game quits its exit code is written to the
// console as "exit code N". In the page, the per-user directory is written
// back to the browser's storage whenever the game has replaced a file there
// (eng::files_replaced), and again when the page is hidden or closed, after
// the game has heard the PAUSED signal (and so saved), at once, before the
// page goes; shown again, the game hears RESUMED. While the game would take
// a back request (App::takes_back), the page keeps a history entry of its
// own on top, and the browser's back (a phone's back gesture) that pops it
// reaches the game as the BACK signal; elsewhere back leaves the page.
//
// The browser's loop keeps the desktop's idle rules: a frame runs only when
// something could change the picture (input, a busy scene, a timer or wake
// that came due, the longest idle wait, a file that arrived) and otherwise
// the animation frame does nothing. The first frame waits for the files the
// game hurried for while it was made (files/pending_files.h).
//
// Not here: the frame itself (App::frame) or what the game is made of.

#include "platform/app.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace eng {

// A made game: what owns it, and its App.
struct Launched {
  // Everything the game is made of; let go when the game has quit.
  std::shared_ptr<void> owner;
  // Null when the game could not start; then exit_code says how it ended.
  App* app = nullptr;
  int exit_code = 0;
};

struct Launch {
  // The per-user directory of the save file (Device::user_dir); empty for none.
  std::filesystem::path user_dir;
  // In a browser, make waits for every file the page fetches after start:
  // test and capture runs see the same data on every run.
  bool all_files_first = false;
  std::function<Launched()> make;
};

// Runs the game made by launch.make the platform's way (see above); the
// exit code on a desktop, 0 in a browser.
int launch(Launch launch);

}  // namespace eng
