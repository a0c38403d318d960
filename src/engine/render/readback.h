#pragma once
// read_pixels: the pixels of the bound framebuffer as an RGBA eng::Image,
// top row first (GL counts rows from the bottom). The renderer uses it for
// the viewport's image after a frame; tests use it to look at what was drawn.
// Not for: writing files (eng::Image::write_png does that).

#include "image/image.h"

namespace eng {

Image read_pixels(int width, int height);

}  // namespace eng
