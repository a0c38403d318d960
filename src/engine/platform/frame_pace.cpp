#include "platform/frame_pace.h"

#include <algorithm>

namespace eng {
namespace {

double refresh_of(double refresh_hz) {
  return refresh_hz > 0.0 ? refresh_hz : ASSUMED_REFRESH_HZ;
}

}  // namespace

FramePace frame_pace(const PaceFacts& facts) {
  if (!facts.visible) return {.draw = false};
  const double refresh = refresh_of(facts.refresh_hz);
  double rate = refresh;
  if (facts.software_gl) rate = std::min(rate, facts.ambient ? AMBIENT_FPS : SOFTWARE_GL_FPS);
  if (!facts.focused) rate = std::min(rate, UNFOCUSED_FPS);
  // At the display's own rate a waiting swap keeps time better than a timer,
  // which would drift against the refresh and now and then miss one.
  const bool swap_paces = facts.swap_waits && rate == refresh;
  return {.draw = true, .interval = 1.0 / rate, .timed = !swap_paces};
}

void SwapProbe::add(double seconds, double refresh_hz) {
  if (_decided) return;
  if (_skipped < SKIPPED) {
    ++_skipped;
    return;
  }
  _periods.push_back(seconds);
  if (_periods.size() < SAMPLES) return;
  // The median: a frame delayed by the system now and then does not count.
  std::nth_element(_periods.begin(), _periods.begin() + SAMPLES / 2, _periods.end());
  const double typical = _periods[SAMPLES / 2];
  _waits = typical >= WAITING_SHARE / refresh_of(refresh_hz);
  _decided = true;
  _periods = {};
}

}  // namespace eng
