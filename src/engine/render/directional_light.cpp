/*
 * Rotates local −z by the global transform; w = 0 drops translation.
 */
#include "render/directional_light.h"

namespace eng {

glm::vec3 DirectionalLight::direction() const {
  return glm::normalize(glm::vec3(global_transform() * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
}

}  // namespace eng
