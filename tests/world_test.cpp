// The board camera's framing maths, without a window: the distance at which
// a board fills the free region, the lens shift that centres it there,
// which axis binds, that a board framed off the screen's centre looks as it
// does at the centre, and the pose of the camera for a distance and a yaw.

#include "layout/framing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

struct FitCase {
  const char* name;
  double aspect;
  glm::dvec4 free_rect;
  double half;
  double distance;
  // How far a camera moved sideways (world units along its right and up
  // axes) would have to go to bring the board's picture where the shift
  // brings it.
  double h, v;
};

double tan_v() {
  return std::tan(glm::radians(Framing::FOV_Y / 2));
}

// The corners of the tile tops' plane over a board of half extent h, in
// the order they run round it.
std::array<glm::dvec3, 4> top_corners(double h) {
  return {{{-h, 0.26, -h}, {h, 0.26, -h}, {h, 0.26, h}, {-h, 0.26, h}}};
}

}  // namespace

TEST(Framing, BoardFillsTheFreeRegionAtTheNearestDistance) {
  const FitCase cases[] = {
      {"square", 1.0, {0, 0, 1, 1}, 2.2, 7.907514, 0.0, -0.170918},
      {"portrait 1080x1920", 1080.0 / 1920.0, {0, 0, 1, 1}, 2.2, 13.084001, 0.0, -0.091644},
      {"landscape 1920x1080", 1920.0 / 1080.0, {0, 0, 1, 1}, 2.2, 6.454975, 0.0, -0.217057},
      {"left half of a square", 1.0, {0, 0, 0.5, 1}, 2.2, 14.562997, 2.507221, -0.079520},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Framing::Target t = Framing::fit(c.aspect, c.half, c.free_rect);
    EXPECT_TRUE(t.fits);
    EXPECT_NEAR(t.distance, c.distance, 2e-6);
    // The view at the camera's distance is 2 tan_v d high and aspect times that wide.
    const double view_h = 2 * tan_v() * t.distance, view_w = view_h * c.aspect;
    EXPECT_NEAR(-t.shift.x * view_w, c.h, 2e-6);
    EXPECT_NEAR(t.shift.y * view_h, c.v, 2e-6);
  }
}

TEST(Framing, TheTighterAxisBindsAt96Percent) {
  struct Case {
    double aspect;
    double width, height;  // of the projected bounds at the fitted distance
  };
  for (const Case& c : {Case{1.0, 0.96, 0.7792}, Case{1920.0 / 1080.0, 0.6908, 0.96}}) {
    SCOPED_TRACE(c.aspect);
    const Framing::Target t = Framing::fit(c.aspect, 2.2, {0, 0, 1, 1});
    const glm::dvec4 b = Framing::project_bounds(t.distance, c.aspect, 2.2);
    EXPECT_NEAR(b.z - b.x, c.width, 1e-4);
    EXPECT_NEAR(b.w - b.y, c.height, 1e-4);
  }
}

TEST(Framing, TheShiftCentresTheBoardOnTheFreeRegion) {
  const double aspect = 9.0 / 16.0;
  const glm::dvec4 rect(0.05, 0.18, 0.9, 0.55);
  const Framing::Target t = Framing::fit(aspect, 3.2, rect);
  glm::dvec2 lo(1e9), hi(-1e9);
  for (int i = 0; i < 8; ++i) {
    const glm::dvec3 p(i & 1 ? 3.2 : -3.2, i & 2 ? Framing::BOUNDS_HIGH : Framing::BOUNDS_LOW,
                       i & 4 ? 3.2 : -3.2);
    const glm::dvec2 s = Framing::project(p, t.distance, aspect, t.shift);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  EXPECT_NEAR((lo.x + hi.x) * 0.5, rect.x + rect.z * 0.5, 1e-9);
  EXPECT_NEAR((lo.y + hi.y) * 0.5, rect.y + rect.w * 0.5, 1e-9);
}

TEST(Framing, ABoardOffTheCentreLooksAsItDoesAtTheCentre) {
  // Regions of one size, at the centre and off it (the free region beside
  // a landscape game bar or solved sheet, below a portrait menu's logo):
  // the same distance, and the board's corners on screen are the centred
  // ones moved by the same step, so its outline keeps its shape.
  struct Case {
    const char* name;
    double aspect;
    glm::dvec4 off;  // the centred region is the same size
  };
  const Case cases[] = {
      {"left of a landscape sheet", 1920.0 / 1080, {0.02, 0.1, 0.55, 0.8}},
      {"right of a landscape game bar", 1920.0 / 1080, {0.33, 0.05, 0.65, 0.9}},
      {"top of a portrait menu", 9.0 / 16, {0.1, 0.2, 0.8, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::dvec4 centred(0.5 - c.off.z / 2, 0.5 - c.off.w / 2, c.off.z, c.off.w);
    const Framing::Target a = Framing::fit(c.aspect, 2.2, centred), b = Framing::fit(c.aspect, 2.2, c.off);
    EXPECT_DOUBLE_EQ(a.distance, b.distance);
    const glm::dvec2 step(c.off.x - centred.x, c.off.y - centred.y);
    for (const glm::dvec3& corner : top_corners(2.2)) {
      const glm::dvec2 there = Framing::project(corner, b.distance, c.aspect, b.shift);
      const glm::dvec2 here = Framing::project(corner, a.distance, c.aspect, a.shift);
      EXPECT_NEAR(glm::distance(there - here, step), 0.0, 1e-9);
    }
  }
}

TEST(Framing, LargerBoardsStandFartherAndATinyRegionGivesTheFarthest) {
  double last = 0.0;
  for (const double half : {1.7, 2.2, 2.7, 3.2}) {
    const double d = Framing::fit(9.0 / 16.0, half, {0, 0.2, 1, 0.6}).distance;
    EXPECT_GT(d, last);
    last = d;
  }
  const Framing::Target none = Framing::fit(1.0, 2.2, {0.5, 0.5, 0.001, 0.001});
  EXPECT_FALSE(none.fits);
  EXPECT_DOUBLE_EQ(none.distance, Framing::FARTHEST);
}

TEST(Framing, CameraPoseLooksDownAtTheOriginFromTheNearSide) {
  const double cos64 = 0.438371, sin64 = 0.898794;
  struct Case {
    double yaw;
    glm::dvec3 at;  // for distance 10
  };
  for (const Case& c : {Case{0.0, {0, 10 * sin64, 10 * cos64}},
                        Case{0.3, {10 * cos64 * std::sin(0.3), 10 * sin64, 10 * cos64 * std::cos(0.3)}}}) {
    SCOPED_TRACE(c.yaw);
    const glm::dvec3 p = Framing::position(10.0, c.yaw);
    EXPECT_NEAR(glm::distance(p, c.at), 0.0, 1e-5);
    const glm::dvec3 r = Framing::rotation(c.yaw);
    EXPECT_NEAR(r.x, -glm::radians(64.0), 1e-12);
    EXPECT_DOUBLE_EQ(r.y, c.yaw);
    EXPECT_DOUBLE_EQ(r.z, 0.0);
  }
}
