#include "text/glyph_quads.h"

#include <algorithm>

namespace eng {

std::vector<GlyphQuad> glyph_quads(const TextLayout& layout, GlyphAtlas& atlas) {
  std::vector<GlyphQuad> quads;
  std::vector<GlyphAtlas::Glyph> rects;
  const float scale = layout.size() / static_cast<float>(FontFace::DESIGN_SIZE);
  for (const auto& placed : layout.glyphs()) {
    const GlyphAtlas::Glyph glyph = atlas.glyph(*placed.face, placed.index);
    if (glyph.empty()) continue;
    const float x0 = placed.x + glyph.left * scale;
    const float y0 = placed.y - glyph.top * scale;
    quads.push_back({x0, y0, x0 + static_cast<float>(glyph.width) * scale, y0 + static_cast<float>(glyph.height) * scale});
    rects.push_back(glyph);
  }
  const float w = static_cast<float>(atlas.image().width());
  const float h = static_cast<float>(atlas.image().height());
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const auto& r = rects[i];
    quads[i].u0 = static_cast<float>(r.x) / w;
    quads[i].v0 = static_cast<float>(r.y) / h;
    quads[i].u1 = static_cast<float>(r.x + r.width) / w;
    quads[i].v1 = static_cast<float>(r.y + r.height) / h;
  }
  return quads;
}

float field_threshold(float distance, float font_size) {
  if (font_size <= 0) return 0.5f;
  const float design_px = distance * static_cast<float>(FontFace::DESIGN_SIZE) / font_size;
  return std::clamp(0.5f - 0.5f * design_px / static_cast<float>(GlyphAtlas::SPREAD), 0.0f, 0.5f);
}

} // namespace eng
