/*
 * Plain arithmetic that fits window sizes and places to a screen and picks the pixels per unit or
 * point, with lower limits so that an empty area still gives usable numbers.
 */
#include "platform/window.h"

#include <algorithm>
#include <cmath>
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
  // A usable area of 360 × 1280 gives h 1216 and w 684, which is too wide, so the width decides
  // instead: 360 × 640.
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
  // Needs the size clamped first: only a size within the room keeps the upper limit from falling
  // below origin.
  place.position = glm::clamp(place.position, origin, origin + room - place.size);
  return place;
}

float fit_content_scale(glm::vec2 points, float pixel_ratio) {
  const float short_side = std::max(std::min(points.x, points.y), 1.0f);
  return pixel_ratio * std::min(1.0f, short_side / LAYOUT_SHORT_SIDE);
}

float page_pixel_ratio(glm::vec2 points, float device_ratio) {
  const float area = std::max(points.x * points.y, 1.0f);
  // 1920 × 1080 points allow about 1.51 pixels a point, so a device ratio of 2 is cut to that.
  const float most = std::sqrt(MAX_PAGE_PIXELS / area);
  return std::max(1.0f, std::min(device_ratio, most));
}

}  // namespace eng
