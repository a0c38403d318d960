#pragma once
// Signed distances of the shapes the painters draw, in picture units (the
// picture spans 0 … 1 on both axes, y pointing down), negative inside. A
// painter turns a distance into coverage with coverage(), which blends the
// edge over one pixel so every outline comes out anti-aliased.
//
// Only plain geometry lives here; colour and texture are the painters' part.

#include <cmath>
#include <span>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace pictures {

using glm::vec2;

// 0 outside, 1 inside, a smooth ramp of width `soft` (at least a pixel) across the edge.
inline float coverage(float distance, float soft) {
  const float t = 0.5f - distance / soft;
  return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : t);
}

inline float smooth(float edge0, float edge1, float x) {
  const float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// p turned by −angle about centre: draw a shape turned by angle by measuring in this frame.
inline vec2 unrotate(vec2 p, vec2 centre, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const vec2 d = p - centre;
  return centre + vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
}

inline float circle(vec2 p, vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

// Not exact away from the outline, but exact enough on it for anti-aliasing.
inline float ellipse(vec2 p, vec2 centre, vec2 radii) {
  const vec2 q = (p - centre) / radii;
  const float k = glm::length(q);
  if (k == 0.0f) return -std::min(radii.x, radii.y);
  const vec2 grad = q / (radii * k);
  return (k - 1.0f) / glm::length(grad);
}

inline float box(vec2 p, vec2 centre, vec2 half, float round = 0.0f) {
  const vec2 d = glm::abs(p - centre) - half + vec2(round);
  return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// Distance to the segment a–b minus radius: a capsule, or a stroke of that half-width.
inline float segment(vec2 p, vec2 a, vec2 b, float radius) {
  const vec2 pa = p - a, ba = b - a;
  const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

// A capsule whose radius changes from ra at a to rb at b (limbs, trunks, petals' stalks).
inline float tapered(vec2 p, vec2 a, vec2 b, float ra, float rb) {
  const vec2 pa = p - a, ba = b - a;
  const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - (ra + (rb - ra) * h);
}

// Any simple polygon, by the even-odd rule.
inline float polygon(vec2 p, std::span<const vec2> v) {
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

// A leaf or petal: pointed at both ends, widest at `bulge` (0…1) along a–b.
inline float leaf(vec2 p, vec2 a, vec2 b, float width, float bulge = 0.5f) {
  const vec2 ba = b - a;
  const float len = glm::length(ba);
  const vec2 dir = ba / len;
  const vec2 d = p - a;
  const float t = glm::dot(d, dir) / len;
  const float side = std::fabs(d.x * dir.y - d.y * dir.x);
  if (t <= 0.0f || t >= 1.0f) return std::min(glm::length(p - a), glm::length(p - b));
  const float s = t < bulge ? t / bulge : (1.0f - t) / (1.0f - bulge);
  const float half = width * 0.5f * std::sqrt(std::max(0.0f, s * (2.0f - s)));
  return side - half;
}

// A round-topped opening standing on `foot` (its bottom centre): doors, arcades, gates.
inline float arch(vec2 p, vec2 foot, float half_width, float height) {
  const float shoulder = height - half_width;
  const float body = box(p, foot - vec2(0.0f, shoulder * 0.5f), vec2(half_width, shoulder * 0.5f));
  const float top = circle(p, foot - vec2(0.0f, shoulder), half_width);
  return std::min(body, p.y < foot.y - shoulder ? top : body);
}

}  // namespace pictures
