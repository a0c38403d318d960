#pragma once
// Glyph quads: the textured rectangles that draw a TextLayout from the
// shared GlyphAtlas, in the layout's own units, with texture coordinates in
// atlas pixels. The atlas may grow while a frame's text is being laid out,
// which would leave coordinates normalised earlier pointing at the wrong
// rows; shaders divide by the texture's size when they sample instead
// (textureSize, in GLSL 3.30 and ES 3.0 alike). Both the 2D widgets and the
// flat labels of the 3D scene draw text from these.
//
// Not for drawing: the widgets' painter and the scene's labels do that.
//
// Also the conversion of an outline size into a threshold on the distance
// field, so every text shader draws outlines the same way.

#include "text/glyph_atlas.h"
#include "text/text_layout.h"

#include <vector>

namespace eng {

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // top-left and bottom-right, layout units
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas pixels: left, top, right, bottom
};

// One quad per visible glyph (spaces have none), of the glyphs' letters or
// their silhouettes; making them may add glyphs to the atlas.
std::vector<GlyphQuad> glyph_quads(const TextLayout& layout, GlyphAtlas& atlas,
                                   GlyphAtlas::Shape shape = GlyphAtlas::Shape::letter);

// The field value (0…1, 0.5 the glyph's edge) at a distance outside the
// edge, given in layout units for text of the given size. An outline of
// size s is the band between 0.5 and field_threshold(s / 2, size): half the
// stroke lies under the letter, as with a stroked outline drawn first.
float field_threshold(float distance, float font_size);

}  // namespace eng
