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

TEST(ScrollHeights, AreasAreAsHighAsTheirContentWithinTheirFloorsAndCaps) {
  struct Case {
    float h, gallery, stats;
  } cases[] = {{1280, 860, 793.6f}, {720, 300, 446.4f}, {1920, 1400, 820}, {400, 300, 248}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    // Content taller than the room scrolls within it.
    EXPECT_FLOAT_EQ(gallery_scroll_height(c.h, 5000), c.gallery);
    EXPECT_FLOAT_EQ(stats_scroll_height(c.h, 5000), c.stats);
    // Shorter content leaves no empty space under it, even below the gallery's floor.
    for (float content : {120.0f, 240.0f}) {
      if (content < c.gallery) {
        EXPECT_FLOAT_EQ(gallery_scroll_height(c.h, content), content);
      }
    }
    EXPECT_FLOAT_EQ(stats_scroll_height(c.h, 200), 200);
  }
  // The store shot's gallery, 1080 × 1920: eleven pictures in three rows of 236 + 40, 14 apart.
  EXPECT_FLOAT_EQ(gallery_scroll_height(1920, 3 * 276 + 2 * 14), 856);
  EXPECT_FLOAT_EQ(dialog_min_width(520, 400), 368) << "a 400-wide viewport keeps 16 units each side";
  EXPECT_FLOAT_EQ(dialog_min_width(520, 1280), 520);
}

