#pragma once
// The plain data of 2D drawing, shared by the code that records a drawing
// on the CPU (the interface toolkit's DrawList) and the renderer that draws
// it (render/canvas2d.h): a vertex as the 2D programs read it, and a
// rectangle in viewport units (origin at the top-left, y down).
//
// Not for drawing: no GL here.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct Vertex2D {
  glm::vec2 pos{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 colour{1.0f};
  glm::vec4 extra{0.0f};
};

// x, y, width, height in viewport units.
struct Rect2D {
  float x = 0, y = 0, w = 0, h = 0;
};

}  // namespace eng
