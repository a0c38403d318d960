#pragma once
// FontLibrary: the font files of the interface, read once, and the fonts
// made from them, one per weight: two requests for one weight give the
// same Font. The FreeType library, the file bytes and the glyph atlas that
// all its fonts share are kept alive by the library and by every font.
//
// The file list is given, not looked up, so tests choose their own files.
// Missing or unreadable files are left out of the chain; with none at all
// fonts are empty and text lays out as nothing.
//
// Not for finding the files: the caller passes the data directory's paths.

#include "text/font.h"
#include "text/glyph_atlas.h"

#include <filesystem>
#include <map>
#include <vector>

namespace eng {

class FontLibrary {
 public:
  // files: the fallback chain, first choice first.
  explicit FontLibrary(const std::vector<std::filesystem::path>& files);

  // The font of a weight, made on first request.
  FontRef font(float weight);

  GlyphAtlas& atlas();
  // How many of the given files could be read as fonts.
  std::size_t file_count() const;

 private:
  struct Resources;
  std::shared_ptr<Resources> _resources;
  std::map<float, FontRef> _fonts;
};

}  // namespace eng
