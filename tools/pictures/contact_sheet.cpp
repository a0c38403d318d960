/*
 * Collects thumbnails with their titles and lays them out in a grid, row by row, when the page is
 * written. The font is read once at construction; its bytes have to stay in memory because
 * stb_truetype reads from them while drawing.
 */
#include "contact_sheet.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pictures {

namespace {
constexpr int GAP = 12;
constexpr int LABEL = 28;
constexpr float TEXT_PX = 18.0f;
}  // namespace

ContactSheet::ContactSheet(int columns, int thumb_size, const std::filesystem::path& font)
    : _columns(columns), _thumb(thumb_size) {
  std::ifstream in(font, std::ios::binary);
  if (in) _font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ContactSheet::add(const eng::Image& thumb, const std::string& title) {
  _cells.emplace_back(thumb, title);
}

void ContactSheet::draw_text(eng::Image& page, int x, int y, const std::string& text) const {
  stbtt_fontinfo info;
  // Without a usable font the titles are skipped and the page is still written.
  if (_font.empty() || !stbtt_InitFont(&info, _font.data(), stbtt_GetFontOffsetForIndex(_font.data(), 0)))
    return;
  const float scale = stbtt_ScaleForPixelHeight(&info, TEXT_PX);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const int baseline = y + static_cast<int>(static_cast<float>(ascent) * scale);
  // Kept as a float so that fractional advances add up; rounding each one would make the spacing
  // drift.
  float pen = static_cast<float>(x);
  // The English titles are plain ASCII, so each byte is its own code point.
  for (unsigned char ch : text) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, scale, scale, ch, &w, &h, &xo, &yo);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const int px = static_cast<int>(pen) + xo + i, py = baseline + yo + j;
        if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
        const float a = static_cast<float>(bitmap[j * w + i]) / 255.0f;
        // Moves each channel toward a light grey by the glyph's coverage: 35 at half coverage
        // becomes 135.
        for (auto& v : page.pixel(px, py)) v = static_cast<std::uint8_t>(v + (235.0f - v) * a);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    pen += static_cast<float>(advance) * scale;
  }
}

bool ContactSheet::write_png(const std::filesystem::path& path) const {
  // Division rounded up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows. The column count must not
  // be zero.
  const int rows = (static_cast<int>(_cells.size()) + _columns - 1) / _columns;
  const int cell_w = _thumb + GAP, cell_h = _thumb + LABEL + GAP;
  // Each cell includes the gap after it, so one more GAP makes the leading margin. An empty sheet
  // still gets one blank row.
  eng::Image page(GAP + _columns * cell_w, GAP + std::max(rows, 1) * cell_h, 3);
  const float background[] = {0.12f, 0.12f, 0.14f};
  page.fill(background);
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    const auto& [thumb, title] = _cells[i];
    const int x = GAP + static_cast<int>(i % _columns) * cell_w,
              y = GAP + static_cast<int>(i / _columns) * cell_h;
    // A larger thumbnail is cropped to its cell; a smaller one leaves background showing.
    for (int j = 0; j < std::min(_thumb, thumb.height()); ++j) {
      for (int k = 0; k < std::min(_thumb, thumb.width()); ++k) {
        std::copy_n(thumb.pixel(k, j).data(), 3, page.pixel(x + k, y + j).data());
      }
    }
    draw_text(page, x + 2, y + _thumb + 4, title);
  }
  return page.write_png(path);
}

}  // namespace pictures
