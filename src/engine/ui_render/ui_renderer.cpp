#include "ui_render/ui_renderer.h"

#include "text_render/atlas_texture.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {

// The side of the square tiles the kept picture is laid in, in pixels:
// small enough to skip most of the empty screen between widgets, large
// enough to need few quads.
constexpr int TILE = 32;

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

UiRenderer::UiRenderer()
    : _material(Program::load("shaders/ui.glsl")), _lay(Program::load("shaders/canvas.glsl")) {
  _material.blend = Material::Blend::alpha;
  _material.depth_test = false;
  _material.depth_write = false;
  _material.cull = Material::Cull::none;
  _lay.blend = Material::Blend::premultiplied;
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

void UiRenderer::cover(const DrawList& list, glm::vec2 units, glm::ivec2 pixels) {
  const glm::ivec2 tiles = (pixels + TILE - 1) / TILE;
  std::vector<bool> covered(static_cast<std::size_t>(tiles.x * tiles.y), false);
  const glm::vec2 scale = glm::vec2(pixels) / units;  // pixels a unit, from the top left
  for (const DrawBatch& batch : list.batches())
    for (std::size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
      const Vertex2D* t = &batch.vertices[i];
      glm::vec2 lo = glm::min(glm::min(t[0].pos, t[1].pos), t[2].pos);
      glm::vec2 hi = glm::max(glm::max(t[0].pos, t[1].pos), t[2].pos);
      if (batch.clip) {
        lo = glm::max(lo, glm::vec2(batch.clip->x, batch.clip->y));
        hi = glm::min(hi, glm::vec2(batch.clip->x + batch.clip->w, batch.clip->y + batch.clip->h));
      }
      if (hi.x < lo.x || hi.y < lo.y) continue;
      // A pixel to spare for the fringes.
      const glm::ivec2 a =
          glm::clamp(glm::ivec2(glm::floor(lo * scale)) - 1, glm::ivec2(0), pixels - 1) / TILE;
      const glm::ivec2 b =
          glm::clamp(glm::ivec2(glm::ceil(hi * scale)) + 1, glm::ivec2(0), pixels - 1) / TILE;
      for (int y = a.y; y <= b.y; ++y)
        for (int x = a.x; x <= b.x; ++x) covered[static_cast<std::size_t>(y * tiles.x + x)] = true;
    }
  // A quad for each run of covered tiles along a row; texture coordinates
  // count rows from the bottom, as the picture's are.
  _cover.clear();
  const glm::vec2 unit = units / glm::vec2(pixels);
  for (int y = 0; y < tiles.y; ++y)
    for (int x = 0; x < tiles.x;) {
      if (!covered[static_cast<std::size_t>(y * tiles.x + x)]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < tiles.x && covered[static_cast<std::size_t>(y * tiles.x + x)]) ++x;
      const glm::vec2 lo = glm::vec2(from * TILE, y * TILE),
                      hi = glm::min(glm::vec2(x * TILE, (y + 1) * TILE), glm::vec2(pixels));
      const glm::vec2 uv_lo(lo.x / pixels.x, 1.0f - lo.y / pixels.y),
          uv_hi(hi.x / pixels.x, 1.0f - hi.y / pixels.y);
      const Vertex2D p{lo * unit, uv_lo}, q{glm::vec2(hi.x, lo.y) * unit, {uv_hi.x, uv_lo.y}},
          r{hi * unit, uv_hi}, s{glm::vec2(lo.x, hi.y) * unit, {uv_lo.x, uv_hi.y}};
      _cover.insert(_cover.end(), {p, q, r, p, r, s});
    }
}

UiRenderer::Revisions UiRenderer::revisions(const DrawList& list) {
  Revisions all;
  const auto add = [&](const void* what, std::uint64_t revision) {
    if (std::none_of(all.begin(), all.end(), [&](const auto& r) { return r.first == what; }))
      all.emplace_back(what, revision);
  };
  for (const DrawBatch& batch : list.batches()) {
    if (batch.image) add(batch.image.get(), batch.image->revision());
    if (batch.material) add(batch.material.get(), batch.material->revision());
  }
  return all;
}

void UiRenderer::draw_kept(const DrawList& list, Canvas2D& canvas, std::optional<Rect2D> changed) {
  for (const DrawBatch& batch : list.batches())
    if (batch.frost > 0) {
      _kept.reset();
      draw(list, canvas);
      return;
    }
  const glm::ivec2 pixels = canvas.pixels();
  const glm::vec2 units = canvas.size();
  bool whole = !_kept || _kept->width() != pixels.x || _kept->height() != pixels.y;
  // What the picture was drawn with and has changed since, without the
  // recording changing (a picture that arrived after its stand-in, a
  // material's parameter), may show anywhere. What the list holds anew
  // lies in the changed area.
  Revisions now = revisions(list);
  for (const auto& [what, revision] : now)
    for (const auto& [was, then] : _drawn_with) whole = whole || (was == what && then != revision);
  if (whole || changed) {
    canvas.begin_target(_kept, pixels, GlTexture::Format::rgba8, units, whole ? std::nullopt : changed);
    draw(list, canvas);
    canvas.end_target();
    cover(list, units, pixels);
    _drawn_with = std::move(now);
    _lay.set("tex", _kept->texture());
  }
  canvas.draw(_lay, _cover);
}

}  // namespace eng
