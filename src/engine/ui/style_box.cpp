#include "ui/style_box.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Rect2D inset(Rect2D r, glm::vec4 by) {
  return {r.x + by.x, r.y + by.y, r.w - by.x - by.z, r.h - by.y - by.w};
}
Rect2D grow(Rect2D r, float by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Corner arcs get more points as they grow, so curves stay smooth on
// screen without wasting triangles on small radii.
int corner_points(float radius, float pixel) {
  return std::clamp(static_cast<int>(std::sqrt(std::max(radius, 0.0f) / pixel) * 2.0f) + 2, 2, 20);
}

}  // namespace

bool StyleBox::has_border() const {
  for (int side = 0; side < 4; ++side)
    if (border_width[side] > 0 && border_colours[static_cast<std::size_t>(side)].a > 0) return true;
  return false;
}

bool StyleBox::visible() const {
  const bool border = has_border();
  return (draw_fill && fill.a > 0) || border || (shadow_colour.a > 0 && shadow_size > 0);
}

std::vector<glm::vec2> StyleBox::outline(Rect2D r, glm::vec4 radius, int n) {
  std::vector<glm::vec2> out;
  const float limit = std::max(0.0f, std::min(r.w, r.h) / 2);
  const glm::vec4 rr = glm::clamp(radius, glm::vec4(0.0f), glm::vec4(limit));
  const glm::vec2 centres[] = {{r.x + rr[0], r.y + rr[0]},
                               {r.x + r.w - rr[1], r.y + rr[1]},
                               {r.x + r.w - rr[2], r.y + r.h - rr[2]},
                               {r.x + rr[3], r.y + r.h - rr[3]}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = 180.0f + 90.0f * static_cast<float>(corner);
    const auto arc = Painter::arc_points(centres[corner], rr[corner], start, start + 90.0f, n);
    out.insert(out.end(), arc.begin(), arc.end());
  }
  return out;
}

void StyleBox::draw(Painter& painter, Rect2D rect) const {
  if (rect.w <= 0 || rect.h <= 0) return;
  const float pixel = painter.list().pixel();
  const float biggest = std::max({radius[0], radius[1], radius[2], radius[3]});

  if (shadow_colour.a > 0 && shadow_size > 0) {
    // A blur seen as rings around the box: full strength a little inside
    // the box's edge, fading along a smooth curve to nothing at the reach.
    const int n = corner_points(biggest + shadow_size, pixel);
    const Rect2D base{rect.x + shadow_offset.x, rect.y + shadow_offset.y, rect.w, rect.h};
    constexpr int RINGS = 6;
    auto ring = [&](int i) {
      const float t = static_cast<float>(i) / RINGS;
      const float by = -shadow_size * 0.5f + shadow_size * 1.5f * t;
      return std::make_pair(outline(grow(base, by), radius + glm::vec4(by), n),
                            glm::vec4(glm::vec3(shadow_colour), shadow_colour.a * (1 - t) * (1 - t)));
    };
    auto inner = ring(0);
    painter.polygon(inner.first, inner.second, false);
    for (int i = 1; i <= RINGS; ++i) {
      auto outer = ring(i);
      painter.gradient_band(outer.first, outer.second, inner.first, inner.second);
      inner = std::move(outer);
    }
  }

  const int n = corner_points(biggest, pixel);
  const auto outer = outline(rect, radius, n);
  if (frost > 0) {
    painter.list().push_frost(frost);
    painter.polygon(outer, glm::vec4(1.0f), anti_aliased);
    painter.list().pop_frost();
  }
  if (!has_border()) {
    if (draw_fill && fill.a > 0) painter.polygon(outer, fill, anti_aliased);
    return;
  }
  // Inner corners shrink by the wider of the two borders that meet there.
  const glm::vec4 b = border_width;
  const glm::vec4 inner_radius = glm::max(
      radius - glm::vec4(std::max(b.x, b.y), std::max(b.z, b.y), std::max(b.z, b.w), std::max(b.x, b.w)),
      glm::vec4(0.0f));
  const auto inner = outline(inset(rect, b), inner_radius, n);
  if (draw_fill && fill.a > 0) painter.polygon(inner, fill, false);
  // Each segment of the ring takes the colour of its side: corner k's arc
  // belongs to the side before it (left, top, right, bottom for the corners
  // from the top-left on) up to its middle, and to the next side after.
  std::vector<glm::vec4> colours(outer.size());
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const std::size_t corner = i / static_cast<std::size_t>(n), j = i % static_cast<std::size_t>(n);
    const bool before = j + 1 < static_cast<std::size_t>(n) && 2 * j + 1 < static_cast<std::size_t>(n - 1);
    colours[i] = border_colours[before ? corner : (corner + 1) % 4];
  }
  painter.band(outer, inner, colours, anti_aliased);
}

}  // namespace eng
