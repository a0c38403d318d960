#pragma once
// ColourRect: a rectangle of one colour (a dimmer, a flash, a swatch). It
// takes the pointer by default, so a dimmer shields what lies beneath.
//
// Not for rounded or bordered boxes (Panel with a StyleBox).

#include "ui/control.h"

namespace eng {

class ColourRect : public Control {
 public:
  explicit ColourRect(glm::vec4 colour = glm::vec4(1.0f)) : _colour(colour) {}
  glm::vec4 colour() const { return _colour; }
  void set_colour(glm::vec4 c) {
    if (c == _colour) return;
    _colour = c;
    queue_redraw();
  }

 protected:
  void draw(Painter& painter) override;

 private:
  glm::vec4 _colour;
};

}  // namespace eng
