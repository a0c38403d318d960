/*
 * Reads the font files into one shared Resources block, then builds a Font for a weight by opening
 * the kept files again at that weight. Fonts share the block, so their faces can go on reading its
 * bytes.
 */
#include "text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>

namespace eng {

struct FontLibrary::Resources {
  FT_Library library = nullptr;
  std::vector<std::vector<std::uint8_t>> files;
  std::unique_ptr<GlyphAtlas> atlas;

  Resources() { FT_Init_FreeType(&library); }
  ~Resources() {
    // The atlas was given the FreeType library, so it goes first; left to member destruction it
    // would go only after FT_Done_FreeType.
    atlas.reset();
    FT_Done_FreeType(library);
  }
};

namespace {
std::vector<std::uint8_t> read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

FontLibrary::FontLibrary(const std::vector<std::filesystem::path>& files)
    : _resources(std::make_shared<Resources>()) {
  for (const auto& path : files) {
    auto bytes = read_all(path);
    // A file FreeType cannot open would only give missing-glyph boxes.
    if (FontFace::open(_resources->library, bytes, 400)) _resources->files.push_back(std::move(bytes));
  }
  _resources->atlas = std::make_unique<GlyphAtlas>(_resources->library);
}

GlyphAtlas& FontLibrary::atlas() {
  return *_resources->atlas;
}

std::size_t FontLibrary::file_count() const {
  return _resources->files.size();
}

FontRef FontLibrary::font(float weight) {
  // Keyed by the weight asked for, before any clamping: on an axis ending at 900, 950 and 1000
  // make two Fonts.
  auto found = _fonts.find(weight);
  if (found != _fonts.end()) return found->second;
  std::vector<std::unique_ptr<FontFace>> faces;
  for (const auto& bytes : _resources->files)
    if (auto face = FontFace::open(_resources->library, bytes, weight)) faces.push_back(std::move(face));
  auto made = std::make_shared<const Font>(_resources, std::move(faces), weight, *_resources->atlas);
  _fonts.emplace(weight, made);
  return made;
}

}  // namespace eng
