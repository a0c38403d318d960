/*
 * Reads a width × height block of pixels from the framebuffer's lower left corner and reverses the
 * rows, because GL delivers the bottom one first.
 */
#include "render/readback.h"

#include "render/gl_api.h"

#include <algorithm>
#include <vector>

namespace eng {

Image read_pixels(int width, int height) {
  Image image(width, height, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Height 5 swaps rows 0 and 4, then 1 and 3; the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = image.data() + row * y;
    std::uint8_t* b = image.data() + row * (height - 1 - y);
    std::copy_n(a, row, swap.data());
    std::copy_n(b, row, a);
    std::copy_n(swap.data(), row, b);
  }
  return image;
}

}  // namespace eng
