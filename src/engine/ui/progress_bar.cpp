#include "ui/progress_bar.h"

#include "ui/range.h"

#include <algorithm>
#include <cmath>

namespace eng {

ProgressBar::ProgressBar(float min, float max, float step)
    : _min(min), _max(std::max(min, max)), _step(std::max(step, 0.0f)), _value(min) {
  set_pointer_filter(PointerFilter::ignore);
}

void ProgressBar::set_value(float v) {
  if (const auto snapped = snap_to_range(v, _min, _max, _step)) _value = *snapped;
}

float ProgressBar::ratio() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }

void ProgressBar::draw(Painter& painter) {
  const StyleBox& track = _track ? *_track : theme().progress_track;
  const StyleBox& fill = _fill ? *_fill : theme().progress_fill;
  track.draw(painter, {0, 0, size().x, size().y});
  const float w = size().x * ratio();
  if (w > 0) fill.draw(painter, {0, 0, w, size().y});
}

} // namespace eng
