#include "timings.h"

#include "core/clock.h"

#include <cstdlib>

Timings::Timings() {
  if (const char* path = std::getenv("VQ_TIMINGS"); path && *path) _file.reset(std::fopen(path, "w"));
}

void Timings::window_open() {
  if (!_file) return;
  std::fprintf(_file.get(), "window %llu\n", static_cast<unsigned long long>(eng::ticks_msec()));
  std::fflush(_file.get());
}

void Timings::frame_begin() {
  _begun = std::chrono::steady_clock::now();
}

void Timings::frame_drawn() {
  if (!_file) return;
  if (_first) {
    std::fprintf(_file.get(), "first-frame %llu\n", static_cast<unsigned long long>(eng::ticks_msec()));
    _first = false;
  } else {
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - _begun;
    std::fprintf(_file.get(), "frame %.2f\n", took.count());
  }
  std::fflush(_file.get());
}
