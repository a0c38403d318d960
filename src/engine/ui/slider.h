#pragma once
// Slider: a horizontal slider over a range (0 to 1 unless set) whose value
// moves in steps (none when the step is 0). It draws the track, the filled
// part before the handle and the handle image from its theme, the handle's
// centre kept inside the slider; the handle grows a little under the
// pointer and while dragged. A press moves the value to the pointer and
// starts a drag; value_changed comes with every change, during the drag
// too, and drag_ended when the press ends. It takes the keyboard and
// gamepad focus, and Left and Right then move it a tenth of its range (at
// least one step).
//
// Not vertical: the game uses horizontal sliders only.

#include "ui/control.h"
#include "ui/range.h"

namespace eng {

class Slider : public Control {
 public:
  Slider(float min = 0, float max = 1, float step = 0);

  float value() const { return _range.value(); }
  // Snaps to the step and clamps to the range; notifies only on a change.
  void set_value(float v);
  // The value a pointer at local x would choose.
  float value_at(float x) const;

  void pointer(const PointerEvent& event, glm::vec2 local) override;
  void hover_changed(bool inside) override;
  bool yields_drag() const override { return false; }
  bool adjust(int step) override;
  bool dragging() const { return _dragging; }
  // How much bigger the handle is drawn under the pointer or while dragged.
  static constexpr float HANDLE_LIFT = 1.15f;

  Signal<float> value_changed;
  Signal<> drag_ended;

 protected:
  glm::vec2 content_min_size() const override;
  void draw(Painter& painter) override;

 private:
  glm::vec2 handle_size() const;

  Range _range;
  float _key_step;
  bool _dragging = false, _hovered = false;
};

}  // namespace eng
