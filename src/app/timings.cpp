/*
 * Writes one text line per event to a file opened at construction, flushing after each call that
 * writes so that another process can read it while the game runs. Moments use the wall clock,
 * which other processes share; the drawing time uses the steady clock, which clock adjustments
 * cannot bend. frame_begin has to precede frame_drawn, which measures from the time it stored.
 */
#include "timings.h"

#include <cstdlib>

namespace {

long long wall_clock_ms() {
  const auto since_1970 = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since_1970).count();
}

}  // namespace

Timings::Timings() {
  // An unset or empty variable, or a failed open, leaves _file null, which turns the writing
  // methods into no-ops.
  if (const char* path = std::getenv("VQ_TIMINGS"); path && *path) _file.reset(std::fopen(path, "w"));
}

void Timings::window_open() {
  if (!_file) return;
  std::fprintf(_file.get(), "window %lld\n", wall_clock_ms());
  std::fflush(_file.get());
}

void Timings::frame_begin() {
  _begun = std::chrono::steady_clock::now();
}

void Timings::frame_drawn() {
  if (!_file) return;
  if (_first_drawn) {
    _first_drawn = false;  // its figure is when it was shown
    return;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - _begun;
  std::fprintf(_file.get(), "frame %.2f\n", took.count());
  std::fflush(_file.get());
}

void Timings::frame_shown(glm::ivec2 pixels, glm::vec2 viewport) {
  if (!_file) return;
  if (_first_shown) {
    _first_shown = false;
    std::fprintf(_file.get(), "first-frame %lld\n", wall_clock_ms());
  }
  if (pixels != _pixels || viewport != _viewport) {
    _pixels = pixels;
    _viewport = viewport;
    std::fprintf(_file.get(), "screen %d %d pixels %.1f %.1f units\n", pixels.x, pixels.y, viewport.x,
                 viewport.y);
  }
  std::fflush(_file.get());
}
