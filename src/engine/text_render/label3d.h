#pragma once
// Label3D: flat text in the 3D scene (the numbers on the board's tiles),
// drawn through the same text path as the interface's labels: shaped by
// TextLayout, made into glyph quads from the shared distance-field atlas,
// sampled from that atlas's one GPU copy (AtlasTexture) by
// shaders/label.glsl, unlit, with an optional outline under the letters
// drawn in the same pass.
//
// The text lies in the node's x–z plane facing up (+y): it reads along +x
// with the top of its letters toward −z, so a label on a tile top reads
// upright to the board's camera, which looks down from +z. Sizes are in
// world units: size is the em, the outline its whole stroke width, half of
// it under the letters as in the interface. The text block is centred on
// the node's origin along z; along x its left edge, centre or right edge
// sits at the origin as aligned.
//
// The glyph mesh is made again only when the text, font, size or alignment
// changes; colours and the outline are parameters of the material, so
// changing or tweening them remakes nothing. A label with no font, no text
// or only spaces has no mesh and draws nothing. It casts no shadow and
// writes no depth.
//
// Usage:
//     auto* number = tile->emplace_child<Label3D>(fonts.font(800), "15");
//     number->set_size(0.25f);
//     number->set_outline(0.055f, {0, 0, 0, 0.7f});
//
// Needs a current GL context (its program and the atlas's texture). Lives
// in text_render/, the glue between text and render (see atlas_texture.h).
// Not for text that turns toward the camera, nor for the 2D interface
// (ui/label.h).

#include "render/mesh_instance.h"
#include "text/text_layout.h"

#include <string>

namespace eng {

class Label3D : public MeshInstance {
 public:
  explicit Label3D(FontRef font = nullptr, std::string text = {});

  // What the mesh is made of; each setter remakes it only on a change.
  const std::string& text() const { return _text; }
  void set_text(std::string text);
  const FontRef& font() const { return _font; }
  void set_font(FontRef font);
  float size() const { return _size; }
  void set_size(float world_units);
  HAlign align() const { return _align; }
  void set_align(HAlign align);

  // Material parameters, without remaking the mesh.
  void set_colour(glm::vec4 colour);
  // A width of 0 (the default) draws no outline.
  void set_outline(float world_units, glm::vec4 colour);
  float outline() const { return _outline; }

 private:
  void rebuild();
  void set_outline_edge();

  std::string _text;
  FontRef _font;
  float _size = 1.0f;
  HAlign _align = HAlign::left;
  float _outline = 0.0f;
};

}  // namespace eng
