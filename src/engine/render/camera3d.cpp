#include "render/camera3d.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {

// The rotation of a transform without its scale.
glm::mat3 unit_basis(const glm::mat4& m) {
  return {glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])), glm::normalize(glm::vec3(m[2]))};
}

}  // namespace

glm::vec3 Camera3D::eye() const {
  const glm::mat4 g = global_transform();
  const glm::mat3 b = unit_basis(g);
  return glm::vec3(g[3]) + b[0] * h_offset + b[1] * v_offset;
}

glm::mat4 Camera3D::view() const {
  const glm::mat4 g = global_transform();
  glm::mat4 pose(unit_basis(g));
  pose[3] = glm::vec4(eye(), 1.0f);
  return glm::inverse(pose);
}

glm::mat4 Camera3D::projection(float aspect) const {
  // Clip coordinates carry their w, so moving by a constant in normalised
  // coordinates is a translation after the projection; they run from −1 to
  // 1, twice the screen fractions, with y up.
  const glm::mat4 lens = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f * shift.x, -2.0f * shift.y, 0.0f));
  return lens * glm::perspective(glm::radians(fov_y), aspect, z_near, z_far);
}

Ray Camera3D::ray(glm::vec2 screen, float aspect) const {
  const float tan_v = std::tan(glm::radians(fov_y) * 0.5f);
  const glm::vec2 at = screen - shift;  // where the point would be without the shift
  const glm::vec3 local((at.x * 2.0f - 1.0f) * tan_v * aspect, (1.0f - at.y * 2.0f) * tan_v, -1.0f);
  return {eye(), glm::normalize(unit_basis(global_transform()) * local)};
}

}  // namespace eng
