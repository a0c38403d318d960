#pragma once
// FocusInput: the keys and gamepad controls that steer the interface's
// focus on a screen of controls — the menu, a dialog, the gallery, the
// solved sheet; the Hud names which one as the focus's scope, and in play
// there is none, so that every key and button stays the board's:
//   Tab, Shift+Tab        the next or the previous control, in reading order
//   arrows, d-pad, stick  the nearest control that way; Left and Right step
//                         a focused slider or toggle instead
//   Enter, Space          press the focused control, while its ring shows
//                         (otherwise they stay the controller's: Enter in
//                         the menu plays)
//   A                     press the focused control, or show the ring
// A move while the ring is hidden only shows it; one that reaches another
// control plays the hover sound, as the pointer does. Escape, B and Start
// are the controller's (back, back, pause). The stick steps as
// StickRepeat says, its repeats counted in frame time (step).
//
// Not for what the controls do, nor for the focus itself (eng::Focus).

#include "core/input_event.h"
#include "core/stick_repeat.h"

#include <glm/vec2.hpp>

namespace eng {
class Focus;
}  // namespace eng

class FocusInput {
 public:
  // True when the event steered the focus: it is then nobody else's.
  bool input(const eng::InputEvent& event, eng::Focus& focus);
  // Frame time passed: the stick's repeats. True while the stick is held
  // out, when frames must keep coming.
  bool step(double dt, eng::Focus& focus);

 private:
  // One step of an arrow, the d-pad or the stick.
  bool _go(glm::ivec2 way, eng::Focus& focus);

  eng::StickRepeat _stick;
};
