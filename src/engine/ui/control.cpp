/*
 * Setters store a value and leave a layout or redraw mark on the top of the tree. layout_tree then
 * settles sizes from parent to child, draw_tree records the picture under nested transforms, and
 * hit walks the tree backwards for the widget under a point. Drawing and hit testing both build on
 * local_transform and children_offset, so a change to either must keep the two in step.
 */
#include "ui/control.h"

#include "ui/painter.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
glm::mat3 translate(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}
glm::mat3 scaling(glm::vec2 s) {
  glm::mat3 m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  return m;
}
}  // namespace

Control::Control(std::string name) : Node(std::move(name)) {}

// A move changes the picture, not the layout: children are placed in this
// widget's own units.
void Control::set_position(glm::vec2 p) {
  change(_position, p, Change::redraw);
}

void Control::set_size(glm::vec2 s) {
  // Clamped before the comparison: with a minimum of 30, asking for 10 twice stores 30 once and
  // queues nothing the second time.
  change(_size, glm::max(s, combined_min_size()), Change::layout);
}

void Control::set_rect(Rect2D r) {
  set_position({r.x, r.y});
  set_size({r.w, r.h});
}

void Control::shrink_to_content() {
  change(_size, combined_min_size(), Change::layout);
}

void Control::set_min_size(glm::vec2 s) {
  change(_min_size, s, Change::layout);
}

void Control::set_visible(bool on) {
  change(_visible, on, Change::layout);
}

void Control::set_opacity(float a) {
  change(_opacity, a, Change::redraw);
}

void Control::set_tint(glm::vec4 t) {
  change(_tint, t, Change::redraw);
}

void Control::set_scale(glm::vec2 s) {
  change(_scale, s, Change::redraw);
}

void Control::set_pivot(glm::vec2 p) {
  change(_pivot, p, Change::redraw);
}

void Control::set_fill_parent(glm::vec4 inset) {
  change(_fill_parent, inset, Change::layout);
}

void Control::set_theme(ThemeRef theme) {
  change(_theme, std::move(theme), Change::layout);
}

Control* Control::top() {
  Control* c = this;
  while (Control* p = c->parent_control()) c = p;
  return c;
}

void Control::queue_layout() {
  Control* t = top();
  if (t->_laying_out) return;
  t->_layout_queued = true;
  // A layout may move anything, so the picture has to be recorded again too.
  t->_redraw_queued = true;
}

void Control::queue_redraw() {
  top()->_redraw_queued = true;
}

void Control::on_enter() {
  if (Control* p = parent_control()) p->queue_layout();
}

void Control::on_exit() {
  if (Control* p = parent_control()) p->queue_layout();
}

glm::vec2 Control::combined_min_size() const {
  return glm::max(_min_size, content_min_size());
}

const Theme& Control::theme() const {
  for (const Control* c = this; c; c = c->parent_control())
    if (c->_theme) return *c->_theme;
  // Static, so the returned reference outlives the call.
  static const Theme fallback;
  return fallback;
}

std::vector<Control*> Control::controls() const {
  std::vector<Control*> out;
  out.reserve(child_count());
  // Children queued for freeing are left out, and so are no longer laid out, drawn or hit.
  for (std::size_t i = 0; i < child_count(); ++i)
    if (auto* c = dynamic_cast<Control*>(child(i)); c && !c->queued_for_free()) out.push_back(c);
  return out;
}

Control* Control::parent_control() const {
  Node* p = parent();
  if (!p) return nullptr;
  const auto life = p->life();
  // Two tokens of which neither orders before the other share an owner, so the earlier cast still
  // holds.
  if (_parent_seen.owner_before(life) || life.owner_before(_parent_seen)) {
    _parent_seen = life;
    _parent_control = dynamic_cast<Control*>(p);
  }
  return _parent_control;
}

void Control::clear_children() {
  while (child_count() > 0) remove_child(child(child_count() - 1));
  queue_layout();
}

glm::mat3 Control::local_transform() const {
  // Applied right to left. With position 10, pivot 50 and scale 2, x 0 goes to -50, -100, -50 and
  // ends at -40, while the pivot lands at 60 whatever the scale.
  return translate(_position) * translate(_pivot) * scaling(_scale) * translate(-_pivot);
}

glm::mat3 Control::global_transform() const {
  glm::mat3 m = local_transform();
  for (const Control* p = parent_control(); p; p = p->parent_control())
    m = p->local_transform() * translate(p->children_offset()) * m;
  return m;
}

glm::vec2 Control::to_local(glm::vec2 point) const {
  const glm::vec3 p = glm::inverse(global_transform()) * glm::vec3(point, 1.0f);
  return {p.x, p.y};
}

Rect2D Control::global_rect() const {
  const glm::mat3 m = global_transform();
  const glm::vec3 a = m * glm::vec3(0.0f, 0.0f, 1.0f), b = m * glm::vec3(_size, 1.0f);
  // A negative scale swaps the corners, hence min and abs.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Control::has_point(glm::vec2 p) const {
  // The right and bottom edges are excluded, so touching neighbours never both claim a point.
  return p.x >= 0 && p.y >= 0 && p.x < _size.x && p.y < _size.y;
}

void Control::fit(Control& child, Rect2D area) {
  const glm::vec2 min = child.combined_min_size();
  const float w = child.fill_h ? std::max(area.w, min.x) : min.x;
  const float h = child.fill_v ? std::max(area.h, min.y) : min.y;
  // A child wider than the area sticks out equally on both sides: 30 in 20 starts 5 before it.
  child.set_rect({area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h});
}

void Control::layout_tree() {
  // Settled first, since the children's rectangles below derive from it. Insets of 10 left and 20
  // right in a width of 200 give x 10, width 170.
  _size = glm::max(_size, combined_min_size());
  for (Control* c : controls())
    if (const auto& m = c->_fill_parent)
      c->set_rect({m->x, m->y, _size.x - m->x - m->z, _size.y - m->y - m->w});
  layout_children();
  for (Control* c : controls()) c->layout_tree();
}

void Control::draw_tree(DrawList& list) {
  if (!_visible || _opacity <= 0.0f) return;
  list.push_transform(local_transform());
  list.push_modulate(_tint * glm::vec4(1, 1, 1, _opacity));
  Painter painter(list);
  draw(painter);
  const bool clip = clips_children();
  if (clip) list.push_clip({0, 0, _size.x, _size.y});
  // Pushed after the clip, so the clip stays with the widget while its content shifts beneath it.
  list.push_transform(translate(children_offset()));
  for (Control* c : controls()) c->draw_tree(list);
  list.pop_transform();
  if (clip) list.pop_clip();
  // The offset and clip are popped by now, so this draws in the widget's own units.
  draw_after(painter);
  list.pop_modulate();
  list.pop_transform();
}

Control* Control::hit(glm::vec2 point) {
  if (!_visible) return nullptr;
  const glm::vec2 local = to_local(point);
  const bool inside = has_point(local);
  // Without clipping, a child lying outside its parent can still be hit.
  if (!clips_children() || inside) {
    const auto kids = controls();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (Control* found = (*it)->hit(point)) return found;
  }
  return _filter != PointerFilter::ignore && inside ? this : nullptr;
}

}  // namespace eng
