/*
 * Turns shapes, pictures and text into triangles for the DrawList. Polylines and fringes pass
 * through distinct() and miters(), which give each corner one shared offset so that neighbouring
 * quads meet; filled shapes become fans or clipped ears. Smooth edges are extra strips laid
 * outside the solid part, fading to zero alpha over one pixel as _list.pixel() gives it. The order
 * of calls is the order in which triangles are added, and text() uses that to lay outline, crease
 * and letters over one another.
 */
#include "ui/painter.h"

#include "text/glyph_quads.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float PI = 3.14159265358979f;

// Shoelace sum: positive when the points run clockwise on a screen whose y points down. The square
// (0,0), (1,0), (1,1), (0,1) gives 2 / 2 = 1.
float signed_area(std::span<const glm::vec2> p) {
  float sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

float cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

glm::vec4 clear(glm::vec4 c) {
  return {c.r, c.g, c.b, 0.0f};
}

// Drops repeated points, which have no direction to build normals from.
std::vector<glm::vec2> distinct(std::span<const glm::vec2> points, bool closed) {
  std::vector<glm::vec2> out;
  for (auto p : points)
    if (out.empty() || glm::distance(out.back(), p) > 1e-4f) out.push_back(p);
  // A closed outline that ends on its first point again would have a closing segment of no length,
  // which miters() cannot normalise.
  if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-4f) out.pop_back();
  return out;
}

// Per-point offsets of a miter join: the direction to move each point to
// shift the line sideways by one unit, its length capped so that sharp
// corners do not shoot out.
std::vector<glm::vec2> miters(const std::vector<glm::vec2>& p, bool closed) {
  // Needs distinct points, at least two of them: a segment of no length has no direction, and
  // segment_normal(n - 2) would index before the start with one open point.
  const std::size_t n = p.size();
  std::vector<glm::vec2> normals(n);
  auto segment_normal = [&](std::size_t i) {
    const glm::vec2 d = glm::normalize(p[(i + 1) % n] - p[i]);
    // A segment running right, (1, 0), gets the normal (0, −1), which is up on screen; on an
    // outline with positive signed_area() it therefore points outward, as fringe() relies on.
    return glm::vec2(d.y, -d.x);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const bool first = i == 0 && !closed, last = i == n - 1 && !closed;
    const glm::vec2 before = first ? segment_normal(0) : segment_normal((i + n - 1) % n);
    const glm::vec2 after = last ? segment_normal(n - 2) : segment_normal(i);
    glm::vec2 m = before + after;
    const float len = glm::length(m);
    // Where the line doubles back the two normals cancel out and their sum has no direction, so
    // the next segment's normal stands in.
    m = len < 1e-4f ? after : m / len;
    // At a right-angled corner the cosine is 0.707 and the offset 1.414 long, which keeps both
    // sides at full width; from 0.5 downwards the length stays at 2.
    const float cos_half = std::max(glm::dot(m, after), 0.5f);  // caps the miter at twice the width
    normals[i] = m / cos_half;
  }
  return normals;
}

}  // namespace

void Painter::solid(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
  _list.triangle({a, {}, colour, {}}, {b, {}, colour, {}}, {c, {}, colour, {}});
}

void Painter::quad(glm::vec2 a, glm::vec4 ca, glm::vec2 b, glm::vec4 cb, glm::vec2 c, glm::vec4 cc,
                   glm::vec2 d, glm::vec4 cd) {
  // Both triangles share the diagonal from a to c, so the corners have to be passed in order
  // around the quad.
  _list.triangle({a, {}, ca, {}}, {b, {}, cb, {}}, {c, {}, cc, {}});
  _list.triangle({a, {}, ca, {}}, {c, {}, cc, {}}, {d, {}, cd, {}});
}

void Painter::fill_rect(Rect2D r, glm::vec4 colour) {
  const glm::vec2 pts[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  quad(pts[0], colour, pts[1], colour, pts[2], colour, pts[3], colour);
}

void Painter::rect_outline(Rect2D r, float width, glm::vec4 colour) {
  const glm::vec2 pts[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // The stroke is centred on the rectangle's edge, so half the width lies outside it, plus the
  // smooth fringe.
  polyline(pts, width, colour, true, true);
}

void Painter::line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour, bool smooth) {
  const glm::vec2 pts[] = {a, b};
  polyline(pts, width, colour, smooth, false);
}

void Painter::polyline(std::span<const glm::vec2> input, float width, glm::vec4 colour, bool smooth,
                       bool closed) {
  const auto p = distinct(input, closed);
  if (p.size() < 2 || width <= 0) return;
  const auto m = miters(p, closed);
  const float aa = smooth ? _list.pixel() : 0.0f;
  // A line thinner than the fringe fades instead of thinning further.
  glm::vec4 core = colour;
  float half = width / 2;
  if (smooth && width < aa) {
    // With a pixel of 1 and a width of 0.25, the core is drawn 1 wide at a quarter of the alpha.
    core.a *= width / aa;
    half = aa / 2;
  }
  const std::size_t n = p.size();
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t j = (i + 1) % n;
    const glm::vec2 a = p[i], b = p[j];
    quad(a - m[i] * half, core, b - m[j] * half, core, b + m[j] * half, core, a + m[i] * half, core);
    if (aa > 0) {
      const float edge = half + aa;
      quad(a + m[i] * half, core, b + m[j] * half, core, b + m[j] * edge, clear(core), a + m[i] * edge,
           clear(core));
      quad(a - m[i] * edge, clear(core), b - m[j] * edge, clear(core), b - m[j] * half, core, a - m[i] * half,
           core);
    }
  }
}

