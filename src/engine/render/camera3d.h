#pragma once
// Camera3D: the perspective camera of the 3D scene, a Node3D looking along
// its own −z with +y up. Besides the vertical field of view and the near and
// far planes it has a lens shift and lens offsets. The shift moves the whole
// picture across the screen, by a share of the viewport, without moving or
// turning the viewpoint (the view's frustum is shifted, as a shift lens
// does): what is framed off the screen's centre looks as it does at the
// centre, not seen from the side. The offsets move the viewpoint itself: h
// along the camera's own right axis and v along its up axis, in world
// units, without turning it, so a positive h moves the picture left on
// screen and a positive v down (a shake). The matrices and the ray through
// a screen point are plain maths, tested without a GPU.
//
// Usage:
//     auto* cam = root.emplace_child<Camera3D>();
//     cam->fov_y = 38; cam->shift = {0.25f, 0.0f};   // a quarter of the width to the right
//     Ray r = cam->ray({0.5f, 0.5f}, aspect);   // screen fractions, y down
//
// Not for: framing a board (the game's World does that with these numbers).

#include "core/node3d.h"

#include <glm/glm.hpp>

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

class Camera3D : public Node3D {
 public:
  using Node3D::Node3D;

  float fov_y = 70.0f;  // degrees, the whole vertical angle
  // The clipping planes' distances (not named near and far: Windows headers
  // define those as macros).
  float z_near = 0.05f;
  float z_far = 500.0f;
  // Screen fractions the picture moves by: x to the right, y down.
  glm::vec2 shift{0.0f};
  float h_offset = 0.0f;
  float v_offset = 0.0f;

  // The viewpoint in scene coordinates, lens offsets included.
  glm::vec3 eye() const;
  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;
  // The ray from the viewpoint through a point given in screen fractions
  // (x from 0 at the left to 1 at the right, y from 0 at the top to 1 at the
  // bottom) of a viewport of the given width ÷ height.
  Ray ray(glm::vec2 screen, float aspect) const;
};

}  // namespace eng
