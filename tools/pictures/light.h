#pragma once
// Light helpers shared by the painters: the normal of an ellipsoid bulging
// out of the picture (bodies, fruit, cups, petals) and the normal of a height
// field, with Lambert and highlight terms. One light direction per picture
// keeps the set's look consistent: light comes from the upper left unless a
// painter is told otherwise.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace pictures {

// Towards the light: up-left and out of the picture.
inline const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.55f, -0.65f, 0.75f));

// The outward normal of an ellipsoid of the given radii seen from the front;
// points outside the outline get the rim's normal.
inline glm::vec3 dome_normal(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
  glm::vec2 q = (p - centre) / radii;
  const float r2 = glm::dot(q, q);
  if (r2 >= 0.999f) q *= 0.9995f / std::sqrt(r2);
  return glm::normalize(glm::vec3(q.x, q.y, std::sqrt(std::max(0.0f, 1.0f - glm::dot(q, q)))));
}

// Diffuse light with a soft wrap so shadows never go black.
inline float diffuse(glm::vec3 n, glm::vec3 light = LIGHT) {
  return glm::clamp((glm::dot(n, light) + 0.35f) / 1.35f, 0.0f, 1.0f);
}

inline float highlight(glm::vec3 n, float sharpness, glm::vec3 light = LIGHT) {
  const glm::vec3 h = glm::normalize(light + glm::vec3(0.0f, 0.0f, 1.0f));
  return std::pow(std::max(0.0f, glm::dot(n, h)), sharpness);
}

// The normal of a height field h(p) of the given relief, by central differences.
template <class H>
glm::vec3 field_normal(H&& h, glm::vec2 p, float relief, float eps = 0.002f) {
  const float dx = h(p + glm::vec2(eps, 0.0f)) - h(p - glm::vec2(eps, 0.0f));
  const float dy = h(p + glm::vec2(0.0f, eps)) - h(p - glm::vec2(0.0f, eps));
  return glm::normalize(glm::vec3(-dx * relief, -dy * relief, 2.0f * eps));
}

}  // namespace pictures
