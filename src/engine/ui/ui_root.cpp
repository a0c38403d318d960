#include "ui/ui_root.h"

#include "ui/scroll_container.h"

#include <cmath>

namespace eng {

void UiRoot::lay_out_tree() {
  _root._laying_out = true;
  _root.set_position(glm::vec2(0.0f));
  _root.set_size(_viewport);
  for (int pass = 0; pass < 2; ++pass) _root.layout_tree();
  _root._laying_out = false;
  _root._layout_queued = false;
  _root._redraw_queued = true;
  _laid_out_for = _viewport;
  _focus.laid_out();
}

void UiRoot::layout() {
  lay_out_tree();
  if (_running_after) return;  // a waiting call laid out again: the loop below goes on
  _running_after = true;
  // Waiting calls may build or move widgets; those are laid out before the
  // next call runs, a few rounds at most.
  for (int round = 0; round < 4 && !_after.empty(); ++round) {
    auto calls = std::move(_after);
    _after.clear();
    for (auto& fn : calls)
      if (fn) fn();
    if (_root._layout_queued) lay_out_tree();
  }
  _running_after = false;
}

bool UiRoot::update() {
  if (!_root._layout_queued && _laid_out_for == _viewport && _after.empty()) return false;
  layout();
  return true;
}

void UiRoot::after_layout(std::function<void()> fn) {
  _after.push_back(std::move(fn));
}

bool UiRoot::dirty() const {
  return _root._layout_queued || _root._redraw_queued || _laid_out_for != _viewport || !_after.empty() ||
         !_ever_recorded;
}

void UiRoot::draw(DrawList& list) {
  _root.draw_tree(list);
  _focus.draw_ring(list);
}

const DrawList& UiRoot::record(float pixel) {
  if (_ever_recorded && !_root._redraw_queued && _recorded.pixel() == pixel) return _recorded;
  // The recording on screen is kept to compare with; one made since that
  // has not been drawn is simply replaced. The two lists take turns, so a
  // steady screen allocates nothing.
  if (!_recorded_since_drawn) std::swap(_recorded, _drawn);
  if (_recorded.pixel() != pixel) _recorded = DrawList(pixel);
  _recorded.clear();
  _root._redraw_queued = false;
  draw(_recorded);
  _ever_recorded = true;
  _recorded_since_drawn = true;
  return _recorded;
}

std::optional<Rect2D> UiRoot::take_changed() {
  if (!_recorded_since_drawn) return std::nullopt;
  // Compared only when asked: a frame drawn whole needs no answer.
  const std::optional<Rect2D> area =
      _ever_drawn ? changed_area(_drawn, _recorded) : Rect2D{0.0f, 0.0f, _viewport.x, _viewport.y};
  drawn();
  return area;
}

void UiRoot::drawn() {
  _ever_drawn = true;
  _recorded_since_drawn = false;
  // Only its storage is kept: the pictures and materials it held may go.
  _drawn.clear();
}

void UiRoot::set_hovered(Control* widget) {
  Control* old = _hovered.get();
  if (old == widget) return;
  _hovered = widget ? Ref<Control>(widget, widget->life()) : Ref<Control>{};
  if (old) old->hover_changed(false);
  if (widget && _hovered.get() == widget) widget->hover_changed(true);
}

bool UiRoot::deliver(Control* target, const PointerEvent& event) {
  for (Control* c = target; c; c = c->parent_control()) {
    if (c->pointer_filter() == PointerFilter::ignore) continue;
    const auto alive = c->life();
    const PointerFilter filter = c->pointer_filter();
    c->pointer(event, c->to_local(event.position));
    if (filter == PointerFilter::take) return true;
    if (alive.expired()) return false;  // the handler discarded its widget and with it the chain
  }
  return false;
}

bool UiRoot::input(const InputEvent& event) {
  using I = InputEvent::Kind;
  using K = PointerEvent::Kind;
  switch (event.kind) {
    case I::POINTER:
      return pointer({event.pressed ? K::press : K::release, event.position, glm::vec2(0.0f), event.touch});
    case I::MOTION:
      return pointer({K::motion, event.position, glm::vec2(0.0f), event.touch});
    case I::WHEEL:
      return pointer({K::wheel, event.position, event.wheel, event.touch});
    default:
      return false;
  }
}

bool UiRoot::pointer(const PointerEvent& event) {
  using K = PointerEvent::Kind;
  // The pointer in use hides the focus ring until the next key. A motion to
  // where the pointer already was is no use of it (windows send one as the
  // pointer enters them, or on regaining the keyboard).
  if (event.kind == K::press || (event.kind == K::motion && _pointer_at != event.position))
    _focus.hide_ring();
  if (event.kind != K::wheel) _pointer_at = event.position;
  switch (event.kind) {
    case K::press: {
      Control* target = _root.hit(event.position);
      set_hovered(target);
      _pressed = target ? Ref<Control>(target, target->life()) : Ref<Control>{};
      _press_at = _last = event.position;
      _dragging = false;
      _drag_area = {};
      if (target && target->yields_drag())
        for (Control* c = target; c; c = c->parent_control())
          if (auto* area = dynamic_cast<ScrollContainer*>(c)) {
            _drag_area = Ref<ScrollContainer>(area, area->life());
            break;
          }
      _taken = target && deliver(target, event);
      return _taken;
    }
    case K::motion: {
      const glm::vec2 delta = event.position - _last;
      _last = event.position;
      if (_dragging) {
        if (ScrollContainer* area = _drag_area.get()) area->drag_by(delta);
        return true;
      }
      if (Control* held = _pressed.get()) {
        ScrollContainer* area = _drag_area.get();
        const glm::vec2 moved = event.position - _press_at;
        if (area && event.touch && area->max_scroll() > 0 &&
            std::abs(area->vertical() ? moved.y : moved.x) > DRAG_SLOP) {
          _dragging = true;
          if (held != area) {
            PointerEvent cancel = event;
            cancel.kind = K::cancel;
            held->pointer(cancel, held->to_local(event.position));
          }
          if ((area = _drag_area.get())) {
            area->begin_drag();
            area->drag_by(moved);
          }
          return true;
        }
        held->pointer(event, held->to_local(event.position));
        return _taken;
      }
      Control* under = _root.hit(event.position);
      set_hovered(under);
      return under && under->pointer_filter() == PointerFilter::take;
    }
    case K::release:
    case K::cancel: {
      const bool was_taken = _taken;
      if (_dragging) {
        if (ScrollContainer* area = _drag_area.get()) area->end_drag();
      } else if (Control* held = _pressed.get()) {
        deliver(held, event);
      }
      _pressed = {};
      _drag_area = {};
      _dragging = false;
      _taken = false;
      // Touches leave nothing hovered once the finger is up.
      set_hovered(event.touch ? nullptr : _root.hit(event.position));
      return was_taken;
    }
    case K::wheel:
      for (Control* c = _root.hit(event.position); c; c = c->parent_control())
        if (auto* area = dynamic_cast<ScrollContainer*>(c)) {
          area->pointer(event, area->to_local(event.position));
          return true;
        }
      return false;
  }
  return false;
}

}  // namespace eng
