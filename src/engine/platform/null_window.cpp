#include "platform/null_window.h"

#include <cmath>

namespace eng {

void NullWindow::set_size(glm::ivec2 size) {
  if (size.x > 0 && size.y > 0) _size = size;
}

glm::ivec2 NullWindow::pixel_size() const {
  // Window units are the system's scaled units, as on a dense desktop screen.
  return {static_cast<int>(std::lround(_size.x * _scale)), static_cast<int>(std::lround(_size.y * _scale))};
}

glm::vec4 NullWindow::safe_area() const {
  if (_safe.z > 0.0f) return _safe;
  return {0.0f, 0.0f, static_cast<float>(_size.x), static_cast<float>(_size.y)};
}

void NullWindow::poll_events(std::vector<InputEvent>& out) {
  out.insert(out.end(), _queued.begin(), _queued.end());
  _queued.clear();
}

}  // namespace eng
