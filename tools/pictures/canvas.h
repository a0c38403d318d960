#pragma once
// Canvas: the picture being painted — a square of floating-point RGB pixels
// addressed in picture units (0 … 1 across, y down) — and the one way to paint
// on it: shade(), which calls a function for every pixel of a region with the
// pixel's centre and its colour to change.
//
// Rows are shared out among threads. That is safe and repeatable because a
// shading function sees only its own pixel and reads nothing that other
// pixels write; painters that need what is already painted (reflections,
// blur) take a copy first.

#include <functional>
#include <vector>

#include "color.h"
#include "image/image.h"

#include <glm/vec2.hpp>

namespace pictures {

struct Region {
  float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
  // A region around a centre, grown by margin on every side.
  static Region around(glm::vec2 centre, glm::vec2 half, float margin = 0.0f) {
    return {centre.x - half.x - margin, centre.y - half.y - margin, centre.x + half.x + margin,
            centre.y + half.y + margin};
  }
};

class Canvas {
 public:
  explicit Canvas(int size);

  int size() const { return _size; }
  // One pixel in picture units: the width of an anti-aliased edge.
  float px() const { return 1.0f / static_cast<float>(_size); }

  // The colour under a point, clamped to the picture and bilinearly blended.
  Rgb sample(glm::vec2 p) const;

  template <class F>
  void shade(F&& fn) {
    shade(Region{}, fn);
  }
  template <class F>
  void shade(Region region, F&& fn);

  // The picture as 8-bit RGB.
  eng::Image image() const;

 private:
  struct Span {
    int x0, x1, y0, y1;
  };
  Span span_of(Region region) const;
  // Calls row(y) for every row of the span, rows shared among threads.
  void for_rows(Span span, const std::function<void(int)>& row);

  int _size;
  std::vector<Rgb> _pixels;
};

template <class F>
void Canvas::shade(Region region, F&& fn) {
  const Span s = span_of(region);
  if (s.x0 >= s.x1 || s.y0 >= s.y1) return;
  const float inv = 1.0f / static_cast<float>(_size);
  for_rows(s, [&](int y) {
    Rgb* row = &_pixels[static_cast<std::size_t>(y) * _size];
    const float py = (static_cast<float>(y) + 0.5f) * inv;
    for (int x = s.x0; x < s.x1; ++x) fn(glm::vec2((static_cast<float>(x) + 0.5f) * inv, py), row[x]);
  });
}

}  // namespace pictures
