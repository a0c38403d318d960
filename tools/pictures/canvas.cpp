/*
 * Keeps the picture as one row-major array of float colours and maps picture units to pixels.
 * Painting clips a region to a span, then deals its rows out to threads and waits for them, so a
 * finished shade() call is fully visible to the next.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace pictures {

Canvas::Canvas(int size) : _size(size), _pixels(static_cast<std::size_t>(size) * size, Rgb(0.0f)) {}

Canvas::Span Canvas::span_of(Region region) const {
  const auto to_px = [this](float v) {
    return std::clamp(static_cast<int>(std::floor(v * _size)), 0, _size);
  };
  // The ends are exclusive, and +1 takes in the last touched pixel: at size 100, 0.25 … 0.5
  // becomes 25 … 51.
  return {to_px(region.x0), std::min(_size, to_px(region.x1) + 1), to_px(region.y0),
          std::min(_size, to_px(region.y1) + 1)};
}

void Canvas::for_rows(Span s, const std::function<void(int)>& row) {
  // Small regions (a star, a window) cost less than starting threads.
  const long area = static_cast<long>(s.x1 - s.x0) * (s.y1 - s.y0);
  const int threads =
      area < 40000 ? 1 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // Rows are interleaved, so a costly part of the picture is split among the threads.
  auto band = [&](int t) {
    for (int y = s.y0 + t; y < s.y1; y += threads) row(y);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(band, t);
  band(0);
  for (auto& thread : pool) thread.join();
}

Rgb Canvas::sample(glm::vec2 p) const {
  const float fx = std::clamp(p.x * _size - 0.5f, 0.0f, static_cast<float>(_size - 1));
  const float fy = std::clamp(p.y * _size - 0.5f, 0.0f, static_cast<float>(_size - 1));
  // Stopping at _size - 2 keeps x + 1 inside; at the far edge the weight becomes 1 instead.
  const int x = std::min(static_cast<int>(fx), _size - 2), y = std::min(static_cast<int>(fy), _size - 2);
  const float tx = fx - x, ty = fy - y;
  const auto at = [this](int i, int j) { return _pixels[static_cast<std::size_t>(j) * _size + i]; };
  return glm::mix(glm::mix(at(x, y), at(x + 1, y), tx), glm::mix(at(x, y + 1), at(x + 1, y + 1), tx), ty);
}

eng::Image Canvas::image() const {
  eng::Image out(_size, _size, 3);
  std::uint8_t* bytes = out.data();
  for (const Rgb& c : _pixels) {
    for (int i = 0; i < 3; ++i)
      *bytes++ = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return out;
}

}  // namespace pictures
