#include "ui/ui_renderer.h"

#include "text/glyph_atlas.h"

namespace eng {

UiRenderer::UiRenderer() : _material(Program::load("shaders/ui.glsl")) {
  _material.blend = Material::Blend::alpha;
  _material.depth_test = false;
  _material.depth_write = false;
  _material.cull = Material::Cull::none;
}

TextureRef UiRenderer::atlas_texture(const GlyphAtlas& atlas) {
  AtlasCopy& copy = _atlases[&atlas];
  const Image& image = atlas.image();
  if (!copy.texture || copy.generation != atlas.generation()) {
    if (copy.texture && copy.texture->width() == image.width() && copy.texture->height() == image.height())
      copy.texture->update(image);
    else
      copy.texture = GlTexture::from_image(image, {.mipmaps = false, .linear = true});
    copy.generation = atlas.generation();
  }
  return copy.texture;
}

void UiRenderer::draw(const DrawList& list, Canvas2D& canvas) {
  for (const DrawBatch& batch : list.batches()) {
    if (batch.vertices.empty()) continue;
    canvas.set_clip(batch.clip);
    if (batch.material) {
      if (batch.atlas) batch.material->set("atlas", atlas_texture(*batch.atlas));
      canvas.draw(*batch.material, batch.vertices);
      continue;
    }
    if (batch.atlas) _material.set("atlas", atlas_texture(*batch.atlas));
    _material.set("image", batch.image);  // none: the program's white default
    canvas.draw(_material, batch.vertices);
  }
  canvas.set_clip(std::nullopt);
}

} // namespace eng
