#pragma once
// The game's clocks: milliseconds since the program started (for throttles,
// play time and seeds) and the local calendar date (the daily puzzle). Units
// that need either take it as a function, so tests pass a fixed one.
//
// Not the frame time: animations and timers count the seconds the App hands
// the scene each frame, so they pause with the loop.

#include <cstdint>
#include <ctime>
#include <functional>

namespace eng {

// Milliseconds since the program started, from a monotonic clock.
std::uint64_t ticks_msec();
using MsecClock = std::function<std::uint64_t()>;

struct Date {
  int year = 1970;
  int month = 1;  // 1 … 12
  int day = 1;    // 1 … 31
  bool operator==(const Date&) const = default;
};

// The calendar date at when in the system's local time zone.
Date local_date(std::time_t when);
Date today();
using DateSource = std::function<Date()>;

}  // namespace eng
