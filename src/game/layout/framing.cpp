/*
 * Finds how far the camera must stand for the board's bounding box to fit a free part of the
 * screen, and how far to shift the picture to centre it there. fit() bisects over distance,
 * measuring each try with project_bounds(), which sends the box's corners through project().
 * Screen positions are fractions of the view, with y downwards.
 */
#include "layout/framing.h"

#include <algorithm>
#include <cmath>

namespace {

double tan_half_fov() {
  return std::tan(glm::radians(Framing::FOV_Y) * 0.5);
}

}  // namespace

// The world origin lands at (0.5, 0.5) plus shift for any positive d, with depth equal to d.
// Points must lie in front of the camera, as depth is a divisor.
glm::dvec2 Framing::project(glm::dvec3 point, double d, double aspect, glm::dvec2 shift) {
  const double pitch = glm::radians(PITCH);
  const double tan_v = tan_half_fov(), tan_h = tan_v * aspect;
  const glm::dvec3 r = point - position(d, 0.0);
  // The inverse of the camera's pitch of −PITCH about x: a rotation by +PITCH.
  const double c = std::cos(pitch), s = std::sin(pitch);
  const glm::dvec3 q(r.x, c * r.y - s * r.z, s * r.y + c * r.z);
  const double depth = -q.z;
  return glm::dvec2(0.5 + 0.5 * q.x / (depth * tan_h), 0.5 - 0.5 * q.y / (depth * tan_v)) + shift;
}

glm::dvec4 Framing::project_bounds(double d, double aspect, double half) {
  glm::dvec2 lo(1e300), hi(-1e300);
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the side in x, the height and the side in z, giving all eight
    // corners.
    const glm::dvec3 p(i & 1 ? half : -half, i & 2 ? BOUNDS_HIGH : BOUNDS_LOW, i & 4 ? half : -half);
    const glm::dvec2 screen = project(p, d, aspect);
    lo = glm::min(lo, screen);
    hi = glm::max(hi, screen);
  }
  return {lo.x, lo.y, hi.x, hi.y};
}

Framing::Target Framing::fit(double aspect, double half, glm::dvec4 free_rect) {
  const auto fits_at = [&](double d) {
    const glm::dvec4 b = project_bounds(d, aspect, half);
    return b.z - b.x <= FILL * free_rect.z && b.w - b.y <= FILL * free_rect.w;
  };
  // hi moves only to distances that fit, so the result errs on the far side; if no try fits, it
  // stays at FARTHEST and fits is false.
  double lo = NEAREST, hi = FARTHEST;
  bool any = false;
  for (int i = 0; i < STEPS; ++i) {
    const double d = (lo + hi) * 0.5;
    if (fits_at(d)) {
      hi = d;
      any = true;
    } else {
      lo = d;
    }
  }
  Target target;
  target.distance = hi;
  target.fits = any;
  const glm::dvec4 b = project_bounds(hi, aspect, half);
  // The shift is added after projection, so it moves the box without changing the size just
  // fitted.
  target.shift = glm::dvec2(free_rect.x + free_rect.z * 0.5, free_rect.y + free_rect.w * 0.5) -
                 glm::dvec2((b.x + b.z) * 0.5, (b.y + b.w) * 0.5);
  return target;
}

glm::dvec3 Framing::position(double d, double yaw) {
  const double pitch = glm::radians(PITCH);
  return d * glm::dvec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
}

glm::dvec3 Framing::rotation(double yaw) {
  return {-glm::radians(PITCH), yaw, 0.0};
}
