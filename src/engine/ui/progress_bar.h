#pragma once
// ProgressBar: a track box with a fill box over the share of the range the
// value has reached, continuous unless given a step. No percentage text.
// Boxes come from the theme unless set on the bar.
//
// Not for input: it ignores the pointer (Slider takes it).

#include "ui/control.h"
#include "ui/range.h"

#include <optional>

namespace eng {

class ProgressBar : public Control {
 public:
  ProgressBar(float min = 0, float max = 1, float step = 0);

  float value() const { return _range.value(); }
  void set_value(float v) { _range.set(v); }
  // The filled share of the range, 0 to 1.
  float ratio() const { return _range.ratio(); }

  void set_track(StyleBox box) { _track = std::move(box); }
  void set_fill(StyleBox box) { _fill = std::move(box); }

 protected:
  void draw(Painter& painter) override;

 private:
  Range _range;
  std::optional<StyleBox> _track, _fill;
};

}  // namespace eng
