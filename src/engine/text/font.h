#pragma once
// Font: the faces of one weight in fallback order (for this game the Latin
// Rubik, its Cyrillic subset, then a symbol face), choosing for each
// character the first face that has it. Fonts are made and cached by
// FontLibrary; callers hold them by shared pointer.
//
// Not for shaping or measuring: that is TextLayout's work.

#include "text/font_face.h"

#include <memory>
#include <vector>

namespace eng {

class GlyphAtlas;

class Font {
 public:
  // keep_alive holds what the faces read from (the FreeType library, the
  // file bytes, the atlas), so a font stays usable after its library goes.
  Font(std::shared_ptr<const void> keep_alive, std::vector<std::unique_ptr<FontFace>> faces, float weight,
       GlyphAtlas& atlas);

  // The face that draws a character: the first in the chain that has it,
  // else the first face (which then draws its missing-glyph box). Null only
  // for a font with no faces at all.
  const FontFace* face_for(char32_t character) const;
  const FontFace* primary() const { return _faces.empty() ? nullptr : _faces.front().get(); }

  float weight() const { return _weight; }
  // The atlas every glyph of this font is drawn from, shared by all weights.
  GlyphAtlas& atlas() const { return _atlas; }

 private:
  std::shared_ptr<const void> _keep_alive;  // first, so it goes after the faces
  std::vector<std::unique_ptr<FontFace>> _faces;
  float _weight;
  GlyphAtlas& _atlas;
};

using FontRef = std::shared_ptr<const Font>;

}  // namespace eng
