#pragma once
// GlyphAtlas: signed-distance images of glyphs, packed into one growing
// single-channel Image that every font and size shares. A glyph is made
// once at FontFace::DESIGN_SIZE and drawn at any size and display scale by
// thresholding its distance field, which is also how outlines are drawn.
//
// A glyph also comes as its silhouette: its shape with every gap and
// notch narrower than twice CLOSING closed (the mouth of a heavy "5"), for
// outlines that go round the filled shape rather than into it.
//
// Not for uploading: AtlasTexture (text_render/) watches generation() and
// sends the image again when it changed. The image only grows (taller, then wider), so the
// pixel rectangles handed out stay valid; normalise them by the current size.

#include "image/image.h"

#include <cstdint>
#include <map>
#include <tuple>

typedef struct FT_LibraryRec_* FT_Library;

namespace eng {

class FontFace;

class GlyphAtlas {
 public:
  // Distance in design pixels that the field covers on each side of an
  // edge: enough for the widest outline the interface draws (a fifth of
  // the em). Field value 128 is the edge, 255 is SPREAD inside.
  static constexpr int SPREAD = 10;
  static constexpr int START_SIZE = 1024;
  // Design pixels by which a silhouette closes gaps from either side.
  static constexpr int CLOSING = 3;
  enum class Shape { letter, silhouette };
  static constexpr int MAX_SIZE = 4096;

  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // pixel rectangle in the image
    float left = 0, top = 0;                  // offset from the pen, design px, y up
    bool empty() const { return width == 0 || height == 0; }
  };

  explicit GlyphAtlas(FT_Library library);

  // The glyph's place in the atlas, rendering and packing it on first use.
  // Empty for glyphs with no outline (spaces) and when the atlas is full.
  const Glyph& glyph(const FontFace& face, std::uint32_t index, Shape shape = Shape::letter);

  const Image& image() const { return _image; }
  // Changes whenever a glyph is added or the image grows.
  std::uint64_t generation() const { return _generation; }
  // Unique to this atlas for the whole run, unlike its address, so a GPU
  // copy kept by id is never taken for that of a later atlas.
  std::uint64_t id() const { return _id; }

 private:
  bool place(int width, int height, int& x, int& y);
  void grow();

  FT_Library _library;
  Image _image;
  std::map<std::tuple<const FontFace*, std::uint32_t, Shape>, Glyph> _glyphs;
  int _shelf_left = 0, _shelf_x = 0, _shelf_y = 0, _shelf_height = 0;
  std::uint64_t _generation = 0;
  std::uint64_t _id;
};

}  // namespace eng
