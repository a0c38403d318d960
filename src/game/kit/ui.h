#pragma once
// Ui: the interface kit — the palette, the font faces by weight, the one
// shared theme, the style boxes of panels and buttons, and the factories of
// the game's standard widgets (text and round icon buttons, labels, star
// rows, the logo, rounded pictures) with the pop-in entrance. It has no
// instances: its constants, caches and operations are class-level. The
// faces and the theme are made on first use and live for the whole run;
// everything else is made new on every call and belongs to the caller.
//
// Not for placing widgets or deciding what they do (the Hud's screens), and
// not for texts (Game::t).

#include "kit/icon.h"
#include "text/font.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/style_box.h"
#include "ui/texture_rect.h"
#include "ui/theme.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

// A round button showing one icon; the owner may recolour the icon (and
// then call icon->queue_redraw()).
class IconButton : public eng::Button {
 public:
  Icon* icon = nullptr;
};

// A button whose face is a layout of widgets (a menu card, a size chip):
// the content covers the button inset by margins, ignores the pointer so a
// press reaches the button, and the button is at least as big as the
// content needs.
class ContentButton : public eng::Button {
 public:
  // Puts content over the button, inset by (left, top, right, bottom).
  template <class T>
  T* set_content(std::unique_ptr<T> content, glm::vec4 inset = glm::vec4(0.0f)) {
    content->set_pointer_filter(eng::PointerFilter::ignore);
    content->set_fill_parent(inset);
    _inset = inset;
    T* placed = add(std::move(content));
    _content = placed;
    return placed;
  }

 protected:
  glm::vec2 content_min_size() const override;

 private:
  eng::Control* _content = nullptr;
  glm::vec4 _inset{0.0f};
};

class Ui {
 public:
  // Palette.
  static constexpr glm::vec4 INK{0.045f, 0.04f, 0.065f, 1.0f};  // panel fill; alpha given per use
  static constexpr glm::vec4 EDGE{1.0f, 0.96f, 0.9f, 0.16f};    // panel border
  static constexpr glm::vec4 TEXT{0.97f, 0.96f, 0.94f, 1.0f};   // ordinary text
  static constexpr glm::vec4 MUTED{0.74f, 0.72f, 0.76f, 1.0f};  // secondary text, captions
  static constexpr glm::vec4 GOLD{1.0f, 0.78f, 0.4f, 1.0f};     // highlights, primary buttons, stars
  static constexpr glm::vec4 PEACH{1.0f, 0.56f, 0.42f, 1.0f};   // the confirming button of a warning
  // Text on a primary (filled) button.
  static constexpr glm::vec4 ON_PRIMARY{0.12f, 0.07f, 0.03f, 1.0f};
  // The dark glass of round buttons, size chips and menu cards; alpha per use.
  static constexpr glm::vec3 GLASS{0.05f, 0.045f, 0.07f};
  // The dark outline that keeps light labels readable over the board.
  static constexpr glm::vec4 OUTLINE{0.02f, 0.015f, 0.03f, 0.75f};

  // The game's font (Rubik, with its Cyrillic subset and a symbol face as
  // fallbacks) at a weight of its "wght" axis; one face per weight, shared.
  // Weights in use: 500 (default), 600, 650 (plain buttons), 700, 750
  // (primary buttons), 800 (headings, tile numbers) and 900.
  static eng::FontRef font(float weight = 500);
  // Whether any of the font files could be read: without one no text shows.
  static bool has_font();
  // The font file the interface is drawn in (assets/fonts/Rubik.ttf).
  static std::filesystem::path font_file();
  // The theme set on the interface's root, built on first request.
  static eng::ThemeRef theme();

  // Style boxes, new on every call.
  static eng::StyleBox panel_box(float alpha = 0.8f, float radius = 28, glm::vec4 border = EDGE);
  static eng::StyleBox button_box(eng::ButtonState state, bool primary, glm::vec4 accent = GOLD);
  // Restyles a button as primary in accent: its normal, hover, pressed and
  // disabled boxes, the dark text of every state but disabled and the
  // heavier face (750) primary buttons have.
  static void style_primary(eng::Button& button, glm::vec4 accent = GOLD);
  // Undoes style_primary's boxes and text colours: the theme's plain look
  // (the face is left to the caller).
  static void style_plain(eng::Button& button);
  // The kit's hover sound, for buttons made outside its factories.
  static void play_hover();

  // Widgets, new on every call; the caller places them.
  // A text button that plays "hover" when the pointer enters it.
  static std::unique_ptr<eng::Button> button(const std::string& text, bool primary = false,
                                             glm::vec4 accent = GOLD, float font_size = 28);
  static std::unique_ptr<eng::Label> label(const std::string& text, float size = 26, glm::vec4 colour = TEXT,
                                           float weight = 500, eng::HAlign align = eng::HAlign::center);
  // A round button of side size with an icon of kind in its middle.
  static std::unique_ptr<IconButton> icon_button(const std::string& kind, float size = 76,
                                                 glm::vec4 colour = Icon::DEFAULT_COLOR);
  // A row of total stars of side size, the first count gold.
  static std::unique_ptr<eng::BoxContainer> stars(int count, float size = 28, int total = 3);
  // The two-line logo: the title over a big gold "15".
  static std::unique_ptr<eng::BoxContainer> logo(float scale = 1.0f);
  // A square picture of side side covering its box, its corners rounded by
  // radius (a fraction of the side) through shaders/round_rect.
  static std::unique_ptr<eng::TextureRect> photo_rect(eng::TextureRef texture, float side,
                                                      float radius = 0.08f);
  // The entrance: from 0.9 scale and transparent to full, about the
  // widget's centre, after delay seconds. Run it once the widget is laid
  // out (its size gives the centre). Nothing happens to a widget that is
  // gone; outside a scene the widget is simply shown.
  static void pop_in(eng::Control* widget, double delay = 0);

  // The slider's handle: a disc of size pixels with a one-pixel soft rim.
  static eng::Image _circle_tex(int size, glm::vec4 colour);
};
