/*
 * Turns pointer positions into values and values into a handle position, with the handle's centre
 * travelling between half a handle from either end. Pointer and keys both go through set_value(),
 * which redraws and emits only when the snapped, clamped value differs. A drag lasts from press to
 * release or cancel.
 */
#include "ui/slider.h"

#include "ui/painter.h"

#include <algorithm>

namespace eng {

// A key moves a tenth of the range, or one step where that is larger, since a smaller move could
// snap back.
Slider::Slider(float min, float max, float step)
    : _range(min, max, step), _key_step(std::max(step, (max - min) / 10)) {
  set_focusable(true);
}

glm::vec2 Slider::handle_size() const {
  const Theme& t = theme();
  if (t.slider_handle && t.slider_handle_size > 0) return glm::vec2(t.slider_handle_size);
  if (t.slider_handle)
    return {static_cast<float>(t.slider_handle->width()), static_cast<float>(t.slider_handle->height())};
  return glm::vec2(std::max(size().y * 0.7f, 8.0f));
}

void Slider::set_value(float v) {
  if (!_range.set(v)) return;
  queue_redraw();
  // Emitted last, because a handler may discard this slider.
  value_changed.emit(_range.value());
}

// The inverse of the handle position in draw(): at width 220 with a handle of 20, x = 60 gives (60
// - 10) / 200 = 0.25, and that ratio puts the centre back at 60.
float Slider::value_at(float x) const {
  const float half = handle_size().x / 2;
  const float span = size().x - 2 * half;
  // No room to travel, so the minimum is returned instead of dividing by zero.
  if (span <= 0) return _range.at(0);
  return _range.at(std::clamp((x - half) / span, 0.0f, 1.0f));
}

bool Slider::adjust(int step) {
  set_value(value() + static_cast<float>(step) * _key_step);
  // Taken at either end too: the key moves a slider, never the focus.
  return true;
}

void Slider::hover_changed(bool inside) {
  if (inside == _hovered) return;
  _hovered = inside;
  queue_redraw();
}

void Slider::pointer(const PointerEvent& event, glm::vec2 local) {
  using K = PointerEvent::Kind;
  if (event.kind == K::press) {
    _dragging = true;
    // Needed even if the value stays the same, as the handle is drawn larger while dragged.
    queue_redraw();
    set_value(value_at(local.x));
  } else if (event.kind == K::motion && _dragging) {
    set_value(value_at(local.x));
  } else if ((event.kind == K::release || event.kind == K::cancel) && _dragging) {
    _dragging = false;
    queue_redraw();
    drag_ended.emit();
  }
}

glm::vec2 Slider::content_min_size() const {
  const glm::vec2 h = handle_size();
  return {h.x * 2, h.y};
}

void Slider::draw(Painter& painter) {
  const Theme& t = theme();
  const glm::vec2 h = handle_size();
  const float cx = h.x / 2 + _range.ratio() * (size().x - h.x);
  // The track's top and bottom margins thin it to a bar through the middle.
  const glm::vec4 m = t.slider_track.margin;
  const float thick = std::max(m.y + m.w, 2.0f);
  const Rect2D track{0, (size().y - thick) / 2, size().x, thick};
  t.slider_track.draw(painter, track);
  if (cx > 0) t.slider_fill.draw(painter, {track.x, track.y, cx, track.h});
  // Only the drawn size grows; the travel uses the plain size, so the centre stays put on hover.
  const glm::vec2 shown = h * (_hovered || _dragging ? HANDLE_LIFT : 1.0f);
  const Rect2D handle{cx - shown.x / 2, (size().y - shown.y) / 2, shown.x, shown.y};
  if (t.slider_handle)
    painter.image(handle, {0, 0, 1, 1}, t.slider_handle, glm::vec4(1.0f));
  else
    painter.circle({cx, size().y / 2}, shown.x / 2, glm::vec4(1.0f));
}

}  // namespace eng
