#include "ui/draw_list.h"

#include <algorithm>
#include <cassert>

namespace eng {

DrawList::DrawList(float pixel) : _pixel(pixel) {}

void DrawList::clear() {
  for (std::size_t i = 0; i < _used; ++i) {
    _batches[i].vertices.clear();
    _batches[i].image.reset();
    _batches[i].material.reset();
  }
  _used = 0;
  _transforms.assign(1, glm::mat3(1.0f));
  _modulates.assign(1, glm::vec4(1.0f));
  _clips.assign(1, std::nullopt);
}

std::size_t DrawList::vertex_count() const {
  std::size_t sum = 0;
  for (const auto& b : batches()) sum += b.vertices.size();
  return sum;
}

void DrawList::push_transform(const glm::mat3& local) { _transforms.push_back(_transforms.back() * local); }

void DrawList::pop_transform() {
  assert(_transforms.size() > 1 && "DrawList: pop_transform without push");
  _transforms.pop_back();
}

void DrawList::push_modulate(glm::vec4 factor) { _modulates.push_back(_modulates.back() * factor); }

void DrawList::pop_modulate() {
  assert(_modulates.size() > 1 && "DrawList: pop_modulate without push");
  _modulates.pop_back();
}

void DrawList::push_clip(Rect2D local) {
  // Widgets are only moved and scaled, so a rectangle stays a rectangle.
  const glm::vec3 a = transform() * glm::vec3(local.x, local.y, 1.0f);
  const glm::vec3 b = transform() * glm::vec3(local.x + local.w, local.y + local.h, 1.0f);
  Rect2D clip{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  if (const auto& outer = _clips.back()) {
    const float x0 = std::max(clip.x, outer->x), y0 = std::max(clip.y, outer->y);
    const float x1 = std::min(clip.x + clip.w, outer->x + outer->w), y1 = std::min(clip.y + clip.h, outer->y + outer->h);
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  _clips.push_back(clip);
}

void DrawList::pop_clip() {
  assert(_clips.size() > 1 && "DrawList: pop_clip without push");
  _clips.pop_back();
}

Vertex2D DrawList::place(const Vertex2D& v) const {
  Vertex2D out = v;
  const glm::vec3 p = transform() * glm::vec3(v.pos, 1.0f);
  out.pos = {p.x, p.y};
  out.colour = v.colour * modulate();
  return out;
}

static bool same_clip(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

DrawBatch& DrawList::batch_for(const GlyphAtlas* atlas, const TextureRef& image,
                               const std::shared_ptr<Material>& material) {
  if (_used > 0) {
    DrawBatch& last = _batches[_used - 1];
    const bool fits = same_clip(last.clip, _clips.back()) && last.material == material &&
                      (!atlas || !last.atlas || last.atlas == atlas) && (!image || !last.image || last.image == image);
    if (fits) {
      if (atlas) last.atlas = atlas;
      if (image) last.image = image;
      return last;
    }
  }
  if (_used == _batches.size()) _batches.emplace_back();
  DrawBatch& next = _batches[_used++];
  next.clip = _clips.back();
  next.atlas = atlas;
  next.image = image;
  next.material = material;
  return next;
}

void DrawList::triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const GlyphAtlas* atlas,
                        const TextureRef& image, const std::shared_ptr<Material>& material) {
  if (modulate().a <= 0.0f) return;
  if (const auto& clip = _clips.back(); clip && (clip->w <= 0 || clip->h <= 0)) return;
  auto& vertices = batch_for(atlas, image, material).vertices;
  vertices.push_back(place(a));
  vertices.push_back(place(b));
  vertices.push_back(place(c));
}

} // namespace eng
