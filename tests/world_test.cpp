// The board camera's framing maths, without a window: the distance at which
// a board fills the free region, the lens offsets that centre it there,
// which axis binds, and the pose of the camera for a distance and a yaw.

#include "layout/framing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FitCase {
  const char* name;
  double aspect;
  glm::dvec4 free_rect;
  double half;
  double distance, h, v;
};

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
    EXPECT_NEAR(t.h, c.h, 2e-6);
    EXPECT_NEAR(t.v, c.v, 2e-6);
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

TEST(Framing, OffsetsCentreTheBoardOnTheFreeRegion) {
  // With the offsets applied the board's picture moves by them: the centre
  // of the projected bounds lands on the centre of the region.
  const double aspect = 9.0 / 16.0, tan_v = std::tan(glm::radians(19.0)), tan_h = tan_v * aspect;
  const glm::dvec4 rect(0.05, 0.18, 0.9, 0.55);
  const Framing::Target t = Framing::fit(aspect, 3.2, rect);
  const glm::dvec4 b = Framing::project_bounds(t.distance, aspect, 3.2);
  const double moved_x = (b.x + b.z) * 0.5 - t.h / (2 * tan_h * t.distance);
  const double moved_y = (b.y + b.w) * 0.5 + t.v / (2 * tan_v * t.distance);
  EXPECT_NEAR(moved_x, rect.x + rect.z * 0.5, 1e-9);
  EXPECT_NEAR(moved_y, rect.y + rect.w * 0.5, 1e-9);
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
