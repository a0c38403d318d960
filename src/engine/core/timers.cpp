#include "core/timers.h"

#include <algorithm>
#include <limits>

namespace eng {
namespace {
// Frame times summed in floating point fall a hair short of a sum written
// out (0.1 + 0.2 < 0.3); the slack keeps such a timer from firing a frame late.
constexpr double SLACK = 1e-9;
}  // namespace

Timers::Id Timers::after(double seconds, std::function<void()> fn) {
  if (!(seconds > 0.0)) seconds = 0.0;  // also catches NaN
  _pending.push_back({_now + seconds, ++_last_id, std::move(fn)});
  return _last_id;
}

bool Timers::cancel(Id id) {
  const auto it = std::find_if(_pending.begin(), _pending.end(), [id](const Entry& e) { return e.id == id; });
  if (it == _pending.end()) return false;
  _pending.erase(it);
  return true;
}

double Timers::next_due() const {
  double due = std::numeric_limits<double>::infinity();
  for (const Entry& e : _pending) due = std::min(due, e.due);
  return due;
}

void Timers::advance(double dt) {
  if (dt > 0.0) _now += dt;
  const Id newest_before = _last_id;
  for (;;) {
    // A handful of timers are pending at a time, so a scan beats keeping a heap.
    auto next = _pending.end();
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
      if (it->id > newest_before || it->due > _now + SLACK) continue;
      if (next == _pending.end() || it->due < next->due || (it->due == next->due && it->id < next->id))
        next = it;
    }
    if (next == _pending.end()) return;
    std::function<void()> fn = std::move(next->fn);
    _pending.erase(next);
    ++_fired;
    if (fn) fn();
  }
}

}  // namespace eng
