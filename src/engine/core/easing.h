#pragma once
// The standard easing curves that every animation of the game is built on:
// ease(curve, direction, t) maps the fraction t of a tween's duration (0 … 1)
// to the fraction of the way from start to end value. The curves are the
// usual ones of animation tools (sine, cubic, back with its 1.70158
// overshoot, bounce); LINEAR ignores the direction.
//
// Not the animation itself: a Tween runs the time and asks ease() for the
// fraction at each frame.

namespace eng {

enum class Curve { LINEAR, SINE, CUBIC, BACK, BOUNCE };
// Prefixed because IN and OUT are macros of some system headers.
enum class Ease { EASE_IN, EASE_OUT, EASE_IN_OUT };

// t is clamped to 0 … 1; the result is exactly 0 at 0 and 1 at 1, and may
// leave 0 … 1 in between (BACK overshoots).
double ease(Curve curve, Ease direction, double t);

}  // namespace eng