std::vector<glm::vec2> Painter::arc_points(glm::vec2 centre, float radius, float from_degrees,
                                           float to_degrees, int points) {
  std::vector<glm::vec2> out;
  // Both end angles are included, so three points from 0 to 90 degrees fall at 0, 45 and 90. A
  // single point would divide by zero below.
  points = std::max(points, 2);
  for (int i = 0; i < points; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(points - 1);
    const float a = (from_degrees + (to_degrees - from_degrees) * t) * PI / 180.0f;
    out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

void Painter::arc(glm::vec2 centre, float radius, float from_degrees, float to_degrees, int points,
                  float width, glm::vec4 colour, bool smooth) {
  polyline(arc_points(centre, radius, from_degrees, to_degrees, points), width, colour, smooth, false);
}

void Painter::circle(glm::vec2 centre, float radius, glm::vec4 colour, bool smooth) {
  if (radius <= 0) return;
  // Enough segments that no edge is more than about a pixel long.
  const int count = std::clamp(static_cast<int>(radius * 2 * PI / (_list.pixel() * 3)), 12, 96);
  // Stops one step short of the full turn, at 330 degrees for 12 points, so the last point does
  // not repeat the first.
  auto pts = arc_points(centre, radius, 0, 360.0f * static_cast<float>(count - 1) / static_cast<float>(count),
                        count);
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) solid(pts[0], pts[i], pts[i + 1], colour);
  if (smooth) fringe(pts, colour, 1.0f);
}

namespace {

// A polygon whose every corner turns the same way.
bool convex(std::span<const glm::vec2> p) {
  float sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const float turn = cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
    // Straight or nearly straight corners say nothing about direction, so points along an edge do
    // not spoil the test.
    if (std::abs(turn) < 1e-6f) continue;
    if (sign == 0)
      sign = turn;
    else if ((turn > 0) != (sign > 0))
      return false;
  }
  return true;
}

}  // namespace

std::vector<int> Painter::triangulate(std::span<const glm::vec2> p) {
  std::vector<int> out;
  const int n = static_cast<int>(p.size());
  if (n < 3) return out;
  // Rounded boxes and discs are convex: a fan covers them at once.
  if (convex(p)) {
    for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
  }
  std::vector<int> left(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) left[static_cast<std::size_t>(i)] = i;
  // Multiplying by the winding makes the turn and inside tests read the same for either direction
  // of the outline.
  const float winding = signed_area(p) >= 0 ? 1.0f : -1.0f;
  auto inside = [&](glm::vec2 q, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(b - a, q - a) * winding > 0 && cross(c - b, q - b) * winding > 0 &&
           cross(a - c, q - c) * winding > 0;
  };
  // Ear clipping: cut off a convex corner holding no other point, again and
  // again; a polygon that has no ear left (it crosses itself) is fanned.
  int guard = n * n;
  // Each pass removes one point or ends the loop, so n − 3 passes are enough and guard is only a
  // further bound.
  while (left.size() > 3 && guard-- > 0) {
    bool cut = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                ic = left[(i + 1) % left.size()];
      const glm::vec2 a = p[ia], b = p[ib], c = p[ic];
      if (cross(b - a, c - b) * winding <= 0) continue;
      bool empty = true;
      for (int k : left)
        if (k != ia && k != ib && k != ic && inside(p[k], a, b, c)) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
      break;
    }
    if (!cut) break;
  }
  // Three points left make the last triangle; when no ear was found, this fans whatever remains.
  for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
  return out;
}

void Painter::polygon(std::span<const glm::vec2> input, glm::vec4 colour, bool smooth) {
  // The indices from triangulate() refer to this cleaned list, so the corners are looked up in p
  // and not in input.
  const auto p = distinct(input, true);
  if (p.size() < 3) return;
  const auto tris = triangulate(p);
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
    solid(p[static_cast<std::size_t>(tris[i])], p[static_cast<std::size_t>(tris[i + 1])],
          p[static_cast<std::size_t>(tris[i + 2])], colour);
  if (smooth) fringe(p, colour, 1.0f);
}

