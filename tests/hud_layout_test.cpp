// The interface's placement maths, without widgets or GL: the orientation
// rule, the safe rectangle, the regions the menu, the game bar and the
// solved sheet leave to the board, the gallery's grid, the scroll heights
// and the stacking of toasts, against worked numbers.

#include "layout/hud_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace hud_layout;

Frame whole(float w, float h) {
  return {{w, h}, {0, 0, w, h}};
}

void expect_rect(glm::vec4 got, glm::vec4 want, float tolerance = 1e-4f) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
}

TEST(Orientation, LandscapeOnlyWhenWiderThanOnePointOneTimesTheHeight) {
  struct Case {
    glm::vec2 viewport;
    bool landscape;
  } cases[] = {{{770, 700}, false},  {{771, 700}, true},  {{700, 700}, false},
               {{720, 1280}, false}, {{1280, 720}, true}, {{0, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(is_landscape(c.viewport), c.landscape) << c.viewport.x << "×" << c.viewport.y;
}

TEST(SafeArea, ThePlatformsAreaInViewportUnitsOrTheWholeViewport) {
  struct Case {
    const char* what;
    glm::vec2 viewport, window;
    glm::vec4 safe_px, want;
  } cases[] = {
      {"a handheld with a notch, viewport at half the pixels",
       {250, 400},
       {500, 800},
       {0, 40, 500, 720},
       {0, 20, 250, 360}},
      {"a desktop window, the whole of it", {720, 1280}, {720, 1280}, {0, 0, 720, 1280}, {0, 0, 720, 1280}},
      {"an empty area", {720, 1280}, {720, 1280}, {0, 0, 0, 0}, {0, 0, 720, 1280}},
      {"an area narrower than 10 units", {360, 640}, {720, 1280}, {0, 0, 19, 1280}, {0, 0, 360, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_rect(safe_rect(c.viewport, c.window, c.safe_px), c.want);
  }
}

TEST(GalleryGrid, ColumnsAndCellsFollowTheWidthUpToTheCap) {
  struct Case {
    float W;
    int columns;
    float cell;
  } cases[] = {{720, 3, 199}, {1080, 4, 236}, {1280, 5, 195}, {1920, 5, 195}, {400, 3, 92}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    const GalleryGrid g = gallery_grid(c.W);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.cell, c.cell);
    // The grid and the grabber's strip fit inside the panel's margins.
    const float panel = dialog_min_width(gallery_width(c.W), c.W);
    EXPECT_LE(static_cast<float>(g.columns) * g.cell + static_cast<float>(g.columns - 1) * 12 + 6,
              panel - 60);
  }
}

TEST(ScrollHeights, GalleryAndStatisticsAreasKeepTheirFloorsAndCaps) {
  struct Case {
    float h, gallery, stats;
  } cases[] = {{1280, 860, 793.6f}, {720, 300, 446.4f}, {1920, 1400, 820}, {400, 300, 248}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_FLOAT_EQ(gallery_scroll_height(c.h), c.gallery);
    EXPECT_FLOAT_EQ(stats_scroll_height(c.h), c.stats);
  }
  EXPECT_FLOAT_EQ(dialog_min_width(520, 400), 368) << "a 400-wide viewport keeps 16 units each side";
  EXPECT_FLOAT_EQ(dialog_min_width(520, 1280), 520);
}

TEST(MenuLayout, PortraitPutsTheBoardBetweenLogoAndColumn) {
  // A logo of 500 × 260 and a column 444 high at its width of 660.
  const Frame f = whole(720, 1280);
  EXPECT_FLOAT_EQ(menu_column_width(f), 660);
  const MenuPlacement p = menu(f, {500, 260}, 444);
  EXPECT_EQ(p.scale, 1);
  EXPECT_EQ(p.logo, glm::vec2(110, 24));
  EXPECT_EQ(p.column, glm::vec2(30, 808)) << "its bottom 28 above the safe bottom";
  expect_rect(p.free_rect, {0.1f, 284.0f / 1280, 0.8f, 512.0f / 1280});

  // A notch and a home bar move both inward; the region follows them.
  const Frame notched{{720, 1280}, {0, 44, 720, 1202}};
  const MenuPlacement n = menu(notched, {500, 260}, 444);
  EXPECT_EQ(n.logo.y, 68);
  EXPECT_EQ(n.column.y, 1246 - 444 - 28);
  EXPECT_NEAR(n.free_rect.y, 328.0f / 1280, 1e-6);
  EXPECT_FLOAT_EQ(menu_column_width(notched), 660);
  EXPECT_FLOAT_EQ(menu_column_width(whole(500, 900)), 456) << "narrow screens leave 22 each side";
}

TEST(MenuLayout, AShortPortraitKeepsABoardOfAnEighthOfTheHeight) {
  // 720 × 800: the logo's bottom (284) and the column's top less 12 (316) leave 32 units.
  const MenuPlacement p = menu(whole(720, 800), {500, 260}, 444);
  EXPECT_EQ(p.scale, 1) << "logo and column still fit apart";
  EXPECT_NEAR(p.free_rect.y, 284.0f / 800, 1e-6);
  EXPECT_NEAR(p.free_rect.w, 0.12f, 1e-6);
  // 720 × 700: they would overlap, so both are drawn smaller and stay apart.
  const MenuPlacement s = menu(whole(720, 700), {500, 260}, 444);
  EXPECT_LT(s.scale, 1);
  EXPECT_LE(24 + 260 * s.scale, s.column.y - 12 + 1e-3f);
  EXPECT_NEAR(s.column.y + 444 * s.scale, 700 - 28, 1e-3);
}

TEST(MenuLayout, LandscapeLeavesTheBandLeftOfTheColumn) {
  // 1280 × 800: column 588.8 wide at the right, logo and column centred as a pair.
  const MenuPlacement p = menu(whole(1280, 800), {500, 260}, 444);
  EXPECT_EQ(p.scale, 1);
  EXPECT_NEAR(p.column.x, 1280 - 588.8f - 40, 1e-3);
  EXPECT_NEAR(p.logo.y, (800 - 714) / 2.0f, 1e-3);
  EXPECT_NEAR(p.column.y, p.logo.y + 270, 1e-3);
  EXPECT_NEAR(p.logo.x, p.column.x + (588.8f - 500) / 2, 1e-3);
  expect_rect(p.free_rect, {0.03f, 0.08f, (651.2f - 50) / 1280, 0.84f});
  // A safe left edge of 60 starts the band 0.03 of the width further in; its width is not floored.
  const MenuPlacement s = menu({{1280, 800}, {60, 0, 1160, 800}}, {500, 260}, 444);
  EXPECT_NEAR(s.free_rect.x, 60.0f / 1280 + 0.03f, 1e-6);
  EXPECT_NEAR(s.free_rect.z, (1220 - 588.8f - 40 - 60 - 50) / 1280, 1e-6);
}

TEST(MenuLayout, ALandscapeTooShortForLogoAndColumnDrawsThemSmaller) {
  // 1280 × 720: 260 + 444 + 10 = 714 does not fit in 700.
  const MenuPlacement p = menu(whole(1280, 720), {500, 260}, 444);
  EXPECT_NEAR(p.scale, 700.0f / 714, 1e-5);
  EXPECT_NEAR(p.logo.y, 10, 1e-3);
  EXPECT_NEAR(p.column.y + 444 * p.scale, 710, 1e-3) << "the pair ends 10 above the bottom";
  EXPECT_NEAR(p.column.x + 588.8f * p.scale, 1280 - 40, 1e-3) << "still 40 from the right edge";
  EXPECT_EQ(menu(whole(1280, 300), {500, 260}, 444).scale, 0.5f) << "never below half size";
}

TEST(GameBarLayout, EveryWidgetInItsPlaceInBothOrientations) {
  using Field = glm::vec4 GameBarPlacement::*;
  const Field fields[] = {
      &GameBarPlacement::back,        &GameBarPlacement::numbers,   &GameBarPlacement::title,
      &GameBarPlacement::subtitle,    &GameBarPlacement::moves,     &GameBarPlacement::time,
      &GameBarPlacement::place_label, &GameBarPlacement::place_bar, &GameBarPlacement::peek,
      &GameBarPlacement::shuffle,     &GameBarPlacement::hint,      &GameBarPlacement::hint_button};
  struct Case {
    const char* what;
    Frame frame;
    bool centred;
    glm::vec4 rects[12];  // in the order of fields
  } cases[] = {
      {"portrait, two bands",
       whole(720, 1280),
       true,
       {{22, 18, 84, 84},
        {614, 18, 84, 84},
        {116, 20, 488, 46},
        {116, 66, 488, 28},
        {152, 120, 200, 86},
        {368, 120, 200, 86},
        {22, 1096, 676, 30},
        {180, 1132, 360, 10},
        {188, 1158, 96, 96},
        {436, 1158, 96, 96},
        {22, 1014, 676, 64},
        {312, 1158, 96, 96}}},
      {"landscape, one column inside a safe area",
       {{1280, 720}, {40, 0, 1200, 700}},
       false,
       {{68, 26, 84, 84},
        {314, 26, 84, 84},
        {68, 124, 330, 44},
        {68, 166, 330, 28},
        {68, 210, 158, 86},
        {240, 210, 158, 86},
        {68, 318, 330, 28},
        {68, 352, 330, 10},
        {68, 388, 96, 96},
        {296, 388, 96, 96},
        {68, 550, 330, 120},
        {182, 388, 96, 96}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameBarPlacement p = game_bar(c.frame, true);
    EXPECT_EQ(p.centred_texts, c.centred);
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      SCOPED_TRACE(i);
      expect_rect(p.*fields[i], c.rects[i]);
    }
  }
}

TEST(GameBarLayout, TheRegionBetweenTheBandsOrRightOfTheColumn) {
  // Portrait: 10 below the stat boxes down to the hint, or to 74 above the big buttons without it.
  const GameBarPlacement hint = game_bar(whole(720, 1280), true);
  expect_rect(hint.free_rect, {0.02f, 216.0f / 1280, 0.96f, (1014.0f - 216) / 1280});
  EXPECT_NEAR(game_bar(whole(720, 1280), false).free_rect.w - hint.free_rect.w, 70.0f / 1280, 1e-6);
  // 600 × 560: between the boxes (216) and the hint (294) only 78 units are left; a fifth stays.
  EXPECT_NEAR(game_bar(whole(600, 560), true).free_rect.w, 0.2f, 1e-6);
  // Landscape: 30 right of the column to 0.02 short of the safe right edge, hint or not.
  const Frame f{{1280, 720}, {40, 0, 1200, 700}};
  const float left = 428.0f / 1280;
  for (bool shown : {true, false})
    expect_rect(game_bar(f, shown).free_rect, {left, 0.05f, 1240.0f / 1280 - left - 0.02f, 0.9f});
  // A landscape too narrow for the board keeps a fifth of the width.
  EXPECT_NEAR(game_bar(whole(480, 430), false).free_rect.z, 0.2f, 1e-6);
  // Stat boxes and the bar shrink on a narrow portrait screen.
  const GameBarPlacement narrow = game_bar(whole(360, 760), false);
  EXPECT_FLOAT_EQ(narrow.moves.z, (316.0f - 16) / 2);
  EXPECT_FLOAT_EQ(narrow.place_bar.z, 316);
}

TEST(SheetLayout, PortraitAtTheBottomAndLandscapeAtTheRight) {
  const SheetPlacement p = sheet(whole(720, 1280), 520);
  EXPECT_FLOAT_EQ(sheet_width(whole(720, 1280)), 660);
  EXPECT_EQ(p.position, glm::vec2(30, 740));
  expect_rect(p.free_rect, {0.04f, 120.0f / 1280, 0.92f, (724.0f - 120) / 1280});
  EXPECT_NEAR(sheet(whole(720, 760), 520).free_rect.w, 0.15f, 1e-6) << "the board keeps 0.15 of the height";

  const Frame wide = whole(1280, 720);
  EXPECT_NEAR(sheet_width(wide), 537.6f, 1e-3);
  const SheetPlacement l = sheet(wide, 520);
  EXPECT_NEAR(l.position.x, 1280 - 537.6f - 30, 1e-3);
  EXPECT_NEAR(l.position.y, 100, 1e-3);
  expect_rect(l.free_rect, {0.02f, 0.06f, (712.4f - 30) / 1280 - 0.02f, 0.88f});
}

TEST(Toasts, NewToastsStackBelowLiveOnesAndCentreOnTheFreeRegion) {
  const glm::vec4 fr{0.3f, 0.1f, 0.65f, 0.8f};
  const float first = toast_centre(fr, 720, 0, 40, {});
  EXPECT_NEAR(first, (0.1f + 0.8f * 0.45f) * 720, 1e-3);
  // Two toasts of size 40 at once: the second 0.8 × 40 + 0.7 × 40 = 60 below.
  EXPECT_NEAR(toast_centre(fr, 720, 0, 40, {{first, 64}}), first + 60, 1e-3);
  // A later, lower toast is the one to clear; a shifted line already below it stays.
  EXPECT_NEAR(toast_centre(fr, 720, 0, 40, {{first, 64}, {first + 60, 64}}), first + 120, 1e-3);
  EXPECT_NEAR(toast_centre(fr, 720, 0.5f, 40, {{first, 64}}), first + 0.5f * 0.8f * 720, 1e-3);
  // A label W wide, centred on the region's centre.
  EXPECT_NEAR(toast_left(fr, 1280), 0.3f * 1280 + (0.65f * 1280 - 1280) / 2, 1e-3);
  EXPECT_NEAR(toast_left(fr, 1280) + 640, (0.3f + 0.65f / 2) * 1280, 1e-3);
}

}  // namespace
