#pragma once
// TextureRect: a picture scaled to cover the widget while keeping its
// proportions (what overflows is cut off), ignoring the picture's own size.
// It may draw through a custom program (a Material); that program reads
// the picture from its sampler parameter `tex`, its coordinates as vq_uv
// and may use vq_colour for opacity. Ignores the pointer by default.
// Give each picture its own Material: the picture is set on it when drawn.
//
// Not for stretching or tiling pictures.

#include "ui/control.h"

namespace eng {

class TextureRect : public Control {
 public:
  explicit TextureRect(TextureRef texture = {});

  void set_texture(TextureRef texture) {
    _texture = std::move(texture);
    queue_redraw();
  }
  const TextureRef& texture() const { return _texture; }
  // Its parameters may be changed at any time (tweens do).
  // Changing the material's parameters needs no redraw: they are read when drawn.
  void set_material(std::shared_ptr<MaterialParams> material) {
    _material = std::move(material);
    queue_redraw();
  }
  const std::shared_ptr<MaterialParams>& material() const { return _material; }

  // Texture coordinates (u0, v0, u1, v1) that cover a box of the given
  // size with a picture of the given size, centred.
  static glm::vec4 cover_uv(glm::vec2 box, glm::vec2 picture);

 protected:
  void draw(Painter& painter) override;

 private:
  TextureRef _texture;
  std::shared_ptr<MaterialParams> _material;
};

}  // namespace eng
