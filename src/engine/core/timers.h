#pragma once
// Timers: one-shot timers counted in seconds of frame time. A timer's
// callback runs on the main loop, from advance, when the summed frame time
// reaches its delay. Timers depend on no object: whoever schedules a step
// decides for themselves whether it still applies when it fires (the game
// keeps a generation counter for that).
//
// Timers that come due in the same advance fire in order of their due time,
// ties in order of scheduling; a timer scheduled from a callback fires no
// earlier than the next advance, even with a delay of zero, so a callback
// that reschedules itself cannot stall a frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Timers {
 public:
  using Id = std::uint64_t;

  // Schedules fn after seconds (negative or not-a-number counts as zero).
  Id after(double seconds, std::function<void()> fn);
  // Drops a pending timer; false when it already fired or never existed.
  bool cancel(Id id);
  // Moves time on by dt seconds and fires what came due.
  void advance(double dt);

  std::size_t pending() const { return _pending.size(); }
  // How many timers have fired since the start.
  std::uint64_t fired() const { return _fired; }
  double now() const { return _now; }
  // When the next pending timer comes due, in the same time as now();
  // infinity when none is pending.
  double next_due() const;

 private:
  struct Entry {
    double due;
    Id id;
    std::function<void()> fn;
  };
  std::vector<Entry> _pending;
  double _now = 0.0;
  Id _last_id = 0;
  std::uint64_t _fired = 0;
};

}  // namespace eng
