#include "core/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
// The in-out back curve overshoots more on each half, as the common tools do,
// so that its two halves swing as far as the one-sided curves.
constexpr double BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525;

double bounce_out(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double ease_in(Curve curve, double t) {
  switch (curve) {
    case Curve::LINEAR:
      return t;
    case Curve::SINE:
      return 1.0 - std::cos(t * std::numbers::pi / 2.0);
    case Curve::CUBIC:
      return t * t * t;
    case Curve::BACK:
      return t * t * ((BACK_OVERSHOOT + 1.0) * t - BACK_OVERSHOOT);
    case Curve::BOUNCE:
      return 1.0 - bounce_out(1.0 - t);
  }
  return t;
}

double back_in_out(double t) {
  constexpr double s = BACK_IN_OUT_OVERSHOOT;
  if (t < 0.5) {
    const double u = 2.0 * t;
    return u * u * ((s + 1.0) * u - s) / 2.0;
  }
  const double u = 2.0 * t - 2.0;
  return (u * u * ((s + 1.0) * u + s) + 2.0) / 2.0;
}

}  // namespace

double ease(Curve curve, Ease direction, double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  switch (direction) {
    case Ease::EASE_IN:
      return ease_in(curve, t);
    // Each out curve is its in curve turned about the midpoint, and each in-out
    // curve runs the in curve at double speed and then the out curve.
    case Ease::EASE_OUT:
      return 1.0 - ease_in(curve, 1.0 - t);
    case Ease::EASE_IN_OUT:
      if (curve == Curve::BACK) return back_in_out(t);
      return t < 0.5 ? ease_in(curve, 2.0 * t) / 2.0 : 1.0 - ease_in(curve, 2.0 - 2.0 * t) / 2.0;
  }
  return t;
}

}  // namespace eng
