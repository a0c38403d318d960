#pragma once
// StickRepeat: turns an analogue stick's position into steps in the four
// directions, the way a held key repeats. Pushing the stick out past PUSH
// is one step at once, the way of its longer axis; held there, it steps
// again after FIRST_REPEAT seconds and then every REPEAT seconds. It must
// come back inside RELEASE on that axis before anything counts as a new
// push: the gap between the two keeps a stick held near the threshold from
// chattering, and everything inside RELEASE is the dead zone, where a worn
// stick's drift does nothing.
//
// Plain logic with no clock of its own: the owner feeds it the axes as they
// come and the frame times as they pass, so tests drive it exactly.
//
// Not for reading devices (the platform sends the axes as input events) or
// for deciding what a step does.

#include "core/input_event.h"

#include <glm/vec2.hpp>

#include <optional>

namespace eng {

class StickRepeat {
 public:
  static constexpr float PUSH = 0.5f;     // how far out along an axis a push begins
  static constexpr float RELEASE = 0.3f;  // how far back in it ends
  static constexpr double FIRST_REPEAT = 0.4;
  static constexpr double REPEAT = 0.15;

  // The stick moved to value on axis; the step of a push that began, if one did.
  std::optional<glm::ivec2> move(StickAxis axis, float value);
  // Seconds passed; the repeat step due, if one is (at most one a call).
  std::optional<glm::ivec2> advance(double seconds);
  // The way the stick is held out, (0, 0) when it is not: while it is, its
  // owner keeps frames coming for the repeats.
  glm::ivec2 held() const { return _held; }

 private:
  glm::vec2 _at{0.0f};
  glm::ivec2 _held{0};
  double _wait = 0;  // until the next repeat
};

}  // namespace eng
