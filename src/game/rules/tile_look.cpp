/*
 * Cuts a picture into board tiles, reduces each to block means and finds how many have a near
 * twin. alike_share() takes the signature of each cell() area and compares every pair with
 * difference(); too_alike() holds the resulting share against its limit.
 */
#include "rules/tile_look.h"

#include <algorithm>
#include <cmath>

// Multiplying before dividing makes neighbours share an edge and loses no pixels: a width of 100
// in 6 columns gives 0 to 16, 16 to 33 and, last, 83 to 100.
TileLook::Area TileLook::cell(int column, int row, int n, int width, int height) {
  return {column * width / n, row * height / n, (column + 1) * width / n, (row + 1) * height / n};
}

std::vector<double> TileLook::signature(const eng::Image& image, Area t, int grid) {
  // A grey image gives its grey for all three.
  const int channels = image.channels() >= 3 ? 3 : 1;
  std::vector<double> means(static_cast<std::size_t>(grid * grid * 3));
  for (int cy = 0; cy < grid; ++cy) {
    for (int cx = 0; cx < grid; ++cx) {
      // At least one pixel a block, even where the tile is narrower than the grid, keeps the
      // divisor below from being 0.
      const int x0 = t.x0 + (t.x1 - t.x0) * cx / grid,
                x1 = std::max(x0 + 1, t.x0 + (t.x1 - t.x0) * (cx + 1) / grid);
      const int y0 = t.y0 + (t.y1 - t.y0) * cy / grid,
                y1 = std::max(y0 + 1, t.y0 + (t.y1 - t.y0) * (cy + 1) / grid);
      for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) sum += image.pixel(x, y)[c < channels ? c : 0];
        means[static_cast<std::size_t>((cy * grid + cx) * 3 + c)] = sum / ((x1 - x0) * (y1 - y0));
      }
    }
  }
  return means;
}

double TileLook::difference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

double TileLook::alike_share(const eng::Image& image, int n) {
  const int tiles = n * n - 1;
  std::vector<std::vector<double>> sigs;
  for (int i = 0; i < tiles; ++i)
    sigs.push_back(signature(image, cell(i % n, i / n, n, image.width(), image.height())));
  std::vector<bool> alike(static_cast<std::size_t>(tiles), false);
  for (int a = 0; a < tiles; ++a)
    for (int b = a + 1; b < tiles; ++b)
      if (difference(sigs[a], sigs[b]) < ALIKE_BELOW) alike[a] = alike[b] = true;
  return static_cast<double>(std::count(alike.begin(), alike.end(), true)) / tiles;
}

// On a 4×4 board, 4 of 15 tiles alike make about 0.27 and reach the limit; 3 make 0.2 and do not.
bool TileLook::too_alike(const eng::Image& image, int n) {
  return alike_share(image, n) >= TOO_ALIKE_SHARE;
}
