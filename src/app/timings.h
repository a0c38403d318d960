#pragma once
// Timings: start-up and frame figures for bench/idle.sh. When the game is
// started with VQ_TIMINGS naming a file, it writes there, one line each,
// "window <ms>" when its window is open, "first-frame <ms>" when its first
// frame has been drawn (milliseconds since the program started), and
// "frame <ms>" for every frame drawn afterwards (how long the drawing took).
// Without the variable it does nothing.
//
// Not a profiler: only what the start-up and idle goals are measured by.

#include <chrono>
#include <cstdio>
#include <memory>

class Timings {
 public:
  Timings();
  void window_open();
  // Around the drawing of one frame that was shown.
  void frame_begin();
  void frame_drawn();

 private:
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> _file;
  bool _first = true;
  std::chrono::steady_clock::time_point _begun;
};
