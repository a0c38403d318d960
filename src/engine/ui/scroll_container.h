#pragma once
// ScrollContainer: shows part of its first child through its own
// rectangle, scrolling along one axis only (vertical or horizontal). The
// child is as long as it needs along that axis and as wide as the area
// across it. The wheel scrolls; on touch screens a drag scrolls and goes on
// with inertia after release (UiRoot hands drags over); a thin grabber
// shows where the view is. The offset always stays between 0 and the
// content's excess length. reveal() scrolls a widget of the content into
// view (the keyboard's focus, as it moves). The grabber is drawn over the content's edge,
// unless the area keeps a strip of the grabber's width for it beside (or,
// scrolling sideways, below) the content, so it never covers what the
// content shows there: right-aligned values, a grid's last column.
//
// Not for scrolling both ways at once, nor for more than one child.

#include "ui/control.h"

namespace eng {

class ScrollContainer : public Control {
 public:
  // Units scrolled by one wheel step.
  static constexpr float WHEEL_STEP = 60;

  explicit ScrollContainer(bool vertical = true);

  // Keeps the grabber's strip free of content (see above).
  void set_bar_inset(bool on);

  bool vertical() const { return _vertical; }
  float scroll() const { return _scroll; }
  // Sets the offset, clamped to what the content allows.
  void set_scroll(float offset);
  float max_scroll() const;
  Control* content() const;
  // Scrolls the least that shows widget, somewhere in the content, whole
  // and margin clear of the area's ends; one longer than the area shows
  // from its start. A fling stops.
  void reveal(const Control& widget, float margin = 0);

  // Drags, from UiRoot: the pointer moved by delta while held on the area.
  void begin_drag();
  void drag_by(glm::vec2 delta);
  void end_drag();
  bool dragging() const { return _dragging; }
  float velocity() const { return _velocity; }

  void pointer(const PointerEvent& event, glm::vec2 local) override;

 protected:
  glm::vec2 content_min_size() const override;
  void layout_children() override;
  void draw_after(Painter& painter) override;
  bool clips_children() const override { return true; }
  glm::vec2 children_offset() const override;
  void on_step(double dt) override;

 private:
  // The width of the strip kept for the grabber, 0 without one.
  float inset() const;

  bool _vertical;
  bool _bar_inset = false;
  float _scroll = 0;
  bool _dragging = false;
  float _pending = 0;   // drag distance not yet turned into velocity
  float _velocity = 0;  // units per second, along the axis
};

}  // namespace eng
