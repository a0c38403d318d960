/*
 * Draws one symbol, chosen by a string, as flat triangles and replays them each frame. Geometry is
 * given as fractions of the widget's size, so the same numbers serve at any scale. draw() runs
 * paint() into a private list when the stored triangles are out of date, flattens the result, then
 * copies it to the real painter. Owners may write the public kind and colour directly, but neither
 * is compared in draw(), so such a change shows only after queue_redraw().
 */
#include "kit/icon.h"

#include "ui/painter.h"

#include <algorithm>
#include <cmath>

using eng::Painter;

namespace {
constexpr float PI = 3.14159265358979f;
constexpr glm::vec4 GLINT{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 HUB{0.08f, 0.07f, 0.1f, 1.0f};

// A unit vector at an angle in degrees. Screen y runs downwards, so 0 points right, 90 down and
// -90 up, and growing angles turn clockwise.
glm::vec2 polar(float degrees) {
  return {std::cos(degrees * PI / 180.0f), std::sin(degrees * PI / 180.0f)};
}
}  // namespace

Icon::Icon() {
  set_pointer_filter(eng::PointerFilter::ignore);
}

std::unique_ptr<Icon> Icon::make(const std::string& kind, float size, glm::vec4 col) {
  auto icon = std::make_unique<Icon>();
  // Plain assignment is enough here: a new icon starts dirty, so its first draw already uses this
  // kind and colour.
  icon->kind = kind;
  icon->color = col;
  icon->set_min_size({size, size});
  icon->set_size({size, size});
  return icon;
}

float Icon::stroke_width() const {
  return std::max(2.5f, 0.1f * size().y);
}

// Even j take the outer radius and odd j the inner, 36 degrees apart: j = 0 is the tip at -90, j =
// 5 the notch at 90, straight below the centre.
std::array<glm::vec2, 10> Icon::_star_points(glm::vec2 centre, float outer, float inner) {
  std::array<glm::vec2, 10> points;
  for (int j = 0; j < 10; ++j)
    points[static_cast<std::size_t>(j)] =
        centre + (j % 2 == 0 ? outer : inner) * polar(-90.0f + 36.0f * static_cast<float>(j));
  return points;
}

void Icon::draw(Painter& painter) {
  // The symbol is kept as triangles and only made again when asked or
  // resized; replaying them is all a frame costs. Its smoothed edges are a
  // screen pixel wide, so a change of display scale makes them again too.
  if (_dirty || size() != _drawn_size || painter.list().pixel() != _drawn_pixel) {
    // The private list gets the real list's pixel size, so edges are smoothed for the display they
    // will be replayed on.
    eng::DrawList local(painter.list().pixel());
    Painter p(local);
    paint(p);
    _triangles.clear();
    // Only vertices are kept, in batch order, so later shapes still cover earlier ones; anything
    // else a batch holds is lost, and paint() should rely on position and vertex data alone.
    for (const auto& batch : local.batches())
      _triangles.insert(_triangles.end(), batch.vertices.begin(), batch.vertices.end());
    _drawn_size = size();
    _drawn_pixel = painter.list().pixel();
    _dirty = false;
  }
  // Writing the test as i + 2 < size keeps an empty list, as an unknown kind leaves, from wrapping
  // the unsigned size below zero.
  for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3)
    painter.list().triangle(_triangles[i], _triangles[i + 1], _triangles[i + 2]);
}

