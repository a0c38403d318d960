#include "kit/icon.h"

#include "ui/button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using eng::DrawList;

namespace {

const char* const KINDS[] = {"menu",  "hash", "eye",  "shuffle", "stats",    "gear",
                             "close", "plus", "star", "gallery", "calendar", "bulb"};

DrawList drawn(Icon& icon, float pixel = 1.0f) {
  DrawList list(pixel);
  icon.draw_tree(list);
  return list;
}

float top_edge(const DrawList& list) {
  float top = 1e9f;
  for (const auto& b : list.batches())
    for (const auto& v : b.vertices) top = std::min(top, v.pos.y);
  return top;
}

}  // namespace

TEST(Icon, MadeWithOnlyAKindIsTheDefaultSizeAndColour) {
  auto icon = Icon::make("star");
  EXPECT_EQ(icon->kind, "star");
  EXPECT_EQ(icon->size(), glm::vec2(36, 36));
  EXPECT_EQ(icon->min_size(), glm::vec2(36, 36));
  EXPECT_EQ(icon->color, glm::vec4(0.98f, 0.97f, 0.95f, 1));
  EXPECT_EQ(icon->pointer_filter(), eng::PointerFilter::ignore);
}

TEST(Icon, StrokeWidthIsATenthOfTheHeightButNeverBelowTwoAndAHalf) {
  struct Case {
    float size, width;
  } cases[] = {{36, 3.6f}, {38.64f, 3.864f}, {24.9f, 2.5f}, {10, 2.5f}, {96 * 0.46f, 4.416f}};
  for (const auto& c : cases)
    EXPECT_NEAR(Icon::make("menu", c.size)->stroke_width(), c.width, 1e-4) << c.size;
}

TEST(Icon, EveryKindDrawsInsideItsSquareAndOthersDrawNothing) {
  for (const char* kind : KINDS) {
    auto icon = Icon::make(kind, 80);
    const DrawList list = drawn(*icon);
    ASSERT_GT(list.vertex_count(), 0u) << kind;
    const float slack = icon->stroke_width() / 2 + 1.5f;  // half a stroke and the smoothing fringe
    for (const auto& b : list.batches())
      for (const auto& v : b.vertices) {
        EXPECT_GE(v.pos.x, -slack) << kind;
        EXPECT_LE(v.pos.x, 80 + slack) << kind;
        EXPECT_GE(v.pos.y, -slack) << kind;
        EXPECT_LE(v.pos.y, 80 + slack) << kind;
      }
  }
  auto unknown = Icon::make("rocket", 50);
  EXPECT_EQ(drawn(*unknown).vertex_count(), 0u);
  EXPECT_EQ(unknown->combined_min_size(), glm::vec2(50, 50)) << "it still takes its space";
}

TEST(Icon, EachKindSpansWhereItsShapesReach) {
  const float GLASS_REACH = 6 / std::cos(5 * std::numbers::pi_v<float> / 180);
  // At side 100 the stroke is 10 wide and the smoothing fringe 1 beyond
  // it; stroke ends are cut square, filled rectangles have no fringe.
  struct Case {
    const char* kind;
    float x0, y0, x1, y1;
  } cases[] = {
      {"menu", 12, 24 - 5 - 1, 88, 76 + 5 + 1},
      {"stats", 14, 90 - 80, 86, 90},  // the tallest bar, 0.8 high, on y 0.9
      {"close", 22 - 6 * 0.70711f, 22 - 6 * 0.70711f, 78 + 6 * 0.70711f, 78 + 6 * 0.70711f},
      {"plus", 20, 20, 80, 80},                                    // stroke ends cut square at 0.2 and 0.8
      {"gear", 50 - 44, 50 - 44, 50 + 44, 50 + 44},                // plain spokes out to 0.44, width 14
      {"gallery", 8 - 4 - 1, 16 - 4 - 1, 92 + 4 + 1, 84 + 4 + 1},  // frame stroked 8 wide
      {"calendar", 10 - 4 - 1, 6, 90 + 4 + 1, 88 + 4 + 1},         // the rings reach up to 0.06
      // The glass's sides and top, its stroke's corners 10° apart reaching
      // past the width by 1 / cos 5°; the base's bottom band, not smoothed.
      {"bulb", 23 - GLASS_REACH, 11 - GLASS_REACH, 77 + GLASS_REACH, 88 + 5},
  };
  for (const auto& c : cases) {
    auto icon = Icon::make(c.kind, 100);
    const DrawList list = drawn(*icon);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& b : list.batches())
      for (const auto& v : b.vertices) lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
    EXPECT_NEAR(lo.x, c.x0, 1e-3) << c.kind;
    EXPECT_NEAR(lo.y, c.y0, 1e-3) << c.kind;
    EXPECT_NEAR(hi.x, c.x1, 1e-3) << c.kind;
    EXPECT_NEAR(hi.y, c.y1, 1e-3) << c.kind;
  }
}

