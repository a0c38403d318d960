#pragma once
// Range: a value kept between a minimum and a maximum, moved to the nearest
// step from the minimum (none when the step is 0) — the one rule by which
// sliders and progress bars take a value, and the share of the range it has
// reached, which both draw.
//
// Not a widget, and not for input: the controls that hold one decide where a
// value comes from.

#include <algorithm>
#include <cmath>

namespace eng {

class Range {
 public:
  // A maximum below the minimum is taken as the minimum, a negative step as
  // none. The value starts at the minimum.
  Range(float min, float max, float step)
      : _min(min), _max(std::max(min, max)), _step(std::max(step, 0.0f)), _value(min) {}

  float value() const { return _value; }

  // Snaps v to the step and clamps it to the range; a value that is not a
  // number is refused. Returns whether the value changed.
  bool set(float v) {
    if (!std::isfinite(v)) return false;
    if (_step > 0) v = _min + std::round((v - _min) / _step) * _step;
    v = std::clamp(v, _min, _max);
    if (v == _value) return false;
    _value = v;
    return true;
  }

  // The share of the range the value has reached, 0 to 1; 0 on an empty range.
  float ratio() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }
  // The unsnapped value at share 0 to 1 of the range.
  float at(float share) const { return _min + share * (_max - _min); }

 private:
  float _min, _max, _step, _value;
};

}  // namespace eng
