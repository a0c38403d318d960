#pragma once
// TextLayout: a string set in a Font at a size, shaped by HarfBuzz (kerning,
// ligatures, Latin and Cyrillic, a face per character from the font's
// fallback chain), broken into lines at word boundaries and cut with "…"
// where asked, and aligned in a box. Positions are in the caller's units
// (viewport units for widgets, world units for labels in the scene), with
// the origin at the top-left of the text block and y growing downward.
//
// It only places glyphs; turning them into textured quads is glyph_quads.h,
// so the same layout draws 2D widgets and flat labels in 3D.

#include "text/font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class HAlign { left, center, right };

struct TextOptions {
  float size = 26;        // font size: the em in units
  float max_width = 0;    // the box width; 0 means unbounded
  bool wrap = false;      // break lines at spaces to fit max_width
  bool ellipsis = false;  // cut lines wider than max_width, ending them with "…"
  HAlign align = HAlign::left;
  float word_gap = 0;  // ems added to every space, for words that must stand further apart
};

struct PlacedGlyph {
  const FontFace* face = nullptr;
  std::uint32_t index = 0;
  float x = 0, y = 0;  // pen position: y is the baseline
};

struct TextLine {
  std::string text;  // what the line shows, "…" included
  float width = 0;
  std::size_t first = 0, count = 0;  // its glyphs in glyphs()
};

class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(const Font& font, std::string_view text, const TextOptions& options);

  const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }
  const std::vector<TextLine>& lines() const { return _lines; }
  // The widest line, and the height of all lines.
  float width() const { return _width; }
  float height() const { return static_cast<float>(_lines.size()) * _line_height; }
  float line_height() const { return _line_height; }
  float size() const { return _size; }

  // The advance width of a single line of text, unbroken and uncut.
  static float measure(const Font& font, std::string_view text, float size, float word_gap = 0);

 private:
  std::vector<PlacedGlyph> _glyphs;
  std::vector<TextLine> _lines;
  float _width = 0;
  float _line_height = 0;
  float _size = 0;
};

}  // namespace eng
