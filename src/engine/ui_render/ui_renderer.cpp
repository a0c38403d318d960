#include "ui_render/ui_renderer.h"

#include "text_render/atlas_texture.h"

#include <cassert>

namespace eng {

namespace {

// The rectangle the vertices span.
Rect2D bounds_of(std::span<const Vertex2D> vertices) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const Vertex2D& v : vertices) {
    lo = glm::min(lo, v.pos);
    hi = glm::max(hi, v.pos);
  }
  return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

}  // namespace

UiRenderer::UiRenderer() : _material(Program::load("shaders/ui.glsl")) {
  _material.blend = Material::Blend::alpha;
  _material.depth_test = false;
  _material.depth_write = false;
  _material.cull = Material::Cull::none;
}

std::span<const Vertex2D> UiRenderer::within(std::span<const Vertex2D> triangles, const Rect2D& area) {
  _within.clear();
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vertex2D* t = &triangles[i];
    const glm::vec2 lo = glm::min(glm::min(t[0].pos, t[1].pos), t[2].pos);
    const glm::vec2 hi = glm::max(glm::max(t[0].pos, t[1].pos), t[2].pos);
    if (hi.x < area.x || hi.y < area.y || lo.x > area.x + area.w || lo.y > area.y + area.h) continue;
    _within.insert(_within.end(), t, t + 3);
  }
  return _within;
}

void UiRenderer::draw(const DrawList& list, Canvas2D& canvas) {
  // When only part of the screen is drawn again, the triangles wholly
  // outside it are left out rather than handed to the GPU to be scissored.
  const Rect2D visible = canvas.visible();
  const bool whole =
      visible.x <= 0 && visible.y <= 0 && visible.w >= canvas.size().x && visible.h >= canvas.size().y;
  for (const DrawBatch& batch : list.batches()) {
    const std::span<const Vertex2D> vertices =
        whole ? std::span<const Vertex2D>(batch.vertices) : within(batch.vertices, visible);
    if (vertices.empty()) continue;
    canvas.set_clip(batch.clip);
    if (batch.frost > 0) {
      canvas.draw_frosted(vertices, batch.frost, bounds_of(batch.vertices));
      continue;
    }
    if (batch.material) {
      auto* custom = dynamic_cast<Material*>(batch.material.get());
      assert(custom && "UiRenderer: a custom material is drawn through a render Material");
      if (!custom) continue;
      if (batch.atlas) custom->set("atlas", AtlasTexture::of(*batch.atlas));
      canvas.draw(*custom, vertices);
      continue;
    }
    if (batch.atlas) _material.set("atlas", AtlasTexture::of(*batch.atlas));
    _material.set("image", batch.image);  // none: the program's white default
    canvas.draw(_material, vertices);
  }
  canvas.set_clip(std::nullopt);
}

}  // namespace eng
