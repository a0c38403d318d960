/*
 * Every change to the frame works on a copy and ends in kept_inside(), which fixes the side first
 * and then the centre.
 */
#include "layout/crop_frame.h"

#include <algorithm>
#include <cmath>

CropFrame CropFrame::centred(glm::vec2 image) {
  return CropFrame{image, image / 2.0f, std::min(image.x, image.y)};
}

// For a 1000 by 600 photo the side stays within 120 to 600; at 120 the centre's x stays within 60
// to 940. The inner min keeps the clamp's bounds in order for tiny photos.
CropFrame CropFrame::kept_inside() const {
  CropFrame f = *this;
  const float shorter = std::min(image.x, image.y);
  f.side = std::clamp(side, std::min(shorter, std::max(1.0f, MIN_SHARE * shorter)), shorter);
  const float half = f.side / 2.0f;
  f.centre = glm::clamp(centre, glm::vec2(half), image - half);
  return f;
}

CropFrame CropFrame::moved(glm::vec2 by) const {
  CropFrame f = *this;
  f.centre += by;
  return f.kept_inside();
}

CropFrame CropFrame::zoomed(float factor, glm::vec2 about) const {
  // Written as a negation so that NaN is turned away along with zero and negative factors.
  if (!(factor > 0.0f)) return *this;
  CropFrame f = *this;
  f.side = side / factor;
  f = f.kept_inside();
  // The point about which it scales keeps its place in the frame, as far
  // as the side really changed.
  const float k = f.side / side;
  // With side 600, factor 2 and k = 0.5, a centre at x = 500 about 200 moves to 350. At a size
  // limit k is 1 and nothing shifts.
  f.centre = about + (centre - about) * k;
  return f.kept_inside();
}

glm::ivec4 CropFrame::pixels() const {
  const CropFrame f = kept_inside();
  // Rounding down keeps the square within the photo; the clamps below catch a corner rounded
  // outwards.
  const int s = std::max(1, static_cast<int>(std::floor(f.side)));
  const int x = std::clamp(static_cast<int>(std::lround(f.centre.x - f.side / 2.0f)), 0,
                           std::max(0, static_cast<int>(image.x) - s));
  const int y = std::clamp(static_cast<int>(std::lround(f.centre.y - f.side / 2.0f)), 0,
                           std::max(0, static_cast<int>(image.y) - s));
  return {x, y, s, s};
}

glm::vec4 CropFrame::fitted(glm::vec4 box, glm::vec2 image) {
  if (image.x <= 0 || image.y <= 0) return {box.x, box.y, 0, 0};
  const float k = std::min(box.z / image.x, box.w / image.y);
  const glm::vec2 size = image * k;
  return {box.x + (box.z - size.x) / 2.0f, box.y + (box.w - size.y) / 2.0f, size.x, size.y};
}
