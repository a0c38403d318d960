#pragma once
// Painter: the vector drawing API of custom widgets, turning shapes into
// triangles on a DrawList: lines and polylines with a width (smoothed with
// a one-pixel fringe, or plain), arcs, filled circles, filled polygons
// (concave ones too), rectangles and their outlines, images, and text from
// a TextLayout with an optional outline drawn first.
//
// Positions are in the widget's local units; the DrawList applies the
// transform and modulation. Not for layout or for deciding what to draw.

#include "ui/draw_list.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace eng {

class GlyphAtlas;
class TextLayout;

class Painter {
 public:
  explicit Painter(DrawList& list) : _list(list) {}
  DrawList& list() { return _list; }

  void fill_rect(Rect2D rect, glm::vec4 colour);
  void rect_outline(Rect2D rect, float width, glm::vec4 colour);
  void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour, bool smooth = true);
  // closed joins the last point back to the first.
  void polyline(std::span<const glm::vec2> points, float width, glm::vec4 colour, bool smooth = true,
                bool closed = false);
  // Angles in degrees from +x toward +y (clockwise on screen), through the
  // given number of points.
  void arc(glm::vec2 centre, float radius, float from_degrees, float to_degrees, int points, float width,
           glm::vec4 colour, bool smooth = true);
  void circle(glm::vec2 centre, float radius, glm::vec4 colour, bool smooth = true);
  void polygon(std::span<const glm::vec2> points, glm::vec4 colour, bool smooth = true);
  // The band between two closed outlines of equal point count (a border),
  // each segment (outer[i] to outer[i + 1]) in its own colour; smoothing
  // fades it out a pixel beyond both outlines.
  void band(std::span<const glm::vec2> outer, std::span<const glm::vec2> inner,
            std::span<const glm::vec4> colours, bool smooth = true);
  // The band between two outlines with its colour fading from inner to outer.
  void gradient_band(std::span<const glm::vec2> outer, glm::vec4 outer_colour,
                     std::span<const glm::vec2> inner, glm::vec4 inner_colour);

  // A textured rectangle; uv holds (u0, v0, u1, v1).
  void image(Rect2D rect, glm::vec4 uv, const TextureRef& texture, glm::vec4 colour,
             const std::shared_ptr<MaterialParams>& material = {});
  // Text whose layout's origin sits at origin; an outline of the given
  // size, when above 0, is drawn under every glyph first. With a crease
  // colour the outline goes round the glyphs' silhouettes (GlyphAtlas),
  // and the gaps the silhouettes close show in that colour, under the
  // letters: a thick outline then makes no seam inside a letter. A custom
  // program gets the atlas as its sampler `atlas`.
  void text(const TextLayout& layout, glm::vec2 origin, glm::vec4 colour, GlyphAtlas& atlas,
            float outline = 0, glm::vec4 outline_colour = glm::vec4(0.0f),
            const std::shared_ptr<MaterialParams>& material = {},
            std::optional<glm::vec4> crease = std::nullopt);

  // Points of a circle or arc, and ear-clipped triangles of a polygon, for
  // widgets and tests that need the geometry itself.
  static std::vector<glm::vec2> arc_points(glm::vec2 centre, float radius, float from_degrees,
                                           float to_degrees, int points);
  // Indices of triangles covering a simple polygon, three per triangle.
  static std::vector<int> triangulate(std::span<const glm::vec2> points);

 private:
  void solid(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);
  void quad(glm::vec2 a, glm::vec4 ca, glm::vec2 b, glm::vec4 cb, glm::vec2 c, glm::vec4 cc, glm::vec2 d,
            glm::vec4 cd);
  void fringe(std::span<const glm::vec2> points, glm::vec4 colour, float outward);

  DrawList& _list;
};

}  // namespace eng
