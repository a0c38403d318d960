#pragma once
// snap_to_range: the one rule by which sliders and progress bars take a
// value: moved to the nearest step from the minimum (none when the step is
// 0), then clamped to the range. A value that is not a number is refused.

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

inline std::optional<float> snap_to_range(float value, float min, float max, float step) {
  if (!std::isfinite(value)) return std::nullopt;
  if (step > 0) value = min + std::round((value - min) / step) * step;
  return std::clamp(value, min, max);
}

} // namespace eng
