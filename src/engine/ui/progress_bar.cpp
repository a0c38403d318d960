#include "ui/progress_bar.h"

namespace eng {

ProgressBar::ProgressBar(float min, float max, float step) : _range(min, max, step) {
  set_pointer_filter(PointerFilter::ignore);
}

void ProgressBar::draw(Painter& painter) {
  const StyleBox& track = _track ? *_track : theme().progress_track;
  const StyleBox& fill = _fill ? *_fill : theme().progress_fill;
  track.draw(painter, {0, 0, size().x, size().y});
  const float w = size().x * ratio();
  if (w > 0) fill.draw(painter, {0, 0, w, size().y});
}

}  // namespace eng
