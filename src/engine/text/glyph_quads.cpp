/*
 * Turns placed glyphs into quads by scaling the atlas's design-pixel rectangles to the layout's
 * font size, with texture corners left in atlas pixels.
 */
#include "text/glyph_quads.h"

#include <algorithm>

namespace eng {

std::vector<GlyphQuad> glyph_quads(const TextLayout& layout, GlyphAtlas& atlas, GlyphAtlas::Shape shape) {
  std::vector<GlyphQuad> quads;
  const float scale = layout.size() / static_cast<float>(FontFace::DESIGN_SIZE);
  for (const auto& placed : layout.glyphs()) {
    const GlyphAtlas::Glyph glyph = atlas.glyph(*placed.face, placed.index, shape);
    if (glyph.empty()) continue;
    const float x0 = placed.x + glyph.left * scale;
    // The glyph's top is measured upward from the baseline while layout y grows downward, hence
    // the minus.
    const float y0 = placed.y - glyph.top * scale;
    const auto px = [](int v) { return static_cast<float>(v); };
    quads.push_back({x0, y0, x0 + px(glyph.width) * scale, y0 + px(glyph.height) * scale, px(glyph.x),
                     px(glyph.y), px(glyph.x + glyph.width), px(glyph.y + glyph.height)});
  }
  return quads;
}

float field_threshold(float distance, float font_size) {
  // Guards the division below; 0.5 is the edge itself, so an outline gets no band.
  if (font_size <= 0) return 0.5f;
  const float design_px = distance * static_cast<float>(FontFace::DESIGN_SIZE) / font_size;
  // With SPREAD 10, 5 design pixels give 0.25, and 10 or more give 0, the field's limit. Negative
  // distances stay at 0.5.
  return std::clamp(0.5f - 0.5f * design_px / static_cast<float>(GlyphAtlas::SPREAD), 0.0f, 0.5f);
}

}  // namespace eng
