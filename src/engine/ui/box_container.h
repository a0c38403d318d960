#pragma once
// BoxContainer: lays its visible children out in a row (horizontal) or a
// column (vertical), each at its minimum size along the axis, spacing
// apart; the spacing may be negative, so neighbours overlap. Space left
// over goes in equal shares to children that expand along the axis, or,
// when none does, moves the run by the alignment. Across the axis children
// fill the box (or are centred at their minimum when they do not fill).
//
// Not for wrapping rows (GridContainer) or scrolling (ScrollContainer).

#include "ui/control.h"

namespace eng {

class BoxContainer : public Control {
 public:
  enum class Align { begin, centre, end };

  explicit BoxContainer(bool vertical, float spacing = 0);

  bool vertical() const { return _vertical; }
  float spacing() const { return _spacing; }
  void set_spacing(float s) {
    _spacing = s;
    queue_layout();
  }
  Align align() const { return _align; }
  void set_align(Align a) {
    _align = a;
    queue_layout();
  }

 protected:
  glm::vec2 content_min_size() const override;
  void layout_children() override;

 private:
  bool _vertical;
  float _spacing;
  Align _align = Align::begin;
};

}  // namespace eng
