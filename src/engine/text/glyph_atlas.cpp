#include "text/glyph_atlas.h"

#include "text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
constexpr int PADDING = 1;  // keeps neighbours out of the bilinear footprint
// Field steps per design pixel: 128 is the edge, and SPREAD pixels span the rest either way.
constexpr float FIELD_PER_PIXEL = 127.5f / GlyphAtlas::SPREAD;
}  // namespace

GlyphAtlas::GlyphAtlas(FT_Library library) : _library(library), _image(START_SIZE, START_SIZE, 1) {
  static std::uint64_t next_id = 0;
  _id = ++next_id;
  FT_Int spread = SPREAD;
  FT_Property_Set(_library, "bsdf", "spread", &spread);
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const FontFace& face, std::uint32_t index, Shape shape) {
  const auto key = std::make_tuple(&face, index, shape);
  if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
  Glyph& made = _glyphs[key];

  FT_Face ft = face.ft_face();
  if (FT_Load_Glyph(ft, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return made;
  FT_GlyphSlot slot = ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return made;
  // A silhouette is the glyph grown by CLOSING and its field then shrunk
  // back by as much: what a gap narrower than twice that held stays filled.
  const bool silhouette = shape == Shape::silhouette;
  if (silhouette) {
    const FT_Pos grow = 2 * CLOSING * 64;  // 26.6 fixed point, both sides together
    if (FT_Outline_EmboldenXY(&slot->outline, grow, grow) != 0) return made;
    // Emboldening keeps the left and bottom edges where they were: centre the growth.
    FT_Outline_Translate(&slot->outline, -grow / 2, -grow / 2);
  }
  // The outline SDF renderer misjudges inside and outside on some Cyrillic
  // letters (м, и, й, я) where contours overlap; rasterising first and
  // taking the distance field of the coverage bitmap is right for all.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0)
    return made;

  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  int x = 0, y = 0;
  if (width == 0 || height == 0 || !place(width, height, x, y)) return made;
  const int shrink = silhouette ? static_cast<int>(CLOSING * FIELD_PER_PIXEL + 0.5f) : 0;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* from = bitmap.buffer + row * bitmap.pitch;
    std::uint8_t* to = _image.pixel(x, y + row).data();
    for (int col = 0; col < width; ++col)
      to[col] = static_cast<std::uint8_t>(std::max(0, from[col] - shrink));
  }
  made = {x, y, width, height, static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
  ++_generation;
  return made;
}

// Shelf packing: glyphs go left to right along a shelf as tall as the
// tallest on it; a new shelf opens below, and the image grows when the
// next shelf would not fit.
bool GlyphAtlas::place(int width, int height, int& x, int& y) {
  const int w = width + PADDING, h = height + PADDING;
  if (w > MAX_SIZE || h > MAX_SIZE) return false;
  for (;;) {
    if (_shelf_x + w > _image.width()) {
      _shelf_y += _shelf_height;
      _shelf_x = _shelf_left;
      _shelf_height = 0;
    }
    if (_shelf_y + h <= _image.height() && _shelf_x + w <= _image.width()) break;
    if (_image.height() >= MAX_SIZE && _image.width() >= MAX_SIZE) return false;
    grow();
  }
  x = _shelf_x;
  y = _shelf_y;
  _shelf_x += w;
  _shelf_height = std::max(_shelf_height, h);
  return true;
}

// Taller first, which keeps every placed rectangle where it was; wider
// only at the height limit, after which the shelves run in the new right
// half only, from the top.
void GlyphAtlas::grow() {
  const bool taller = _image.height() < MAX_SIZE;
  const int width = taller ? _image.width() : _image.width() * 2;
  const int height = taller ? _image.height() * 2 : _image.height();
  Image bigger(width, height, 1);
  for (int row = 0; row < _image.height(); ++row)
    std::memcpy(bigger.pixel(0, row).data(), _image.pixel(0, row).data(),
                static_cast<std::size_t>(_image.width()));
  if (!taller) {
    _shelf_left = _image.width();
    _shelf_x = _shelf_left;
    _shelf_y = 0;
    _shelf_height = 0;
  }
  _image = std::move(bigger);
  ++_generation;
}

}  // namespace eng
