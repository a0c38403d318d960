/*
 * Tracks hover and hold flags from pointer events, derives the visual state from them, and draws
 * the matching box with the text centred inside its margins. Boxes, colours and font each come
 * from the button's own override first, then from the theme. Changes that affect the minimum size
 * queue a layout, while those that affect only looks queue a redraw. Text may shrink to fit the
 * width at draw time, which leaves the minimum size alone.
 */
#include "ui/button.h"

#include "ui/painter.h"

#include <algorithm>

namespace eng {

Button::Button(std::string text) : _text(std::move(text)) {
  set_focusable(true);
}

void Button::set_text(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  queue_layout();
}

void Button::set_font_size(float size) {
  _font_size = size;
  queue_layout();
}

void Button::set_font(FontRef font) {
  _font = std::move(font);
  queue_layout();
}

void Button::set_ellipsis(bool on) {
  _ellipsis = on;
  queue_layout();
}

// A box's margins count in the button's minimum size.
void Button::set_box(ButtonState s, StyleBox box) {
  _boxes[index(s)] = std::move(box);
  queue_layout();
}

void Button::clear_box(ButtonState s) {
  _boxes[index(s)].reset();
  queue_layout();
}

void Button::set_text_colour(ButtonState s, glm::vec4 c) {
  _colours[index(s)] = c;
  queue_redraw();
}

void Button::clear_text_colour(ButtonState s) {
  _colours[index(s)].reset();
  queue_redraw();
}

// The result may still be empty when the theme sets no font, so callers test it before measuring
// or drawing.
const FontRef& Button::font() const {
  if (_font) return _font;
  return theme().button_font ? theme().button_font : theme().font;
}

const StyleBox& Button::box(ButtonState s) const {
  const auto& own = _boxes[index(s)];
  return own ? *own : theme().button_box[index(s)];
}

glm::vec4 Button::text_colour(ButtonState s) const {
  const auto& own = _colours[index(s)];
  return own ? *own : theme().button_text[index(s)];
}

void Button::set_disabled(bool on) {
  if (on == _disabled) return;
  _disabled = on;
  // Drops a press in progress, so if the button is enabled again before the release, that release
  // emits nothing.
  if (on) _held = false;
  queue_redraw();
}

ButtonState Button::state() const {
  if (_disabled) return ButtonState::disabled;
  // A held button looks pressed only while the pointer is over it: dragging off shows normal,
  // dragging back shows pressed again.
  if (_held && _hovered) return ButtonState::pressed;
  if (_hovered) return ButtonState::hover;
  return ButtonState::normal;
}

void Button::hover_changed(bool inside) {
  if (inside != _hovered) queue_redraw();
  // Recorded even while disabled, so the right look appears once the button is enabled; only the
  // signals are withheld.
  _hovered = inside;
  if (_disabled) return;
  if (inside)
    mouse_entered.emit();
  else
    mouse_exited.emit();
}

void Button::pointer(const PointerEvent& event, glm::vec2 local) {
  if (_disabled) return;
  using K = PointerEvent::Kind;
  const ButtonState before = state();
  if (event.kind == K::press) {
    _held = true;
    // Hover is taken from the event's own position, so the pressed look does not depend on an
    // earlier hover_changed.
    _hovered = has_point(local);
    queue_redraw();
    button_down.emit();
  } else if (event.kind == K::motion && _held) {
    _hovered = has_point(local);
    if (state() != before) queue_redraw();
  } else if ((event.kind == K::release || event.kind == K::cancel) && _held) {
    _held = false;
    queue_redraw();
    // Worked out before any signal, since has_point needs the button alive. A release outside, or
    // a cancel, ends the hold with button_up but no pressed.
    const bool over = event.kind == K::release && has_point(local);
    // A handler may discard this button: nothing of it is touched after.
    const auto alive = life();
    button_up.emit();
    if (over && !alive.expired()) pressed.emit();
  }
}

// Emits pressed alone, without button_down or button_up, and leaves the held state untouched. The
// result tells whether the button acted.
bool Button::activate() {
  if (_disabled) return false;
  pressed.emit();
  return true;
}

bool Button::adjust(int step) {
  if (_disabled || adjusted.empty()) return false;
  adjusted.emit(step);
  return true;
}

StyleBox Button::focus_ring() const {
  StyleBox ring = box(ButtonState::focus);
  // Round corners go round the ring too, a round button's ring is round;
  // square corners keep the focus look's own.
  const glm::vec4 own = box(ButtonState::normal).radius;
  // A corner radius of 8 with an outset of 4 gives the ring 12, keeping its curve parallel to the
  // button's.
  if (own != glm::vec4(0.0f)) ring.radius = own + glm::vec4(theme().focus_outset);
  return ring;
}

void Button::set_least_font_size(float size) {
  // A redraw is enough: content_min_size measures at the full font size and never consults this
  // limit.
  _least_font_size = size;
  queue_redraw();
}

// Uses the current state's margins, so states with different margins may fit the text differently.
float Button::inner_width() const {
  const glm::vec4 m = box(state()).margin;
  return size().x - m.x - m.z;
}

float Button::shown_font_size() const {
  const float size = font_size();
  const FontRef& f = font();
  const float room = inner_width();
  // Without a least size there is no shrinking; a room of zero or less would give a useless scale.
  if (!_least_font_size || !f || _text.empty() || room <= 0) return size;
  const float natural = TextLayout::measure(*f, _text, size);
  if (natural <= room) return size;
  // A text's width follows its size only nearly in proportion (the shaper
  // rounds): the size found from the natural width is measured again and
  // brought down while it would still spill by a hair, and so be cut.
  float fitted = size * room / natural;
  for (int i = 0; i < 4 && fitted > *_least_font_size; ++i) {
    const float width = TextLayout::measure(*f, _text, fitted);
    if (width <= room) break;
    fitted *= room / width * 0.9999f;
  }
  // The least size wins even if the text still spills at it; the ellipsis, when on, then cuts it.
  return std::max(*_least_font_size, fitted);
}

const TextLayout& Button::text_layout(float width, float size) const {
  return _cache.get(
      _text.empty() ? FontRef() : font(), _text,
      {.size = size, .max_width = width, .ellipsis = _ellipsis && width > 0, .align = HAlign::center});
}

// Measured with the normal box and unshrunk text, so hovering or pressing does not change the
// minimum. With the ellipsis on, the text asks for no width, only its height.
glm::vec2 Button::content_min_size() const {
  const glm::vec4 m = box(ButtonState::normal).margin;
  const FontRef& f = font();
  glm::vec2 text(0.0f);
  if (f && !_text.empty()) {
    const TextLayout& natural = text_layout(0, font_size());
    text = {_ellipsis ? 0.0f : natural.width(), natural.height()};
  }
  return text + glm::vec2(m.x + m.z, m.y + m.w);
}

void Button::draw(Painter& painter) {
  const ButtonState s = state();
  const StyleBox& b = box(s);
  b.draw(painter, {0, 0, size().x, size().y});
  const FontRef& f = font();
  if (!f || _text.empty()) return;
  const glm::vec4 m = b.margin;
  const TextLayout& l = text_layout(inner_width(), shown_font_size());
  // With height 60, margins 10 above and 6 below and text 24 high, y is 10 + 20 / 2 = 20. Text too
  // tall for the space spills equally above and below.
  const float y = m.y + (size().y - m.y - m.w - l.height()) / 2;
  painter.text(l, {m.x, y}, text_colour(s), f->atlas());
}

}  // namespace eng
