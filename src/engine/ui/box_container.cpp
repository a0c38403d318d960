/*
 * Measures and places visible children with one piece of code for rows and columns, picking the x
 * or y component through an axis index. The layout pass subtracts the measured minimum from the
 * actual size, so both methods must count the same children and spacing.
 */
#include "ui/box_container.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<Control*> shown(const std::vector<Control*>& all) {
  std::vector<Control*> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](Control* c) { return c->visible(); });
  return out;
}
}  // namespace

BoxContainer::BoxContainer(bool vertical, float spacing) : _vertical(vertical), _spacing(spacing) {
  set_pointer_filter(PointerFilter::ignore);
}

glm::vec2 BoxContainer::content_min_size() const {
  const auto kids = shown(controls());
  const int axis = _vertical ? 1 : 0;
  glm::vec2 total(0.0f);
  for (Control* c : kids) {
    const glm::vec2 m = c->combined_min_size();
    total[axis] += m[axis];
    total[1 - axis] = std::max(total[1 - axis], m[1 - axis]);
  }
  // Spacing lies only between neighbours: three children at spacing 8 add 16.
  if (!kids.empty()) total[axis] += _spacing * static_cast<float>(kids.size() - 1);
  // A negative spacing can outweigh the children's lengths; the minimum must not go below zero.
  total[axis] = std::max(total[axis], 0.0f);
  return total;
}

void BoxContainer::layout_children() {
  const auto kids = shown(controls());
  if (kids.empty()) return;
  const int axis = _vertical ? 1 : 0;
  // Negative when the box is smaller than its minimum; then nothing is shared or shifted, and
  // children run past the end at their minimum lengths.
  const float free = size()[axis] - content_min_size()[axis];
  const auto expanding = std::count_if(kids.begin(), kids.end(),
                                       [&](Control* c) { return _vertical ? c->expand_v : c->expand_h; });
  // A row 200 wide with minimums 40 and 60 and spacing 10 has 90 free: two expanding children get
  // 45 more each, a single one all 90.
  const float share = expanding > 0 && free > 0 ? free / static_cast<float>(expanding) : 0;
  float at = 0;
  if (expanding == 0 && free > 0) at = _align == Align::centre ? free / 2 : _align == Align::end ? free : 0;
  for (Control* c : kids) {
    const glm::vec2 m = c->combined_min_size();
    const bool grows = _vertical ? c->expand_v : c->expand_h;
    const float length = m[axis] + (grows ? share : 0);
    Rect2D area = _vertical ? Rect2D{0, at, size().x, length} : Rect2D{at, 0, length, size().y};
    fit(*c, area);
    at += length + _spacing;
  }
}

}  // namespace eng