TEST(Icon, TheHubAndTheGlintKeepTheirOwnColours) {
  // Whatever the icon's colour, the gear's hub is opaque dark and the eye's
  // glint half-clear black.
  const glm::vec4 gold(1.0f, 0.78f, 0.4f, 1.0f);
  struct Case {
    const char* kind;
    glm::vec4 fixed;
  } cases[] = {{"gear", {0.08f, 0.07f, 0.1f, 1.0f}}, {"eye", {0.0f, 0.0f, 0.0f, 0.5f}}};
  for (const auto& c : cases) {
    auto icon = Icon::make(c.kind, 60, gold);
    const DrawList list = drawn(*icon);
    int fixed = 0, own = 0;
    for (const auto& b : list.batches())
      for (const auto& v : b.vertices) {
        fixed += v.colour == c.fixed;
        own += v.colour == gold;
      }
    EXPECT_GT(fixed, 0) << c.kind;
    EXPECT_GT(own, fixed) << c.kind;
  }
}

TEST(Icon, AChangedColourShowsOnlyAfterARedraw) {
  auto icon = Icon::make("hash", 38.64f);
  const glm::vec4 gold(1.0f, 0.78f, 0.4f, 1.0f);
  auto first_colour = [&] { return drawn(*icon).batches()[0].vertices[0].colour; };
  EXPECT_EQ(first_colour(), Icon::DEFAULT_COLOR);
  icon->color = gold;
  EXPECT_EQ(first_colour(), Icon::DEFAULT_COLOR);
  icon->queue_redraw();
  EXPECT_EQ(first_colour(), gold);
  // A change of size draws anew too.
  icon->color = Icon::DEFAULT_COLOR;
  icon->set_size({60, 60});
  EXPECT_EQ(first_colour(), Icon::DEFAULT_COLOR);
}

TEST(Icon, ItsSmoothedEdgesFollowTheDisplayScale) {
  // The fringe of a smoothed stroke is one screen pixel: 1 unit at scale 1,
  // 2 units where a unit is half a pixel. The top stroke of "menu" lies at
  // y 0.24 × 36 = 8.64 with half its width (1.8) and the fringe above it.
  auto icon = Icon::make("menu");
  EXPECT_NEAR(top_edge(drawn(*icon, 1.0f)), 8.64f - 1.8f - 1.0f, 1e-4);
  EXPECT_NEAR(top_edge(drawn(*icon, 2.0f)), 8.64f - 1.8f - 2.0f, 1e-4) << "moved to a coarser display";
  EXPECT_NEAR(top_edge(drawn(*icon, 2.0f)), 8.64f - 1.8f - 2.0f, 1e-4);
}

TEST(Icon, TheStarStandsOnTwoPointsWithOnePointUp) {
  const float h = 100;
  const auto p = Icon::_star_points(glm::vec2(h / 2, h / 2 + 0.03f * h), 0.5f * h, 0.21f * h);
  EXPECT_NEAR(p[0].x, 50, 1e-4);
  EXPECT_NEAR(p[0].y, 0.03f * h, 1e-4) << "the top point just below the top edge";
  EXPECT_NEAR(p[4].y, 0.9345f * h, 1e-3);
  EXPECT_NEAR(p[6].y, 0.9345f * h, 1e-3);
  EXPECT_GT(p[2].x, p[0].x) << "clockwise on screen";
  EXPECT_NEAR(glm::distance(p[1], glm::vec2(50, 53)), 21, 1e-4);
}

TEST(Icon, APressOnTheIconReachesTheButtonBeneath) {
  eng::Control root;
  root.set_pointer_filter(eng::PointerFilter::ignore);
  auto* button = root.add(std::make_unique<eng::Button>());
  button->set_rect({0, 0, 84, 84});
  auto* icon = button->add(Icon::make("gear", 84 * 0.46f));
  icon->set_position({84 * 0.27f, 84 * 0.27f});
  EXPECT_EQ(root.hit({42, 42}), button);
}
