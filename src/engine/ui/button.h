#pragma once
// Button: a push button with an optional text, drawn with a style box and a
// text colour per state (normal, hover, pressed, disabled; the focus look
// is the ring drawn over a focused button, its corners following the
// button's own). Boxes, colours, face and size come from the theme unless
// set on the button; clearing an override brings the theme's back.
// Children (icons, labels) are drawn over the box and should ignore the
// pointer. It takes the keyboard and gamepad focus while it is enabled.
//
// Notifications: button_down on a press, button_up when the press ends
// (also when it is cancelled), pressed when it is released over the button
// or activated by Enter while focused; adjusted with Left (−1) or Right (1)
// while focused, for a button that stands for a setting (a toggle), which
// then keeps those keys from moving the focus; mouse_entered and
// mouse_exited as the pointer crosses it.
//
// Not for a toggle's state or look: the game restyles buttons itself.

#include "text/text_layout.h"
#include "ui/control.h"
#include "ui/text_cache.h"

#include <array>
#include <optional>
#include <string>

namespace eng {

class Button : public Control {
 public:
  explicit Button(std::string text = {});

  const std::string& text() const { return _text; }
  void set_text(std::string text);
  float font_size() const { return _font_size ? *_font_size : theme().button_font_size; }
  void set_font_size(float size);
  const FontRef& font() const;
  void set_font(FontRef font);
  // Too long a text is cut with "…" to the space inside the box's margins.
  void set_ellipsis(bool on);
  bool ellipsis() const { return _ellipsis; }
  // Too long a text is first drawn smaller, down to this size, to fit the
  // space inside the margins; only then is it cut (or overflows).
  void set_least_font_size(float size);
  // The size the text is drawn at in the button's present width.
  float shown_font_size() const;

  const StyleBox& box(ButtonState state) const;
  void set_box(ButtonState state, StyleBox box);
  void clear_box(ButtonState state);
  glm::vec4 text_colour(ButtonState state) const;
  void set_text_colour(ButtonState state, glm::vec4 c);
  void clear_text_colour(ButtonState state);

  bool disabled() const { return _disabled; }
  void set_disabled(bool on);
  bool hovered() const { return _hovered; }
  bool held() const { return _held; }
  // The look the button shows now.
  ButtonState state() const;

  void pointer(const PointerEvent& event, glm::vec2 local) override;
  void hover_changed(bool inside) override;
  bool takes_focus() const override { return Control::takes_focus() && !_disabled; }
  bool activate() override;
  // Taken only when something listens to adjusted.
  bool adjust(int step) override;
  StyleBox focus_ring() const override;

  Signal<> pressed, button_down, button_up;
  Signal<int> adjusted;

 protected:
  glm::vec2 content_min_size() const override;
  void draw(Painter& painter) override;

 private:
  static std::size_t index(ButtonState s) { return static_cast<std::size_t>(s); }
  // The text laid out in a width (0: unbounded), at size.
  const TextLayout& text_layout(float width, float size) const;
  float inner_width() const;

  std::string _text;
  std::optional<float> _font_size;
  FontRef _font;
  bool _ellipsis = false;
  std::optional<float> _least_font_size;
  std::array<std::optional<StyleBox>, BUTTON_STATES> _boxes;
  std::array<std::optional<glm::vec4>, BUTTON_STATES> _colours;
  bool _disabled = false, _hovered = false, _held = false;
  TextCache _cache;
};

}  // namespace eng
