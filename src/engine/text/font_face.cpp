#include "text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include <hb-ft.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace eng {

namespace {
constexpr FT_ULong WGHT = FT_MAKE_TAG('w', 'g', 'h', 't');

// Sets the weight axis and leaves every other axis at its default. Returns
// the weight actually set, or nothing when the face has no weight axis.
std::optional<float> set_weight(FT_Library library, FT_Face face, float weight) {
  FT_MM_Var* axes = nullptr;
  if (!FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &axes) != 0) return std::nullopt;
  std::vector<FT_Fixed> coords(axes->num_axis);
  std::optional<float> chosen;
  for (FT_UInt i = 0; i < axes->num_axis; ++i) {
    const FT_Var_Axis& axis = axes->axis[i];
    coords[i] = axis.def;
    if (axis.tag == WGHT) {
      const float lo = static_cast<float>(axis.minimum) / 65536.0f;
      const float hi = static_cast<float>(axis.maximum) / 65536.0f;
      chosen = std::clamp(weight, lo, hi);
      coords[i] = static_cast<FT_Fixed>(*chosen * 65536.0f);
    }
  }
  if (chosen) FT_Set_Var_Design_Coordinates(face, static_cast<FT_UInt>(coords.size()), coords.data());
  FT_Done_MM_Var(library, axes);
  return chosen;
}
}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, std::span<const std::uint8_t> bytes,
                                         float weight) {
  FT_Face face = nullptr;
  if (bytes.empty() ||
      FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
    return nullptr;
  std::unique_ptr<FontFace> self(new FontFace());
  self->_face = face;
  FT_Set_Pixel_Sizes(face, 0, DESIGN_SIZE);
  if (auto chosen = set_weight(library, face, weight)) {
    self->_weight = *chosen;
    self->_variable = true;
  }
  self->_hb = hb_ft_font_create_referenced(face);
  // Unhinted advances keep layout the same at every size; and the new
  // variation coordinates must reach HarfBuzz, or it shapes with the
  // default instance's advances.
  hb_ft_font_set_load_flags(self->_hb, FT_LOAD_NO_HINTING);
  hb_ft_font_changed(self->_hb);

  const float to_px = static_cast<float>(DESIGN_SIZE) / static_cast<float>(face->units_per_EM);
  self->_ascent = static_cast<float>(face->ascender) * to_px;
  self->_line_gap = static_cast<float>(face->height) * to_px;
  return self;
}

FontFace::~FontFace() {
  if (_hb) hb_font_destroy(_hb);
  if (_face) FT_Done_Face(_face);
}

std::uint32_t FontFace::glyph_index(char32_t character) const {
  return FT_Get_Char_Index(_face, static_cast<FT_ULong>(character));
}

}  // namespace eng
