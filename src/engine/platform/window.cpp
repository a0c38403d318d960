#include "platform/window.h"

#include <algorithm>
#include <glm/common.hpp>

namespace eng {

glm::ivec2 fit_portrait(glm::ivec2 usable) {
  // Room for the title bar and frame, which the usable area still includes.
  constexpr int DECORATION = 64;
  constexpr glm::ivec2 PREFERRED{720, 1280};
  const int room_h = std::max(usable.y - DECORATION, 16);
  const int room_w = std::max(usable.x, 9);
  int h = std::min(PREFERRED.y, room_h);
  int w = h * 9 / 16;
  if (w > room_w) {
    w = room_w;
    h = w * 16 / 9;
  }
  return {w, h};
}

Placement fit_within(Placement place, glm::ivec4 usable) {
  const glm::ivec2 origin(usable.x, usable.y);
  const glm::ivec2 room = glm::max(glm::ivec2(usable.z, usable.w), glm::ivec2(1));
  place.size = glm::clamp(place.size, glm::ivec2(1), room);
  place.position = glm::clamp(place.position, origin, origin + room - place.size);
  return place;
}

}  // namespace eng