// A one-pixel band along a closed outline, from the colour at the outline
// to nothing, outward (1) or inward (−1).
void Painter::fringe(std::span<const glm::vec2> input, glm::vec4 colour, float outward) {
  const auto p = distinct(input, true);
  if (p.size() < 3) return;
  const float sign = signed_area(p) >= 0 ? outward : -outward;
  const auto m = miters(p, true);
  const float aa = _list.pixel() * sign;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const std::size_t j = (i + 1) % p.size();
    quad(p[i], colour, p[j], colour, p[j] + m[j] * aa, clear(colour), p[i] + m[i] * aa, clear(colour));
  }
}

void Painter::band(std::span<const glm::vec2> outer, std::span<const glm::vec2> inner,
                   std::span<const glm::vec4> colours, bool smooth) {
  const std::size_t n = std::min({outer.size(), inner.size(), colours.size()});
  // Fringes go straight away from the band, inner point to outer point,
  // which stays defined where corners repeat points (radius 0).
  std::vector<glm::vec2> away(n, glm::vec2(0.0f));
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 d = outer[i] - inner[i];
    if (glm::length(d) > 1e-5f) away[i] = glm::normalize(d) * _list.pixel();
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    // Each colour covers its whole stretch from point i to the next, without blending along it;
    // the last stretch closes the ring.
    const glm::vec4 c = colours[i];
    if (c.a <= 0) continue;
    quad(outer[i], c, outer[j], c, inner[j], c, inner[i], c);
    if (!smooth) continue;
    quad(outer[i] + away[i], clear(c), outer[j] + away[j], clear(c), outer[j], c, outer[i], c);
    quad(inner[i], c, inner[j], c, inner[j] - away[j], clear(c), inner[i] - away[i], clear(c));
  }
}

void Painter::gradient_band(std::span<const glm::vec2> outer, glm::vec4 outer_colour,
                            std::span<const glm::vec2> inner, glm::vec4 inner_colour) {
  // Point i of one outline is joined to point i of the other, so both need matching order; extra
  // points of the longer one are dropped.
  const std::size_t n = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    quad(outer[i], outer_colour, outer[j], outer_colour, inner[j], inner_colour, inner[i], inner_colour);
  }
}

void Painter::image(Rect2D r, glm::vec4 uv, const TextureRef& texture, glm::vec4 colour,
                    const std::shared_ptr<MaterialParams>& material) {
  if (!texture && !material) return;
  const float mode = static_cast<float>(DrawMode::image);
  // uv holds the left, top, right and bottom texture coordinates, while the last two extra values
  // run from 0 to 1 over the rectangle whatever part of the texture is shown.
  const Vertex2D a{{r.x, r.y}, {uv.x, uv.y}, colour, {mode, 0, 0, 0}};
  const Vertex2D b{{r.x + r.w, r.y}, {uv.z, uv.y}, colour, {mode, 0, 1, 0}};
  const Vertex2D c{{r.x + r.w, r.y + r.h}, {uv.z, uv.w}, colour, {mode, 0, 1, 1}};
  const Vertex2D d{{r.x, r.y + r.h}, {uv.x, uv.w}, colour, {mode, 0, 0, 1}};
  _list.triangle(a, b, c, nullptr, texture, material);
  _list.triangle(a, c, d, nullptr, texture, material);
}

void Painter::text(const TextLayout& layout, glm::vec2 origin, glm::vec4 colour, GlyphAtlas& atlas,
                   float outline, glm::vec4 outline_colour, const std::shared_ptr<MaterialParams>& material,
                   std::optional<glm::vec4> crease) {
  const auto letters = glyph_quads(layout, atlas);
  const auto silhouettes =
      crease ? glyph_quads(layout, atlas, GlyphAtlas::Shape::silhouette) : std::vector<GlyphQuad>{};
  // The floor of 1 keeps the block positions finite when a layout has no width or height.
  const glm::vec2 block(std::max(layout.width(), 1.0f), std::max(layout.height(), 1.0f));
  auto pass = [&](const std::vector<GlyphQuad>& quads, glm::vec4 c, float threshold) {
    const float mode = static_cast<float>(DrawMode::glyph);
    auto corner = [&](float x, float y, float u, float v) {
      return Vertex2D{origin + glm::vec2(x, y), {u, v}, c, {mode, threshold, x / block.x, y / block.y}};
    };
    for (const auto& q : quads) {
      const Vertex2D a = corner(q.x0, q.y0, q.u0, q.v0), b = corner(q.x1, q.y0, q.u1, q.v0);
      const Vertex2D cc = corner(q.x1, q.y1, q.u1, q.v1), d = corner(q.x0, q.y1, q.u0, q.v1);
      _list.triangle(a, b, cc, &atlas, {}, material);
      _list.triangle(a, cc, d, &atlas, {}, material);
    }
  };
  const auto& rim = crease ? silhouettes : letters;
  if (outline > 0 && outline_colour.a > 0)
    pass(rim, outline_colour, field_threshold(outline / 2, layout.size()));
  // Laid over the outline and under the letters, so the crease colour stays visible just where the
  // letters leave the silhouette open.
  if (crease) pass(silhouettes, *crease, 0.5f);
  pass(letters, colour, 0.5f);
}

}  // namespace eng
