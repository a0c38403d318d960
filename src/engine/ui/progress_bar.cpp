/*
 * Draws the fill over the track from the left, its width the ratio of the whole, and skips it at
 * zero.
 */
#include "ui/progress_bar.h"

namespace eng {

ProgressBar::ProgressBar(float min, float max, float step) : _range(min, max, step) {
  set_pointer_filter(PointerFilter::ignore);
}

void ProgressBar::draw(Painter& painter) {
  const Theme& t = theme();
  t.progress_track.draw(painter, {0, 0, size().x, size().y});
  const float w = size().x * ratio();
  if (w > 0) t.progress_fill.draw(painter, {0, 0, w, size().y});
}

}  // namespace eng
