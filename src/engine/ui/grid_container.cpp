/*
 * Measures columns and rows in tracks(), then uses those sizes both for the minimum size and for
 * placing the children. Both walks count visible children only and derive column and row from that
 * count, so they have to skip the same children, or cells and sizes would no longer match. Spare
 * width goes to expanding columns, while rows keep their measured height.
 */
#include "ui/grid_container.h"

#include <algorithm>
#include <numeric>

namespace eng {

// At least one column is kept, since tracks() and layout_children() divide by the count.
GridContainer::GridContainer(int columns, float h_spacing, float v_spacing)
    : _columns(std::max(columns, 1)), _h_spacing(h_spacing), _v_spacing(v_spacing) {
  set_pointer_filter(PointerFilter::ignore);
}

GridContainer::Tracks GridContainer::tracks() const {
  Tracks t;
  t.widths.assign(static_cast<std::size_t>(_columns), 0.0f);
  t.expands.assign(static_cast<std::size_t>(_columns), false);
  std::size_t i = 0;
  for (Control* c : controls()) {
    if (!c->visible()) continue;
    const std::size_t col = i % static_cast<std::size_t>(_columns),
                      row = i / static_cast<std::size_t>(_columns);
    if (row >= t.heights.size()) t.heights.push_back(0.0f);
    const glm::vec2 m = c->combined_min_size();
    t.widths[col] = std::max(t.widths[col], m.x);
    t.heights[row] = std::max(t.heights[row], m.y);
    if (c->expand_h) t.expands[col] = true;
    ++i;
  }
  return t;
}

glm::vec2 GridContainer::content_min_size() const {
  const Tracks t = tracks();
  if (t.heights.empty()) return glm::vec2(0.0f);
  const float w =
      std::accumulate(t.widths.begin(), t.widths.end(), 0.0f) + _h_spacing * static_cast<float>(_columns - 1);
  const float h = std::accumulate(t.heights.begin(), t.heights.end(), 0.0f) +
                  _v_spacing * static_cast<float>(t.heights.size() - 1);
  return {std::max(w, 0.0f), std::max(h, 0.0f)};
}

void GridContainer::layout_children() {
  Tracks t = tracks();
  if (t.heights.empty()) return;
  // With a width of 300, a minimum of 240 and two growing columns, each gains 30; a grid narrower
  // than its minimum keeps the measured widths.
  const float spare = size().x - content_min_size().x;
  const auto growing = std::count(t.expands.begin(), t.expands.end(), true);
  if (spare > 0 && growing > 0)
    for (std::size_t col = 0; col < t.widths.size(); ++col)
      if (t.expands[col]) t.widths[col] += spare / static_cast<float>(growing);
  std::size_t i = 0;
  float y = 0;
  std::vector<float> xs(t.widths.size(), 0.0f);
  for (std::size_t col = 1; col < xs.size(); ++col) xs[col] = xs[col - 1] + t.widths[col - 1] + _h_spacing;
  for (Control* c : controls()) {
    if (!c->visible()) continue;
    const std::size_t col = i % static_cast<std::size_t>(_columns),
                      row = i / static_cast<std::size_t>(_columns);
    // With three columns, the child at count 3 opens row 1, so y moves past row 0's height and one
    // gap.
    if (col == 0 && row > 0) y += t.heights[row - 1] + _v_spacing;
    fit(*c, {xs[col], y, t.widths[col], t.heights[row]});
    ++i;
  }
}

}  // namespace eng
