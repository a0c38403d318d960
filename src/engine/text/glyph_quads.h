#pragma once
// Glyph quads: the textured rectangles that draw a TextLayout from the
// shared GlyphAtlas, in the layout's own units with texture coordinates on
// the atlas's current size. Both the 2D widgets and the flat labels of the
// 3D scene draw text from these; each places them in its own space.
//
// Also the conversion of an outline size into a threshold on the distance
// field, so every text shader draws outlines the same way.

#include "text/glyph_atlas.h"
#include "text/text_layout.h"

#include <vector>

namespace eng {

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // top-left and bottom-right, layout units
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // atlas texture coordinates
};

// One quad per visible glyph (spaces have none). Making them may add glyphs
// to the atlas; the coordinates are normalised after that, so all of them
// agree with the image as it then is.
std::vector<GlyphQuad> glyph_quads(const TextLayout& layout, GlyphAtlas& atlas);

// The field value (0…1, 0.5 the glyph's edge) at a distance outside the
// edge, given in layout units for text of the given size. An outline of
// size s is the band between 0.5 and field_threshold(s / 2, size): half the
// stroke lies under the letter, as with a stroked outline drawn first.
float field_threshold(float distance, float font_size);

} // namespace eng
