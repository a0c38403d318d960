/*
 * Draws the batches in list order, each under its own clip, through its own material or else the
 * one shared here.
 */
#include "ui/ui_renderer.h"

#include "text_render/atlas_texture.h"

namespace eng {

UiRenderer::UiRenderer() : _material(Program::load("shaders/ui.glsl")) {
  _material.blend = Material::Blend::alpha;
  _material.depth_test = false;
  _material.depth_write = false;
  _material.cull = Material::Cull::none;
}

void UiRenderer::draw(const DrawList& list, Canvas2D& canvas) {
  for (const DrawBatch& batch : list.batches()) {
    if (batch.vertices.empty()) continue;
    canvas.set_clip(batch.clip);
    if (batch.material) {
      if (batch.atlas) batch.material->set("atlas", AtlasTexture::of(*batch.atlas));
      canvas.draw(*batch.material, batch.vertices);
      continue;
    }
    if (batch.atlas) _material.set("atlas", AtlasTexture::of(*batch.atlas));
    // Set even when empty, or the shared material would keep the previous batch's image.
    _material.set("image", batch.image);  // none: the program's white default
    canvas.draw(_material, batch.vertices);
  }
  // Later drawing on this canvas must not inherit the last batch's clip.
  canvas.set_clip(std::nullopt);
}

} // namespace eng