TEST(AlbumTabs, AsManyAsFitSideBySideInEvenRowsThatShowEveryText) {
  // Text widths of the tabs at their natural size, 52 of margins each, 10 apart.
  const std::vector<float> english{118, 112, 128, 192}, russian{124, 160, 180, 200};
  // With the own photos' tab after the four.
  const std::vector<float> english5{118, 112, 128, 192, 120}, russian5{124, 160, 180, 200, 104};
  // Four that fit side by side by their sum, but not each in a quarter.
  const std::vector<float> uneven{60, 60, 60, 300};
  struct Case {
    const char* what;
    float room;
    const std::vector<float>& texts;
    int columns;
    float text_scale;
  } cases[] = {
      {"a wide gallery", 1040, english, 4, 1},          {"720 wide, English", 632, english, 2, 1},
      {"720 wide, Russian", 632, russian, 2, 1},        {"480 wide, Russian", 392, russian, 2, 0.75f},
      {"five, wide, English", 1040, english5, 3, 1},    {"five, 1280 wide, Russian", 980, russian5, 3, 1},
      {"five, 720 wide, Russian", 632, russian5, 2, 1}, {"a long one among short ones", 800, uneven, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TabsPlacement p = album_tabs(c.room, c.texts, 52, 10);
    EXPECT_EQ(p.columns, c.columns);
    EXPECT_NEAR(p.text_scale, c.text_scale, 1e-6);
    // The tabs of a row fill it exactly: none reaches past the room.
    EXPECT_NEAR(p.width * static_cast<float>(p.columns) + 10 * static_cast<float>(p.columns - 1), c.room,
                1e-3);
    // Every text fits its tab wherever the scale allows.
    if (p.text_scale > 0.75f) {
      for (float t : c.texts) EXPECT_LE(t * p.text_scale + 52, p.width + 1e-3f);
    }
  }
  EXPECT_NEAR(album_tabs(420, english, 52, 10).text_scale, (205.0f - 52) / 192, 1e-5) << "shrunk just enough";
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

TEST(MenuLayout, SmallPortraitsKeepTheBoardAShareOfTheHeight) {
  // The logo of 500 × 260 and a column 444 high, on ever smaller screens.
  struct Case {
    float w, h;
  } cases[] = {{720, 1280}, {720, 820}, {720, 800}, {480, 800}, {480, 640}, {360, 640}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "×" << c.h);
    const MenuPlacement p = menu(whole(c.w, c.h), {500, 260}, 444);
    const float logo_bottom = p.logo.y + 260 * p.logo_scale;
    const float column_top = p.column.y;
    // The board's band between them, and nothing of either inside it.
    EXPECT_GE(column_top - 12 - logo_bottom, MENU_BOARD_SHARE * c.h - 1e-3f);
    EXPECT_NEAR(p.free_rect.y * c.h, logo_bottom, 1e-3);
    EXPECT_NEAR((p.free_rect.y + p.free_rect.w) * c.h, column_top - 12, 1e-3);
    // The logo stays on screen with room at its sides, and no smaller than it has to be.
    EXPECT_GE(p.logo.x, 16 - 1e-3f);
    EXPECT_LE(p.logo.x + 500 * p.logo_scale, c.w - 16 + 1e-3f);
    EXPECT_GE(p.logo_scale, std::min(LOGO_LEAST, (c.w - 32) / 500) - 1e-6f);
    EXPECT_NEAR(p.column.y + 444 * p.scale, c.h - 28, 1e-3) << "the column ends 28 above the bottom";
    EXPECT_GE(p.scale, 0.5f);
  }
  // A tall screen changes nothing; a short one shrinks the logo before the column.
  EXPECT_EQ(menu(whole(720, 1280), {500, 260}, 444).logo_scale, 1);
  const MenuPlacement s = menu(whole(720, 820), {500, 260}, 444);
  EXPECT_EQ(s.logo_scale, LOGO_LEAST);
  EXPECT_LT(s.scale, 1);
  EXPECT_NEAR(menu(whole(480, 1400), {500, 260}, 444).logo_scale, 448.0f / 500, 1e-6)
      << "fitted to the width";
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
  EXPECT_EQ(p.logo_scale, p.scale) << "logo and column shrink together";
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
  // From 20 right of the game bar's menu button (28 + 84) to 30 left of the sheet.
  expect_rect(l.free_rect, {132.0f / 1280, 0.06f, (712.4f - 30 - 132) / 1280, 0.88f});
}

TEST(SheetLayout, TheBoardBesideTheSheetMeetsNothingElseTheBarStillShows) {
  // While the sheet is open the bar shows only its menu button; the board's
  // region clears it and the sheet in both orientations.
  const auto inside = [](glm::vec4 r, float W, float H) {
    return glm::vec4(r.x * W, r.y * H, r.z * W, r.w * H);
  };
  const auto meets = [](glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  };
  for (const Frame& f : {whole(1920, 1080), whole(1280, 720), whole(720, 1280), whole(1080, 1920)}) {
    SCOPED_TRACE(testing::Message() << f.W() << "×" << f.H());
    const float height = 520;
    const SheetPlacement s = sheet(f, height);
    const glm::vec4 board = inside(s.free_rect, f.W(), f.H());
    const glm::vec4 panel{s.position.x, s.position.y, sheet_width(f), height};
    EXPECT_FALSE(meets(board, panel));
    EXPECT_FALSE(meets(board, game_bar(f, false).back));
    EXPECT_GT(board.z, 0.3f * f.W());
  }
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

// --- The square cut from a photo ---

#include "layout/crop_frame.h"

TEST(CropFrameTest, StartsAsTheLargestCentredSquare) {
  const CropFrame wide = CropFrame::centred({400, 300});
  EXPECT_EQ(wide.pixels(), glm::ivec4(50, 0, 300, 300));
  const CropFrame tall = CropFrame::centred({90, 160});
  EXPECT_EQ(tall.pixels(), glm::ivec4(0, 35, 90, 90));
  EXPECT_EQ(CropFrame::centred({64, 64}).pixels(), glm::ivec4(0, 0, 64, 64));
}

TEST(CropFrameTest, MovesAndZoomsStayWholeInsideThePhoto) {
  const CropFrame start = CropFrame::centred({400, 300});
  // A drag past the edge stops at it.
  EXPECT_EQ(start.moved({500, 0}).pixels(), glm::ivec4(100, 0, 300, 300));
  EXPECT_EQ(start.moved({-20, 0}).pixels(), glm::ivec4(30, 0, 300, 300));
  // The full square cannot move across the short side.
  EXPECT_EQ(start.moved({0, 50}).pixels(), glm::ivec4(50, 0, 300, 300));
  // Zooming in halves the side about the centre; zooming out cannot pass the shorter side.
  const CropFrame in = start.zoomed(2.0f);
  EXPECT_EQ(in.pixels(), glm::ivec4(125, 75, 150, 150));
  EXPECT_EQ(in.zoomed(0.1f).pixels(), glm::ivec4(50, 0, 300, 300));
  // Nor below MIN_SHARE of it.
  EXPECT_FLOAT_EQ(start.zoomed(100.0f).side, CropFrame::MIN_SHARE * 300);
  // About a point: the point keeps its place in the frame.
  const glm::vec2 about{150, 100};
  const CropFrame at = in.zoomed(1.5f, about);
  const glm::vec2 before = (about - (in.centre - in.side / 2)) / in.side;
  const glm::vec2 after = (about - (at.centre - at.side / 2)) / at.side;
  EXPECT_NEAR(before.x, after.x, 1e-5f);
  EXPECT_NEAR(before.y, after.y, 1e-5f);
  EXPECT_FLOAT_EQ(at.side, 100);
  // Zooming out near an edge pushes the frame back inside.
  const CropFrame corner = in.moved({-500, -500});
  const glm::ivec4 out = corner.zoomed(0.5f, {0, 0}).pixels();
  EXPECT_EQ(out, glm::ivec4(0, 0, 300, 300));
  EXPECT_EQ(start.zoomed(0.0f).pixels(), start.pixels());
}

TEST(CropFrameTest, APhotoIsFittedWholeAndCentredInItsBox) {
  EXPECT_EQ(CropFrame::fitted({10, 20, 400, 400}, {800, 400}), glm::vec4(10, 120, 400, 200));
  EXPECT_EQ(CropFrame::fitted({0, 0, 300, 100}, {100, 100}), glm::vec4(100, 0, 100, 100));
}
