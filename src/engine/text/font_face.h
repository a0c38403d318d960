#pragma once
// FontFace: one font file opened at one weight, the pair of a FreeType face
// (outlines, variation coordinates) and a HarfBuzz font (shaping) kept in
// step. Sizes are set once at the atlas's design size; layout scales
// advances to the size asked for, so one face serves every size.
//
// Not for choosing between faces (Font does that) nor for caching them
// (FontLibrary does); a face neither draws nor owns a texture.

#include <cstdint>
#include <memory>
#include <span>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace eng {

class FontFace {
 public:
  // The pixel size outlines are loaded at: the size of the atlas's glyphs.
  static constexpr int DESIGN_SIZE = 48;

  // Opens the font bytes (which must outlive the face) and, when the font
  // has a "wght" axis, sets it to weight, clamped to the axis's range.
  // Nothing when FreeType cannot read the bytes.
  static std::unique_ptr<FontFace> open(FT_Library library, std::span<const std::uint8_t> bytes,
                                        float weight);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The glyph of a character; 0 (the missing-glyph box) when the face lacks it.
  std::uint32_t glyph_index(char32_t character) const;
  bool has(char32_t character) const { return glyph_index(character) != 0; }

  // The weight the face was set to (after clamping), and whether the file
  // is variable at all.
  float weight() const { return _weight; }
  bool variable() const { return _variable; }

  // Vertical metrics at DESIGN_SIZE, in pixels: the ascent above the
  // baseline and the distance between baselines.
  float ascent() const { return _ascent; }
  float line_gap() const { return _line_gap; }

  FT_Face ft_face() const { return _face; }
  hb_font_t* hb_font() const { return _hb; }

 private:
  FontFace() = default;

  FT_Face _face = nullptr;
  hb_font_t* _hb = nullptr;
  float _weight = 400;
  bool _variable = false;
  float _ascent = 0, _line_gap = 0;
};

}  // namespace eng
