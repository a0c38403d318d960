#pragma once
// ProgressBar: a track box with a fill box over the share of the range the
// value has reached, continuous unless given a step. No percentage text.
// Both boxes come from the theme (progress_track, progress_fill).
//
// Not for input: it ignores the pointer (Slider takes it).

#include "ui/control.h"
#include "ui/range.h"

namespace eng {

class ProgressBar : public Control {
 public:
  ProgressBar(float min = 0, float max = 1, float step = 0);

  float value() const { return _range.value(); }
  void set_value(float v) {
    if (_range.set(v)) queue_redraw();
  }
  // The filled share of the range, 0 to 1.
  float ratio() const { return _range.ratio(); }

 protected:
  void draw(Painter& painter) override;

 private:
  Range _range;
};

}  // namespace eng