void Icon::paint(Painter& p) const {
  const float w = size().x, h = size().y;
  const glm::vec2 c(w / 2, h / 2);
  const float L = stroke_width();
  const glm::vec4 col = color;
  auto at = [&](float a, float b) { return glm::vec2(a * w, b * h); };

  if (kind == "menu") {
    for (float y : {0.24f, 0.5f, 0.76f}) p.line(at(0.12f, y), at(0.88f, y), L, col);
  } else if (kind == "eye") {
    // One closed outline: the upper lid runs left to right, the lower lid back again, meeting at x
    // = 0.06 and 0.94. At t = 0.5 the lids reach y = 0.2 and 0.8.
    std::vector<glm::vec2> lids;
    for (int j = 0; j <= 24; ++j) {
      const float t = static_cast<float>(j) / 24;
      lids.push_back(at(0.06f + 0.88f * t, 0.5f - 0.3f * std::sin(t * PI)));
    }
    for (int j = 0; j <= 24; ++j) {
      const float t = 1 - static_cast<float>(j) / 24;
      lids.push_back(at(0.06f + 0.88f * t, 0.5f + 0.3f * std::sin(t * PI)));
    }
    p.polyline(lids, 0.9f * L, col);
    p.circle(c, 0.16f * w, col);
    p.circle(c + glm::vec2(-0.05f * w, -0.05f * h), 0.05f * w, GLINT);
  } else if (kind == "hash") {
    for (float x0 : {0.38f, 0.64f}) p.line(at(x0 + 0.04f, 0.12f), at(x0 - 0.04f, 0.88f), L, col);
    for (float y : {0.37f, 0.64f}) p.line(at(0.12f, y), at(0.88f, y), L, col);
  } else if (kind == "shuffle") {
    // The arc sweeps 310 degrees, leaving a gap of 50 at the top; the arrowhead sits at its -60
    // end, so the two angles must change together.
    p.arc(c, 0.36f * w, -60, 250, 28, L, col);
    const glm::vec2 tip = c + 0.36f * w * polar(-60);
    const glm::vec2 head[] = {tip + glm::vec2(-0.2f * w, -0.06f * h), tip + glm::vec2(0.06f * w, -0.06f * h),
                              tip + glm::vec2(-0.04f * w, 0.18f * h)};
    p.polygon(head, col);
  } else if (kind == "gear") {
    for (int k = 0; k < 8; ++k) {
      const glm::vec2 d = polar(45.0f * static_cast<float>(k));
      p.line(c + d * 0.22f * w, c + d * 0.44f * w, 1.4f * L, col, false);
    }
    // The body covers the teeth's inner ends, which start at 0.22w, inside its 0.3w radius. The
    // hub is an opaque dark disc, not a hole, so it must come last.
    p.circle(c, 0.3f * w, col);
    p.circle(c, 0.12f * w, HUB);
  } else if (kind == "stats") {
    const float heights[] = {0.35f, 0.6f, 0.8f};
    const float lefts[] = {0.14f, 0.41f, 0.68f};
    // Bars stand on a common baseline at 0.9h; the first, 0.35h tall, starts at 0.55h.
    for (int k = 0; k < 3; ++k)
      p.fill_rect({lefts[k] * w, 0.9f * h - heights[k] * h, 0.18f * w, heights[k] * h}, col);
  } else if (kind == "close") {
    p.line(at(0.22f, 0.22f), at(0.78f, 0.78f), L, col);
    p.line(at(0.78f, 0.22f), at(0.22f, 0.78f), L, col);
  } else if (kind == "plus") {
    p.line(at(0.2f, 0.5f), at(0.8f, 0.5f), L, col);
    p.line(at(0.5f, 0.2f), at(0.5f, 0.8f), L, col);
  } else if (kind == "star") {
    // The lower tips reach only about 0.81 of the outer radius below the centre, so the star is
    // moved down a little to look centred.
    const auto points = _star_points(c + glm::vec2(0, 0.03f * h), 0.5f * w, 0.21f * w);
    p.polygon(points, col);
  } else if (kind == "gallery") {
    p.rect_outline({0.08f * w, 0.16f * h, 0.84f * w, 0.68f * h}, 0.8f * L, col);
    const glm::vec2 peaks[] = {at(0.14f, 0.78f), at(0.4f, 0.44f), at(0.58f, 0.66f), at(0.68f, 0.54f),
                               at(0.86f, 0.78f)};
    p.polygon(peaks, col);
    p.circle(at(0.7f, 0.33f), 0.07f * w, col);
  } else if (kind == "bulb") {
    // A light bulb: the glass open at the bottom, its neck narrowing to a
    // screw base of two bands.
    const glm::vec2 glass = at(0.5f, 0.38f);
    const float r = 0.27f * w;
    // 400 is 40 degrees after a full turn, so the opening spans 40 to 140, centred straight down;
    // the neck lines start at those same two angles.
    p.arc(glass, r, 140, 400, 27, L, col);
    p.line(glass + r * polar(140), at(0.39f, 0.7f), L, col);
    p.line(glass + r * polar(40), at(0.61f, 0.7f), L, col);
    p.line(at(0.37f, 0.76f), at(0.63f, 0.76f), L, col, false);
    p.line(at(0.41f, 0.88f), at(0.59f, 0.88f), L, col, false);
  } else if (kind == "calendar") {
    p.rect_outline({0.1f * w, 0.18f * h, 0.8f * w, 0.7f * h}, 0.8f * L, col);
    p.fill_rect({0.1f * w, 0.18f * h, 0.8f * w, 0.18f * h}, col);
    for (float x : {0.3f, 0.7f}) p.line(at(x, 0.06f), at(x, 0.26f), L, col, false);
    p.fill_rect({0.56f * w, 0.56f * h, 0.18f * w, 0.18f * h}, col);
  }
}
