/*
 * Asks for room for the largest of its visible children, then gives each child its minimum size in
 * the middle.
 */
#include "ui/center_container.h"

namespace eng {

CenterContainer::CenterContainer() {
  set_pointer_filter(PointerFilter::ignore);
}

glm::vec2 CenterContainer::content_min_size() const {
  glm::vec2 m(0.0f);
  for (Control* c : controls())
    if (c->visible()) m = glm::max(m, c->combined_min_size());
  return m;
}

void CenterContainer::layout_children() {
  for (Control* c : controls()) {
    const glm::vec2 m = c->combined_min_size();
    // A 40-wide child in a 100-wide container gets x 30.
    c->set_rect({(size().x - m.x) / 2, (size().y - m.y) / 2, m.x, m.y});
  }
}

}  // namespace eng
