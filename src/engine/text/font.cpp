/*
 * Walks the chain of faces in order to find one for a character, so an earlier face wins where
 * several have it.
 */
#include "text/font.h"

namespace eng {

Font::Font(std::shared_ptr<const void> keep_alive, std::vector<std::unique_ptr<FontFace>> faces, float weight,
           GlyphAtlas& atlas)
    : _keep_alive(std::move(keep_alive)), _faces(std::move(faces)), _weight(weight), _atlas(atlas) {}

const FontFace* Font::face_for(char32_t character) const {
  for (const auto& face : _faces)
    if (face->has(character)) return face.get();
  return primary();
}

}  // namespace eng
