#pragma once
// ContactSheet: all thumbnails on one page, each with its title beneath, so
// the whole set can be judged at a glance. Titles are drawn with
// stb_truetype from a system font; without the font the sheet has no titles.

#include <filesystem>
#include <string>
#include <vector>

#include "image/image.h"

namespace pictures {

class ContactSheet {
 public:
  ContactSheet(int columns, int thumb_size, const std::filesystem::path& font);

  void add(const eng::Image& thumb, const std::string& title);
  bool write_png(const std::filesystem::path& path) const;

 private:
  void draw_text(eng::Image& page, int x, int y, const std::string& text) const;

  int _columns;
  int _thumb;
  std::vector<unsigned char> _font;
  std::vector<std::pair<eng::Image, std::string>> _cells;
};

}  // namespace pictures
