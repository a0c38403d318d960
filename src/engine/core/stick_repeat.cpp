#include "core/stick_repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::optional<glm::ivec2> StickRepeat::move(StickAxis axis, float value) {
  _at[axis == StickAxis::X ? 0 : 1] = std::clamp(value, -1.0f, 1.0f);
  if (_held != glm::ivec2(0)) {
    const int h = _held.x != 0 ? 0 : 1;
    // Still out on the held axis: nothing else counts, so rolling the stick
    // round its rim does not flicker between two ways.
    if (_at[h] * static_cast<float>(_held[h]) >= RELEASE) return std::nullopt;
    _held = glm::ivec2(0);
  }
  const int longer = std::abs(_at.x) >= std::abs(_at.y) ? 0 : 1;
  if (std::abs(_at[longer]) < PUSH) return std::nullopt;
  _held = glm::ivec2(0);
  _held[longer] = _at[longer] > 0 ? 1 : -1;
  _wait = FIRST_REPEAT;
  return _held;
}

std::optional<glm::ivec2> StickRepeat::advance(double seconds) {
  if (_held == glm::ivec2(0)) return std::nullopt;
  _wait -= seconds;
  if (_wait > 0) return std::nullopt;
  // The rate holds across uneven frames, but a long stall gives one step,
  // not a burst, and the next one a whole period later.
  _wait += REPEAT;
  if (_wait <= 0) _wait = REPEAT;
  return _held;
}

}  // namespace eng
