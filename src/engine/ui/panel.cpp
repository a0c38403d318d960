/*
 * Paints a style box and lays each visible child over the area inside its margins. The minimum
 * size adds back the margins that layout takes off, so the largest child minimum still fits.
 */
#include "ui/panel.h"

namespace eng {

Panel::Panel(bool container) : _container(container) {}

glm::vec2 Panel::content_min_size() const {
  if (!_container) return glm::vec2(0.0f);
  const glm::vec4 m = box().margin;
  glm::vec2 inner(0.0f);
  for (Control* c : controls())
    if (c->visible()) inner = glm::max(inner, c->combined_min_size());
  return inner + glm::vec2(m.x + m.z, m.y + m.w);
}

void Panel::layout_children() {
  if (!_container) return;
  const glm::vec4 m = box().margin;
  const Rect2D area{m.x, m.y, size().x - m.x - m.z, size().y - m.y - m.w};
  for (Control* c : controls())
    if (c->visible()) fit(*c, area);
}

void Panel::draw(Painter& painter) {
  box().draw(painter, {0, 0, size().x, size().y});
}

}  // namespace eng
