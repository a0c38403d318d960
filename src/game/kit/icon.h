#pragma once
// Icon: a small square widget that draws one vector symbol of the game's
// interface in one colour, scaled to its own size: the symbols of the round
// icon buttons (the hint's bulb among them), the rows of stars, the menu
// cards' badges and the solved sheet's big stars. It ignores the pointer, so a press on it reaches the
// button beneath.
//
// The symbol is drawn when the widget is first drawn, after a change of
// size or of display scale (its smoothed edges are a screen pixel wide),
// and when the owner asks (queue_redraw); in between the icon shows
// what it drew last, so an owner that changes `color` asks for a redraw.
// A kind outside the game's set draws nothing and still takes its space.
//
// Not for buttons: the kit puts icons inside round buttons.

#include "ui/control.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

class Icon : public eng::Control {
 public:
  static constexpr glm::vec4 DEFAULT_COLOR{0.98f, 0.97f, 0.95f, 1.0f};

  // A new icon of side size, with its minimum size set to match.
  static std::unique_ptr<Icon> make(const std::string& kind, float size = 36, glm::vec4 col = DEFAULT_COLOR);

  std::string kind = "menu";
  glm::vec4 color = DEFAULT_COLOR;

  Icon();
  // Draw the symbol again at the next frame, with the present kind and colour.
  void queue_redraw() {
    _dirty = true;
    Control::queue_redraw();
  }

  // The stroke width at the present height: a tenth of it, never below 2.5.
  float stroke_width() const;
  // Ten points of a five-pointed star, the first straight above the
  // centre, running clockwise on screen.
  static std::array<glm::vec2, 10> _star_points(glm::vec2 centre, float outer, float inner);

 protected:
  void draw(eng::Painter& painter) override;

 private:
  void paint(eng::Painter& painter) const;

  bool _dirty = true;
  glm::vec2 _drawn_size{-1.0f};
  float _drawn_pixel = -1.0f;             // viewport units per screen pixel when last drawn
  std::vector<eng::Vertex2D> _triangles;  // the symbol as last drawn, local units
};
