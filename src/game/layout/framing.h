#pragma once
// Framing: the camera maths of the board scene, free of any graphics API so
// that it is tested without a window. Given the board's half extent, the
// viewport's shape and the free region the interface leaves (fractions of
// the viewport, origin top-left), it finds the camera distance at which the
// board fills 96 % of that region on its binding axis, and the lens shift
// that moves the board's picture onto the region's centre.
//
// The camera is always pitched PITCH degrees down, looks at the origin (the
// board's centre) and has a vertical field of view of FOV_Y degrees; only
// its distance, its yaw and its lens shift change. The shift moves the
// picture across the screen without moving the viewpoint, so a board framed
// into a region off the screen's centre (beside the game bar or the solved
// sheet) looks just as it does framed into a region of that size at the
// centre: seen from straight in front, not from the side. World applies the
// results to the scene's Camera3D and eases toward them.
//
// Not for: easing, the camera node itself, or picking (World does those).

#include <glm/glm.hpp>

class Framing {
 public:
  static constexpr double PITCH = 64.0;  // degrees below the horizon
  static constexpr double FOV_Y = 38.0;  // degrees, the whole vertical angle
  static constexpr double FILL = 0.96;   // share of the free region the board may take
  static constexpr double NEAREST = 1.0;
  static constexpr double FARTHEST = 120.0;  // also the distance when nothing fits
  static constexpr int STEPS = 32;           // halvings of the distance search
  // The box framed around a board of half extent h: −h … h in x and z and
  // this span in y, which holds the tile tops (0.26) and the tray down to
  // near its bottom (−0.225).
  static constexpr double BOUNDS_LOW = -0.2;
  static constexpr double BOUNDS_HIGH = 0.32;

  struct Target {
    double distance = FARTHEST;
    // Screen fractions the picture moves by (x to the right, y down).
    glm::dvec2 shift{0.0};
    bool fits = false;
  };

  // Where a point of the scene appears (screen fractions of a viewport of
  // width ÷ height aspect, origin top-left) seen from distance d with no
  // yaw and the lens shift.
  static glm::dvec2 project(glm::dvec3 point, double d, double aspect, glm::dvec2 shift = glm::dvec2(0.0));
  // The screen rectangle (x0, y0, x1, y1) of the board's bounds seen from
  // distance d, with no yaw and no shift.
  static glm::dvec4 project_bounds(double d, double aspect, double half);
  // The nearest distance at which the board fits the free region, and the
  // lens shift that centres it there. The distance depends on the region's
  // size alone, and the shift is where the region's centre lies from the
  // centre of the board's picture.
  static Target fit(double aspect, double half, glm::dvec4 free_rect);

  // The camera's place for distance d and yaw (radians): pitched down,
  // looking at the origin, on the +z side when yaw is 0.
  static glm::dvec3 position(double d, double yaw);
  // Its Euler angles in the scene's order (pitch about x, then the yaw).
  static glm::dvec3 rotation(double yaw);
};
