#include "layout/hud_layout.h"

#include <algorithm>
#include <cmath>

namespace hud_layout {

namespace {

// The game bar's column in landscape, and its distance from the safe left edge.
constexpr float BAR_COLUMN = 330;
constexpr float BAR_MARGIN = 28;
// Room kept free around the logo at a narrow screen's sides.
constexpr float LOGO_SIDE = 16;
// A portrait menu's margins: above the logo, between the board and the
// column, and below the column.
constexpr float MENU_TOP = 24, MENU_GAP = 12, MENU_BOTTOM = 28;

glm::vec4 box(float x, float y, float w, float h) {
  return {x, y, w, h};
}

// The scale at which a length fits into room: 1 when it fits, never below 0.5.
float fit(float room, float length) {
  return length > room ? std::max(0.5f, room / length) : 1.0f;
}

}  // namespace

bool Frame::landscape() const {
  return is_landscape(viewport);
}

bool is_landscape(glm::vec2 viewport) {
  return viewport.x > 1.1f * viewport.y;
}

glm::vec4 safe_rect(glm::vec2 viewport, glm::vec2 window_pixels, glm::vec4 safe_pixels) {
  const glm::vec2 k = viewport / glm::max(window_pixels, glm::vec2(1.0f));
  const glm::vec4 safe{safe_pixels.x * k.x, safe_pixels.y * k.y, safe_pixels.z * k.x, safe_pixels.w * k.y};
  if (safe.z < 10) return {0, 0, viewport.x, viewport.y};
  return safe;
}

float menu_column_width(const Frame& f) {
  return f.landscape() ? std::min(640.0f, 0.46f * f.W()) : std::min(660.0f, f.SW() - 44);
}

MenuPlacement menu(const Frame& f, glm::vec2 logo, float column_height) {
  MenuPlacement p;
  if (f.landscape()) {
    // Logo over the column at the right, the pair centred in the viewport's
    // height but never above ST + 10; the board plays in the band at the left.
    p.scale = fit(f.SH() - 20, logo.y + column_height + 10);
    p.logo_scale = p.scale;
    const float k = p.scale;
    const float w = menu_column_width(f) * k;
    const float x = f.SR() - w - 40;
    const float total = (logo.y + column_height + 10) * k;
    const float y0 = std::max(f.ST() + 10, (f.H() - total) / 2);
    p.logo = {x + (w - logo.x * k) / 2, y0};
    p.column = {x, y0 + (logo.y + 10) * k};
    p.free_rect = {f.SL() / f.W() + 0.03f, 0.08f, (x - f.SL() - 50) / f.W(), 0.84f};
    return p;
  }
  // Logo at the top, column at the bottom, the board between them. A
  // short screen keeps a share of its height for the board: the logo
  // gives up size first, then the column.
  const float room = f.SH() - MENU_TOP - MENU_GAP - MENU_BOTTOM;
  const float budget = room - MENU_BOARD_SHARE * f.SH();
  const float widest = logo.x > 0 ? std::min(1.0f, (f.SW() - 2 * LOGO_SIDE) / logo.x) : 1.0f;
  const float squeezed = logo.y > 0 ? (budget - column_height) / logo.y : widest;
  p.logo_scale = std::min(widest, std::max(LOGO_LEAST, squeezed));
  p.scale = fit(budget - logo.y * p.logo_scale, column_height);
  const float k = p.scale;
  const float w = menu_column_width(f) * k;
  const float ch = column_height * k, lh = logo.y * p.logo_scale;
  p.column = {(f.W() - w) / 2, f.SB() - ch - MENU_BOTTOM};
  p.logo = {(f.W() - logo.x * p.logo_scale) / 2, f.ST() + MENU_TOP};
  const float top = (f.ST() + MENU_TOP + lh) / f.H();
  const float bottom = (f.SB() - ch - MENU_BOTTOM - MENU_GAP) / f.H();
  p.free_rect = {0.1f, top, 0.8f, std::max(bottom - top, 0.12f)};
  return p;
}

GameBarPlacement game_bar(const Frame& f, bool hint_shown) {
  GameBarPlacement p;
  if (f.landscape()) {
    // One column at the left of the safe rectangle.
    const float x = f.SL() + BAR_MARGIN, t = f.ST();
    const float half = (BAR_COLUMN - 14) / 2;
    p.back = box(x, t + 26, SMALL_BUTTON, SMALL_BUTTON);
    p.numbers = box(x + BAR_COLUMN - SMALL_BUTTON, t + 26, SMALL_BUTTON, SMALL_BUTTON);
    p.title = box(x, t + 124, BAR_COLUMN, 44);
    p.subtitle = box(x, t + 166, BAR_COLUMN, 28);
    p.moves = box(x, t + 210, half, 86);
    p.time = box(x + half + 14, t + 210, half, 86);
    p.place_label = box(x, t + 318, BAR_COLUMN, 28);
    p.place_bar = box(x, t + 352, BAR_COLUMN, 10);
    p.peek = box(x, t + 388, BIG_BUTTON, BIG_BUTTON);
    p.hint_button = box(x + BIG_BUTTON + 18, t + 388, BIG_BUTTON, BIG_BUTTON);
    p.shuffle = box(x + 2 * (BIG_BUTTON + 18), t + 388, BIG_BUTTON, BIG_BUTTON);
    p.hint = box(x, f.SB() - 150, BAR_COLUMN, 120);
    p.centred_texts = false;
    const float left = (x + BAR_COLUMN + 30) / f.W();
    p.free_rect = {left, 0.05f, std::max(f.SR() / f.W() - left - 0.02f, 0.2f), 0.9f};
    return p;
  }
  // A band at the top (buttons, title, stat boxes) and one at the bottom
  // (counter, bar, the big buttons), the board between them.
  const float x0 = f.SL() + 22, x1 = f.SR() - 22, cx = f.W() / 2, t = f.ST();
  const float bw = std::min(200.0f, (x1 - x0 - 16) / 2);
  const float bl = std::min(360.0f, x1 - x0);
  const float yb = f.SB() - 122;
  p.back = box(x0, t + 18, SMALL_BUTTON, SMALL_BUTTON);
  p.numbers = box(x1 - SMALL_BUTTON, t + 18, SMALL_BUTTON, SMALL_BUTTON);
  p.title = box(x0 + 94, t + 20, x1 - x0 - 188, 46);
  p.subtitle = box(x0 + 94, t + 66, x1 - x0 - 188, 28);
  p.moves = box(cx - bw - 8, t + 120, bw, 86);
  p.time = box(cx + 8, t + 120, bw, 86);
  p.peek = box(cx - 172, yb, BIG_BUTTON, BIG_BUTTON);
  p.hint_button = box(cx - 48, yb, BIG_BUTTON, BIG_BUTTON);
  p.shuffle = box(cx + 76, yb, BIG_BUTTON, BIG_BUTTON);
  p.place_bar = box(cx - bl / 2, yb - 26, bl, 10);
  p.place_label = box(x0, yb - 62, x1 - x0, 30);
  p.hint = box(x0, yb - 144, x1 - x0, 64);
  p.centred_texts = true;
  const float top = (t + 216) / f.H();
  const float bottom = hint_shown ? yb - 144 : yb - 74;
  p.free_rect = {0.02f, top, 0.96f, std::max(bottom / f.H() - top, 0.2f)};
  return p;
}

float sheet_width(const Frame& f) {
  return f.landscape() ? std::min(560.0f, 0.42f * f.W()) : std::min(660.0f, f.SW() - 36);
}

SheetPlacement sheet(const Frame& f, float sheet_height) {
  const float w = sheet_width(f);
  SheetPlacement p;
  if (f.landscape()) {
    p.position = {f.SR() - w - 30, (f.H() - sheet_height) / 2};
    const float right = (f.SR() - w - 30 - 30) / f.W();
    const float left = (f.SL() + BAR_MARGIN + SMALL_BUTTON + 20) / f.W();
    p.free_rect = {left, 0.06f, right - left, 0.88f};
    return p;
  }
  p.position = {(f.W() - w) / 2, f.SB() - sheet_height - 20};
  const float top = (f.ST() + 120) / f.H();
  const float bottom = (f.SB() - sheet_height - 20 - 16) / f.H();
  p.free_rect = {0.04f, top, 0.92f, std::max(bottom - top, 0.15f)};
  return p;
}

float dialog_min_width(float width, float W) {
  return std::min(width, W - 32);
}

SettingsRow settings_row(float W) {
  // The panel's margins take 60 of its width; the widest rows are the
  // language's (its name and two buttons) and a volume's.
  constexpr float SETTINGS_WIDTH = 600;
  constexpr float USUAL_ROW = 430;
  if (dialog_min_width(SETTINGS_WIDTH, W) - 60 >= USUAL_ROW) return {};
  return {.name = 110, .slider = 170, .choice = 112, .gap = 8};
}

float gallery_width(float W) {
  return std::min(W - 24, 1100.0f);
}

GalleryGrid gallery_grid(float W) {
  // The panel's margins take 60; 14 more stay free for the scroll grabber.
  const float pw = gallery_width(W) - 60;
  GalleryGrid g;
  g.columns = std::clamp(static_cast<int>(pw / 200), 3, 6);
  g.cell = std::floor((pw - 14 - static_cast<float>(g.columns - 1) * 12) / static_cast<float>(g.columns));
  return g;
}

float gallery_scroll_height(float SH, float content) {
  return std::min(content, std::clamp(SH - 420, 300.0f, 1400.0f));
}

float stats_scroll_height(float H, float content) {
  return std::min({content, 0.62f * H, 820.0f});
}

TabsPlacement album_tabs(float room, const std::vector<float>& text_widths, float margins, float gap) {
  TabsPlacement p;
  const int n = static_cast<int>(text_widths.size());
  float widest = 0;
  for (float t : text_widths) widest = std::max(widest, t);
  const auto row_width = [&](int columns) { return columns * (widest + margins) + gap * (columns - 1); };
  // As many side by side as fit at the widest one's width, every tab alike;
  // then the rows that takes, filled evenly (five tabs: three and two).
  int fit = n;
  while (fit > 2 && row_width(fit) > room) --fit;
  const int rows = (n + std::max(fit, 1) - 1) / std::max(fit, 1);
  p.columns = std::max(1, (n + rows - 1) / rows);
  if (p.columns < 2 && n >= 2) p.columns = 2;
  p.width = (room - gap * static_cast<float>(p.columns - 1)) / static_cast<float>(p.columns);
  const float text_room = p.width - margins;
  if (widest > text_room) p.text_scale = std::max(0.75f, text_room / widest);
  return p;
}

float toast_centre(glm::vec4 fr, float H, float y_frac, float size, const std::vector<ToastLine>& live) {
  float y = (fr.y + fr.w * (0.45f + y_frac)) * H;
  for (const ToastLine& t : live) y = std::max(y, t.y + t.height / 2 + 0.7f * size);
  return y;
}

float toast_left(glm::vec4 fr, float W) {
  return fr.x * W + (fr.z * W - W) / 2;
}

}  // namespace hud_layout
