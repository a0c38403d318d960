#pragma once
// HudLayout: where the interface puts things, as plain functions of the
// viewport and its safe area: the orientation rule, the safe rectangle in
// viewport units, the places of the menu, the game bar and the solved
// sheet with the region each leaves free for the board (free_rect), the
// gallery's grid and the heights of the scroll areas, and the stacking of
// toasts. No widget, GL or window here, so every number is tested without
// one; the Hud measures its widgets and hands the sizes in.
//
// Rectangles are glm::vec4 (x, y, width, height) in viewport units, origin
// top-left, y down; free_rect is in fractions of the viewport and is not
// clamped to 0…1.
//
// Not for building or animating widgets (Hud), or for how they look (Ui).

#include <glm/glm.hpp>

#include <vector>

namespace hud_layout {

// The viewport and its safe rectangle, what every layout reads.
struct Frame {
  glm::vec2 viewport{0.0f};  // W, H
  glm::vec4 safe{0.0f};      // SL, ST, SW, SH

  float W() const { return viewport.x; }
  float H() const { return viewport.y; }
  float SL() const { return safe.x; }
  float ST() const { return safe.y; }
  float SW() const { return safe.z; }
  float SH() const { return safe.w; }
  float SR() const { return safe.x + safe.z; }
  float SB() const { return safe.y + safe.w; }
  bool landscape() const;
};

// Landscape only when the width is strictly more than 1.1 times the height.
bool is_landscape(glm::vec2 viewport);

// The safe rectangle in viewport units: the platform's safe area (x, y, w,
// h in window pixels) scaled by viewport / window, component by component;
// the whole viewport when that comes out narrower than 10 units.
glm::vec4 safe_rect(glm::vec2 viewport, glm::vec2 window_pixels, glm::vec4 safe_pixels);

// --- Main menu ---
// The column's width, which its height depends on (wrapped card texts).
float menu_column_width(const Frame& f);
// The share of the safe height that the board keeps between logo and
// column in a portrait menu, as long as they can shrink.
constexpr float MENU_BOARD_SHARE = 0.3f;
// The least scale of a portrait menu's logo that makes room for the board.
constexpr float LOGO_LEAST = 0.6f;
struct MenuPlacement {
  glm::vec2 logo{0.0f};    // top-left of the logo
  glm::vec2 column{0.0f};  // top-left of the column
  // The column is drawn at this scale (about its top-left corner) when the
  // viewport is too short for it: landscape keeps logo and column within
  // the safe height, portrait keeps MENU_BOARD_SHARE of it for the board.
  // 1 when they fit, never below 0.5.
  float scale = 1;
  // The logo's scale: narrow screens fit it to their width, and in
  // portrait it gives up size (down to LOGO_LEAST) before the column does.
  float logo_scale = 1;
  glm::vec4 free_rect{0.0f};
};
// logo: the logo's natural size; column_height: the column's at its width.
MenuPlacement menu(const Frame& f, glm::vec2 logo, float column_height);

// --- Game bar ---
// The sides of its round buttons: menu and numbers; peek, hint and shuffle.
constexpr float SMALL_BUTTON = 84;
constexpr float BIG_BUTTON = 96;
struct GameBarPlacement {
  // hint: the first-game hint's text; hint_button: the button that shows the next move.
  glm::vec4 back, numbers, title, subtitle, moves, time, place_label, place_bar, peek, shuffle, hint,
      hint_button;
  // Portrait centres the title, subtitle, in-place label and hint; landscape aligns them left.
  bool centred_texts = false;
  glm::vec4 free_rect{0.0f};
};
GameBarPlacement game_bar(const Frame& f, bool hint_shown);

// --- Solved sheet ---
// While the sheet is open the game bar shows only its menu button (the
// sheet tells the title, moves and time itself), so in landscape the board
// takes the room from beside that button to the sheet.
float sheet_width(const Frame& f);
struct SheetPlacement {
  glm::vec2 position{0.0f};
  glm::vec4 free_rect{0.0f};
};
SheetPlacement sheet(const Frame& f, float sheet_height);

// --- Dialogs and the gallery ---
// The least width of a dialog's panel asked for width.
float dialog_min_width(float width, float W);
// The settings rows' parts: a volume's name and slider, a toggle's or a
// language's button. A panel narrower than the rows' usual widths (a
// 480-wide phone) takes narrower ones, so no row runs past its edge.
struct SettingsRow {
  float name = 170;
  float slider = 220;
  float choice = 130;
  float gap = 12;
};
SettingsRow settings_row(float W);
// The width the gallery asks for.
float gallery_width(float W);
struct GalleryGrid {
  int columns = 3;
  float cell = 0;  // the side of a picture
};
GalleryGrid gallery_grid(float W);
// The heights of the scroll areas: as high as their content, up to the
// room the viewport leaves them.
float gallery_scroll_height(float SH, float content);
float stats_scroll_height(float H, float content);
// The album tabs in room units across, all of one width: as many side by
// side as fit at the widest one's natural width (its text plus the tab's
// margins), in as few rows as that takes, filled evenly; never fewer than
// two a row, their texts then drawn at text_scale when even half the room
// is too narrow (never below 0.75; what is still too long is cut short).
struct TabsPlacement {
  int columns = 4;
  float width = 0;  // of one tab
  float text_scale = 1;
};
TabsPlacement album_tabs(float room, const std::vector<float>& text_widths, float margins, float gap);

// --- Toasts ---
// A toast still counted for stacking: its centre line and height.
struct ToastLine {
  float y = 0;
  float height = 0;
};
// The centre line of a new toast of font size size in free region fr,
// shifted down by y_frac of the region's height, and below every live one.
float toast_centre(glm::vec4 fr, float H, float y_frac, float size, const std::vector<ToastLine>& live);
// The left edge of a toast W wide whose centre is the free region's centre.
float toast_left(glm::vec4 fr, float W);

}  // namespace hud_layout
