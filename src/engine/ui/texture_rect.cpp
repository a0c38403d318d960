/*
 * Fills the widget's rectangle with the picture, cropping by texture coordinates rather than
 * geometry, so the quad stays the widget's size.
 */
#include "ui/texture_rect.h"

#include "ui/painter.h"

namespace eng {

TextureRect::TextureRect(TextureRef texture) : _texture(std::move(texture)) {
  set_pointer_filter(PointerFilter::ignore);
}

glm::vec4 TextureRect::cover_uv(glm::vec2 box, glm::vec2 picture) {
  // Zero sizes would divide by zero below; they get the whole picture.
  if (box.x <= 0 || box.y <= 0 || picture.x <= 0 || picture.y <= 0) return {0, 0, 1, 1};
  const float box_aspect = box.x / box.y, pic_aspect = picture.x / picture.y;
  if (pic_aspect > box_aspect) {  // wider picture: cut the sides
    // A 200x100 picture in a 100x100 box keeps 1 / 2 of its width: u runs from 0.25 to 0.75.
    const float keep = box_aspect / pic_aspect;
    return {(1 - keep) / 2, 0, (1 + keep) / 2, 1};
  }
  const float keep = pic_aspect / box_aspect;
  return {0, (1 - keep) / 2, 1, (1 + keep) / 2};
}

void TextureRect::draw(Painter& painter) {
  if (!_texture) return;
  const glm::vec4 uv =
      cover_uv(size(), {static_cast<float>(_texture->width()), static_cast<float>(_texture->height())});
  if (_material) _material->set("tex", _texture);
  painter.image({0, 0, size().x, size().y}, uv, _texture, glm::vec4(1.0f), _material);
}

}  // namespace eng
