#pragma once
// StyleBox: how a panel or button background looks, as plain data: a fill
// colour, a border with a width and colour per side (sides meet halfway
// round each corner), a corner radius per corner, a
// soft drop shadow, a frosted ground (what lies behind it blurred, under
// its fill) and the content margins containers keep inside it.
// Drawing tessellates it into anti-aliased triangles for the one UI
// program, so hundreds of boxes cost one batch.
//
// Not for deciding which box a widget uses: themes and widgets do that.

#include "ui/painter.h"

#include <glm/glm.hpp>

#include <array>

#include <vector>

namespace eng {

struct StyleBox {
  glm::vec4 fill{0.0f};                       // nothing drawn at alpha 0
  bool draw_fill = true;                      // false: only the border and shadow
  glm::vec4 border_width{0.0f};               // left, top, right, bottom
  std::array<glm::vec4, 4> border_colours{};  // left, top, right, bottom
  glm::vec4 radius{0.0f};                     // top-left, top-right, bottom-right, bottom-left
  glm::vec4 shadow_colour{0.0f};
  float shadow_size = 0;  // how far the shadow's blur reaches
  glm::vec2 shadow_offset{0.0f};
  // How far (units) what lies behind the box is blurred under its fill, so
  // that the box's texts stand on a calm ground; 0 draws no frosted ground.
  float frost = 0;
  glm::vec4 margin{0.0f};  // content margins: left, top, right, bottom
  bool anti_aliased = true;

  void set_border(float width) { border_width = glm::vec4(width); }
  void set_border_colour(glm::vec4 c) { border_colours = {c, c, c, c}; }
  void set_radius(float r) { radius = glm::vec4(r); }
  void set_margins(float left, float top, float right, float bottom) { margin = {left, top, right, bottom}; }

  // Whether drawing would put anything on screen.
  bool visible() const;
  bool has_border() const;
  void draw(Painter& painter, Rect2D rect) const;

  // The outline of a rounded rectangle, clockwise on screen from the top-left
  // corner, with points_per_corner points on each corner's arc (radii are
  // reduced to fit the rectangle).
  static std::vector<glm::vec2> outline(Rect2D rect, glm::vec4 radius, int points_per_corner);
};

}  // namespace eng
