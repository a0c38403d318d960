#pragma once
// Timings: start-up and frame figures for bench/idle.sh. When the game is
// started with VQ_TIMINGS naming a file, it writes there, one line each,
// "window <ms>" when its window is open and "first-frame <ms>" when its
// first frame is on screen (presented), both as wall-clock milliseconds
// since 1970, so that the script measures them from the moment it started
// the program; "frame <ms>" for every frame drawn after the first (how
// long the drawing took); and "screen <w> <h> pixels <w> <h> units" with the
// first frame shown and again whenever a frame shows at other sizes (a
// rotated phone): what a frame's cost was paid for, and what the interface
// was laid out in. Without the variable it does nothing.
//
// Not a profiler: only what the start-up and idle goals are measured by.

#include <chrono>
#include <cstdio>
#include <glm/vec2.hpp>
#include <memory>

class Timings {
 public:
  Timings();
  void window_open();
  // Around the drawing of one frame that was shown.
  void frame_begin();
  void frame_drawn();
  // A frame drawn was presented, of pixels drawn for a viewport in units.
  void frame_shown(glm::ivec2 pixels, glm::vec2 viewport);

 private:
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> _file;
  bool _first_drawn = true;
  bool _first_shown = true;
  glm::ivec2 _pixels{0};
  glm::vec2 _viewport{0.0f};
  std::chrono::steady_clock::time_point _begun;
};
