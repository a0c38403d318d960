#include "platform/window.h"

#include <algorithm>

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

}  // namespace eng
