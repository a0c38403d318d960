#pragma once
// TextCache: the last two layouts a widget asked for, so measuring (at no
// width) and drawing (at the widget's width) each frame reuse their shaped
// text instead of shaping it again. A widget owns one; nothing is shared.
//
// Not for glyph images: those live in the GlyphAtlas.

#include "text/text_layout.h"

#include <array>
#include <string>

namespace eng {

class TextCache {
 public:
  // The layout of text in font with options; an empty layout without a font.
  const TextLayout& get(const FontRef& font, const std::string& text, const TextOptions& options) const;

 private:
  struct Entry {
    const Font* font = nullptr;
    std::string text;
    TextOptions options;
    bool used = false;
    TextLayout layout;
  };
  mutable std::array<Entry, 2> _entries;
  mutable std::size_t _next = 0;
};

}  // namespace eng
