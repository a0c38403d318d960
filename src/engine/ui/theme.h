#pragma once
// Theme: the look of every kind of widget as plain data: default font and
// size, per-widget-type style boxes, text colours and outline. A theme set
// on a widget is inherited by everything below it; a widget's own
// overrides win over it. Shared by pointer; the kit builds one for the game.
//
// Not for layout values (spacing, margins of containers are the widgets').

#include "image/texture.h"
#include "text/font.h"
#include "ui/style_box.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace eng {

// The looks of a button, in this order wherever states index an array. The
// focus look is the ring drawn over whichever widget has the focus (Focus),
// a button or any other.
enum class ButtonState { normal, hover, pressed, disabled, focus };
constexpr std::size_t BUTTON_STATES = 5;

struct Theme {
  FontRef font;  // the default face
  float font_size = 26;

  StyleBox panel;  // panels and panel containers

  std::array<StyleBox, BUTTON_STATES> button_box{};
  FontRef button_font;  // null: the default face
  float button_font_size = 26;
  std::array<glm::vec4, BUTTON_STATES> button_text{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f),
                                                   glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), glm::vec4(1.0f)};
  float focus_outset = 4;  // how far the focus ring stands outside the focused widget

  glm::vec4 label_colour{1.0f};
  float label_outline = 0;
  glm::vec4 label_outline_colour{0.0f, 0.0f, 0.0f, 1.0f};

  StyleBox slider_track;     // its top and bottom margins thin the drawn track
  StyleBox slider_fill;      // the part before the handle
  TextureRef slider_handle;  // centred on the value
  float slider_handle_size =
      0;  // its side in units; 0: its own pixel size (a denser picture stays sharp on dense screens)

  StyleBox progress_track;
  StyleBox progress_fill;

  StyleBox scroll_grabber;
  float scroll_grabber_width = 6;
};

using ThemeRef = std::shared_ptr<const Theme>;

}  // namespace eng
