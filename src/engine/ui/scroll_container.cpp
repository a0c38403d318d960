#include "ui/scroll_container.h"

#include "core/scene.h"
#include "ui/painter.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float FRICTION = 4.0f;    // per second: how fast a fling slows down
constexpr float STOP_SPEED = 8.0f;  // units per second below which a fling ends
}  // namespace

ScrollContainer::ScrollContainer(bool vertical) : _vertical(vertical) {
  set_pointer_filter(PointerFilter::pass);
}

Control* ScrollContainer::content() const {
  const auto kids = controls();
  return kids.empty() ? nullptr : kids.front();
}

float ScrollContainer::max_scroll() const {
  const Control* c = content();
  if (!c) return 0;
  const int axis = _vertical ? 1 : 0;
  return std::max(0.0f, c->size()[axis] - size()[axis]);
}

void ScrollContainer::set_scroll(float offset) {
  const float clamped = std::clamp(offset, 0.0f, max_scroll());
  if (clamped == _scroll) return;
  _scroll = clamped;
  queue_redraw();
}

void ScrollContainer::reveal(const Control& widget, float margin) {
  // Where the widget shows now, in this area's units along its axis.
  const glm::mat3 into = glm::inverse(global_transform()) * widget.global_transform();
  const glm::vec3 a = into * glm::vec3(0.0f, 0.0f, 1.0f), b = into * glm::vec3(widget.size(), 1.0f);
  const int axis = _vertical ? 1 : 0;
  const float start = std::min(a[axis], b[axis]) - margin, end = std::max(a[axis], b[axis]) + margin;
  const float view = size()[axis];
  _velocity = 0;
  if (start < 0 || end - start > view)
    set_scroll(_scroll + start);
  else if (end > view)
    set_scroll(_scroll + end - view);
}

void ScrollContainer::set_bar_inset(bool on) {
  _bar_inset = on;
  queue_layout();
}

float ScrollContainer::inset() const {
  return _bar_inset ? theme().scroll_grabber_width : 0.0f;
}

glm::vec2 ScrollContainer::content_min_size() const {
  // Along its axis the area can be any length: that is what scrolling is for.
  const Control* c = content();
  if (!c) return glm::vec2(0.0f);
  const glm::vec2 m = c->combined_min_size();
  return _vertical ? glm::vec2(m.x + inset(), 0) : glm::vec2(0, m.y + inset());
}

void ScrollContainer::layout_children() {
  Control* c = content();
  if (!c) return;
  const glm::vec2 m = c->combined_min_size();
  const float across = (_vertical ? size().x : size().y) - inset();
  c->set_position(glm::vec2(0.0f));
  c->set_size(_vertical ? glm::vec2(across, std::max(m.y, size().y))
                        : glm::vec2(std::max(m.x, size().x), across));
  set_scroll(_scroll);  // a shorter content may have moved the limit
}

glm::vec2 ScrollContainer::children_offset() const {
  return _vertical ? glm::vec2(0, -_scroll) : glm::vec2(-_scroll, 0);
}

void ScrollContainer::pointer(const PointerEvent& event, glm::vec2) {
  if (event.kind != PointerEvent::Kind::wheel) return;
  // A horizontal area also turns the ordinary (vertical) wheel into sideways scrolling.
  const float steps = _vertical ? event.wheel.y : (event.wheel.x != 0 ? event.wheel.x : event.wheel.y);
  _velocity = 0;
  set_scroll(_scroll + steps * WHEEL_STEP);
}

void ScrollContainer::begin_drag() {
  _dragging = true;
  _pending = 0;
  _velocity = 0;
}

void ScrollContainer::drag_by(glm::vec2 delta) {
  const float along = _vertical ? delta.y : delta.x;
  // Content follows the finger: dragging up shows what lies below.
  set_scroll(_scroll - along);
  _pending -= along;
}

void ScrollContainer::end_drag() {
  _dragging = false;
}

void ScrollContainer::on_step(double dt) {
  if (dt <= 0) return;
  const float step = static_cast<float>(dt);
  // A drag or a fling moves the content without a tween: keep frames coming.
  if ((_dragging || _velocity != 0) && scene()) scene()->keep_running();
  if (_dragging) {
    // Smoothed over frames, so one jittery sample does not fling the list.
    _velocity = 0.5f * _velocity + 0.5f * (_pending / step);
    _pending = 0;
    return;
  }
  if (std::abs(_velocity) < STOP_SPEED) {
    _velocity = 0;
    return;
  }
  const float before = _scroll;
  set_scroll(_scroll + _velocity * step);
  _velocity *= std::exp(-FRICTION * step);
  if (_scroll == before) _velocity = 0;  // ran into an end
}

void ScrollContainer::draw_after(Painter& painter) {
  const float limit = max_scroll();
  if (limit <= 0) return;
  const float thick = theme().scroll_grabber_width;
  const int axis = _vertical ? 1 : 0;
  const float view = size()[axis];
  const float length = std::max(view * view / (view + limit), thick * 4);
  const float at = (view - length) * (_scroll / limit);
  // In its own strip the grabber sits against the edge; over the content it keeps clear of the edge.
  const float edge = _bar_inset ? thick : thick + 2;
  const Rect2D r =
      _vertical ? Rect2D{size().x - edge, at, thick, length} : Rect2D{at, size().y - edge, length, thick};
  theme().scroll_grabber.draw(painter, r);
}

}  // namespace eng
