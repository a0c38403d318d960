#pragma once
// PointerEvent: one pointer event as the interface sees it, in viewport
// units. UiRoot::input makes these of the platform's input events; touches
// arrive as presses, motions and releases with touch set, so that scroll
// areas can drag with inertia.
//
// Not for keys or gamepads, which the widgets never see.

#include <glm/glm.hpp>

namespace eng {

struct PointerEvent {
  enum class Kind { press, release, motion, wheel, cancel };
  Kind kind = Kind::motion;
  glm::vec2 position{0.0f};  // viewport units
  glm::vec2 wheel{0.0f};     // wheel steps, positive down and right
  bool touch = false;
};

}  // namespace eng
