#include "text_render/label3d.h"

#include "text/glyph_quads.h"
#include "text_render/atlas_texture.h"

namespace eng {

Label3D::Label3D(FontRef font, std::string text)
    : MeshInstance(nullptr, std::make_shared<Material>(Program::load("shaders/label.glsl"))),
      _text(std::move(text)),
      _font(std::move(font)) {
  material->blend = Material::Blend::alpha;
  material->depth_write = false;
  // Glyph quads are mostly empty field: as casters they would throw
  // rectangles of shadow.
  casts_shadow = false;
  rebuild();
}

void Label3D::set_text(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  rebuild();
}

void Label3D::set_font(FontRef font) {
  if (font == _font) return;
  _font = std::move(font);
  rebuild();
}

void Label3D::set_size(float world_units) {
  if (world_units == _size) return;
  _size = world_units;
  set_outline_edge();  // the same width is a different share of the em
  rebuild();
}

void Label3D::set_align(HAlign align) {
  if (align == _align) return;
  _align = align;
  rebuild();
}

void Label3D::set_colour(glm::vec4 colour) {
  material->set("colour", colour);
}

void Label3D::set_outline(float world_units, glm::vec4 colour) {
  _outline = world_units;
  material->set("outline_colour", colour);
  set_outline_edge();
}

void Label3D::set_outline_edge() {
  material->set("outline_edge", _outline > 0 ? field_threshold(_outline / 2, _size) : 0.5f);
}

void Label3D::rebuild() {
  mesh = nullptr;
  if (!_font || _text.empty()) return;
  const TextLayout layout(*_font, _text, {.size = _size, .align = _align});
  // Laying out and making quads may add glyphs to the atlas; the texture is
  // asked for afterwards so that it holds them.
  const std::vector<GlyphQuad> quads = glyph_quads(layout, _font->atlas());
  if (quads.empty()) return;
  const float left = _align == HAlign::left     ? 0.0f
                     : _align == HAlign::center ? -layout.width() / 2
                                                : -layout.width();
  const float top = -layout.height() / 2;
  const glm::vec3 up(0, 1, 0);
  std::vector<Vertex3D> vertices;
  vertices.reserve(quads.size() * 6);
  for (const GlyphQuad& q : quads) {
    // Layout y runs down the page, which is +z here.
    const auto corner = [&](float x, float y, float u, float v) {
      return Vertex3D{{left + x, 0.0f, top + y}, up, {u, v}};
    };
    const Vertex3D a = corner(q.x0, q.y0, q.u0, q.v0), b = corner(q.x1, q.y0, q.u1, q.v0),
                   c = corner(q.x1, q.y1, q.u1, q.v1), d = corner(q.x0, q.y1, q.u0, q.v1);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
  }
  mesh = std::make_shared<Mesh>(std::move(vertices));
  material->set("atlas", AtlasTexture::of(_font->atlas()));
}

}  // namespace eng
