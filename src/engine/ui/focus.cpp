/*
 * Keeps track of one focused widget and finds the next one in tree order or by geometry. Each
 * query collects the scope's widgets afresh through order(), so the stored focus may lie outside
 * that list; current() turns such a focus into null before it is acted on. Moves end in set(),
 * which asks for a redraw and a reveal() only while the ring shows. If a layout is still queued,
 * reveal() just leaves a flag for laid_out(), which has to be called once that queue flag is down,
 * or the reveal is put off again.
 */
#include "ui/focus.h"

#include "ui/painter.h"
#include "ui/scroll_container.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

namespace {

// Parents come before their children, and a hidden widget takes its whole subtree out, even
// children that are visible themselves.
void collect(Control* c, std::vector<Control*>& out) {
  if (!c->visible()) return;
  if (c->takes_focus()) out.push_back(c);
  for (Control* child : c->controls()) collect(child, out);
}

bool is_within(const Control* c, const Control* ancestor) {
  for (; c; c = c->parent_control())
    if (c == ancestor) return true;
  return false;
}

// A rectangle's extent along one axis (0: x, 1: y).
float low(Rect2D r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float high(Rect2D r, int axis) {
  return axis == 0 ? r.x + r.w : r.y + r.h;
}
float middle(Rect2D r, int axis) {
  return (low(r, axis) + high(r, axis)) / 2;
}

std::optional<Rect2D> overlap(Rect2D a, Rect2D b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that merely touch share no area and give nothing, so a returned overlap has a
  // positive width and height.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect2D{x0, y0, x1 - x0, y1 - y0};
}

Rect2D grown(Rect2D r, float by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// How far a widget at `to` lies from one at `from` going the way of way
// (one axis, ±1), as the search weighs it; nothing when it does not lie
// that way.
std::optional<float> distance(Rect2D from, Rect2D to, glm::ivec2 way) {
  const int along = way.x != 0 ? 0 : 1, across = 1 - along;
  const float sign = static_cast<float>(way[along]);
  const float edge = sign > 0 ? high(from, along) : low(from, along);
  if (sign * (middle(to, along) - edge) < 0) return std::nullopt;
  const float gap =
      std::max(0.0f, sign > 0 ? low(to, along) - high(from, along) : low(from, along) - high(to, along));
  const float beside = std::max(
      0.0f, std::max(low(to, across), low(from, across)) - std::min(high(to, across), high(from, across)));
  const float off_line = std::abs(middle(to, across) - middle(from, across));
  // Off-line distance only settles what gaps leave equal (a row under a
  // wider widget).
  constexpr float BESIDE_WEIGHT = 2, OFF_LINE_WEIGHT = 0.01f;
  // Going right from x 0…100, y 0…20 to a widget at x 120…160, y 30…50: gap is 20, beside 10 and
  // off_line 30, so the result is 20 + 2 · 10 + 0.01 · 30 = 40.3.
  return gap + BESIDE_WEIGHT * beside + OFF_LINE_WEIGHT * off_line;
}

// The part of widget c the search sees from the focus at from: cut by
// every scroll area around c that from is not in (scroll areas are the
// widgets that cut their children).
std::optional<Rect2D> seen_from(const Control& c, const Control& from) {
  std::optional<Rect2D> r = c.global_rect();
  // The walk stops as soon as an area cuts the widget away altogether; r is then empty and
  // nearest() passes the widget over.
  for (const Control* a = c.parent_control(); a && r; a = a->parent_control())
    if (dynamic_cast<const ScrollContainer*>(a) && !is_within(&from, a)) r = overlap(*r, a->global_rect());
  return r;
}

glm::ivec2 way_of(Focus::Move move) {
  switch (move) {
    case Focus::Move::left:
      return {-1, 0};
    case Focus::Move::right:
      return {1, 0};
    case Focus::Move::up:
      return {0, -1};
    case Focus::Move::down:
      return {0, 1};
    default:
      return {0, 0};
  }
}

Control* nearest(const Control& from, const std::vector<Control*>& order, glm::ivec2 way) {
  const Rect2D start = from.global_rect();
  Control* best = nullptr;
  float best_distance = 0;
  for (Control* c : order) {
    if (c == &from) continue;
    const std::optional<Rect2D> r = seen_from(*c, from);
    if (!r) continue;
    const std::optional<float> d = distance(start, *r, way);
    if (d && (!best || *d < best_distance)) {
      best = c;
      best_distance = *d;
    }
  }
  return best;
}

}  // namespace

std::vector<Control*> Focus::order() const {
  std::vector<Control*> out;
  if (Control* s = scope()) collect(s, out);
  return out;
}

Control* Focus::current(const std::vector<Control*>& order) const {
  Control* f = focused();
  return std::find(order.begin(), order.end(), f) != order.end() ? f : nullptr;
}

void Focus::set(Control* widget) {
  if (widget == focused()) return;
  _focused = widget ? Ref<Control>(widget, widget->life()) : Ref<Control>{};
  if (!_ring) return;
  _root.queue_redraw();
  reveal();
}

bool Focus::show_ring() {
  const auto widgets = order();
  if (widgets.empty()) return false;
  // While the ring is hidden this set() neither redraws nor reveals; the block below does both
  // once _ring is true.
  if (!current(widgets)) set(widgets.front());
  if (!_ring) {
    _ring = true;
    _root.queue_redraw();
    reveal();
  }
  return true;
}

void Focus::hide_ring() {
  if (!_ring) return;
  _ring = false;
  _root.queue_redraw();
}

bool Focus::move(Move move) {
  if (!_ring) return show_ring();
  const auto widgets = order();
  if (widgets.empty()) return false;
  Control* from = current(widgets);
  const auto n = static_cast<std::ptrdiff_t>(widgets.size());
  // With no current widget, next starts from −1 and previous from n, so with three widgets they
  // land on places 0 and 2.
  const std::ptrdiff_t at = from ? std::find(widgets.begin(), widgets.end(), from) - widgets.begin()
                                 : (move == Move::next ? -1 : n);
  Control* to = nullptr;
  if (move == Move::next)
    to = widgets[static_cast<std::size_t>((at + 1) % n)];
  else if (move == Move::previous)
    to = widgets[static_cast<std::size_t>((at - 1 + n) % n)];
  else
    to = from ? nearest(*from, widgets, way_of(move)) : widgets.front();
  if (to) set(to);
  return true;
}

bool Focus::activate() {
  if (!_ring) return false;
  Control* f = current(order());
  return f && f->activate();
}

bool Focus::adjust(int step) {
  if (!_ring) return false;
  Control* f = current(order());
  return f && f->adjust(step);
}

int Focus::place() const {
  const auto widgets = order();
  const auto it = std::find(widgets.begin(), widgets.end(), focused());
  return it == widgets.end() ? -1 : static_cast<int>(it - widgets.begin());
}

void Focus::set_place(int place) {
  const auto widgets = order();
  // The −1 that place() gives for no focus is ignored here, so restoring it leaves the focus
  // alone.
  if (place < 0 || widgets.empty()) return;
  set(widgets[std::min(static_cast<std::size_t>(place), widgets.size() - 1)]);
}

void Focus::reveal() {
  Control* f = focused();
  if (!f || !_ring) return;
  // Sizes and places are known only once a freshly built screen is laid out.
  if (_root._layout_queued) {
    _reveal_pending = true;
    return;
  }
  const float margin = f->theme().focus_outset;
  // Nested areas are scrolled from the innermost outward, each being given the widget itself
  // rather than the area inside it.
  for (Control* a = f->parent_control(); a; a = a->parent_control())
    if (auto* area = dynamic_cast<ScrollContainer*>(a)) area->reveal(*f, margin);
}

void Focus::laid_out() {
  // The flag is dropped before reveal() runs, because reveal() raises it again when another layout
  // is already queued.
  if (!std::exchange(_reveal_pending, false)) return;
  reveal();
}

void Focus::draw_ring(DrawList& list) const {
  const Control* f = focused();
  if (!_ring || !f || !is_within(f, &_root)) return;
  glm::vec4 modulate(1.0f);
  std::optional<Rect2D> clip;
  const float outset = f->theme().focus_outset;
  // The ring is drawn apart from the tree, so this walk gathers tint, opacity and clips from the
  // widget upwards; one hidden ancestor means no ring.
  for (const Control* c = f; c; c = c->parent_control()) {
    if (!c->visible()) return;
    modulate *= c->tint() * glm::vec4(1, 1, 1, c->opacity());
    if (c == f || !dynamic_cast<const ScrollContainer*>(c)) continue;
    const Rect2D area = grown(c->global_rect(), outset);
    clip = clip ? overlap(*clip, area) : area;
    if (!clip) return;
  }
  // A widget scrolled out of its area shows no ring at all.
  if (modulate.a <= 0 || (clip && !overlap(*clip, grown(f->global_rect(), outset)))) return;
  // The clip is in global units, so it goes in before the widget's transform, which would
  // otherwise move and scale it; the pops run in the reverse order.
  if (clip) list.push_clip(*clip);
  list.push_transform(f->global_transform());
  list.push_modulate(modulate);
  Painter painter(list);
  f->focus_ring().draw(painter, grown({0, 0, f->size().x, f->size().y}, outset));
  list.pop_modulate();
  list.pop_transform();
  if (clip) list.pop_clip();
}

}  // namespace eng
