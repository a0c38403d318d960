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
  _frost = 0;
}

std::size_t DrawList::vertex_count() const {
  std::size_t sum = 0;
  for (const auto& b : batches()) sum += b.vertices.size();
  return sum;
}

void DrawList::push_transform(const glm::mat3& local) {
  _transforms.push_back(_transforms.back() * local);
}

void DrawList::pop_transform() {
  assert(_transforms.size() > 1 && "DrawList: pop_transform without push");
  _transforms.pop_back();
}

void DrawList::push_modulate(glm::vec4 factor) {
  _modulates.push_back(_modulates.back() * factor);
}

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
    const float x1 = std::min(clip.x + clip.w, outer->x + outer->w),
                y1 = std::min(clip.y + clip.h, outer->y + outer->h);
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  _clips.push_back(clip);
}

void DrawList::pop_clip() {
  assert(_clips.size() > 1 && "DrawList: pop_clip without push");
  _clips.pop_back();
}

void DrawList::push_frost(float reach) {
  assert(_frost == 0 && "DrawList: frosted batches do not nest");
  _frost = reach;
}

void DrawList::pop_frost() {
  _frost = 0;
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
                               const std::shared_ptr<MaterialParams>& material) {
  if (_used > 0) {
    DrawBatch& last = _batches[_used - 1];
    const bool fits = same_clip(last.clip, _clips.back()) && last.material == material &&
                      last.frost == _frost && (!atlas || !last.atlas || last.atlas == atlas) &&
                      (!image || !last.image || last.image == image);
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
  next.material_revision = material ? material->revision() : 0;
  next.frost = _frost;
  return next;
}

void DrawList::triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const GlyphAtlas* atlas,
                        const TextureRef& image, const std::shared_ptr<MaterialParams>& material) {
  if (modulate().a <= 0.0f) return;
  if (const auto& clip = _clips.back(); clip && (clip->w <= 0 || clip->h <= 0)) return;
  auto& vertices = batch_for(atlas, image, material).vertices;
  vertices.push_back(place(a));
  vertices.push_back(place(b));
  vertices.push_back(place(c));
}

std::optional<Rect2D> united(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
  if (!a || !b) return a ? a : b;
  const float x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
  const float x1 = std::max(a->x + a->w, b->x + b->w), y1 = std::max(a->y + a->h, b->y + b->h);
  return Rect2D{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// A recording's triangles as one sequence in drawing order, each with the
// batch it is drawn in.
class Triangles {
 public:
  explicit Triangles(const DrawList& list) : _batches(list.batches()), _pixel(list.pixel()) {
    _starts.reserve(_batches.size() + 1);
    std::size_t count = 0;
    for (const DrawBatch& b : _batches) {
      _starts.push_back(count);
      count += b.vertices.size() / 3;
    }
    _starts.push_back(count);
  }

  std::size_t size() const { return _starts.back(); }
  const DrawBatch& batch(std::size_t i) const { return _batches[batch_of(i)]; }
  const Vertex2D* vertices(std::size_t i) const {
    const std::size_t b = batch_of(i);
    return &_batches[b].vertices[3 * (i - _starts[b])];
  }
  // Where triangle i can show: its bounding box cut to its clip. The clip
  // is widened by a screen pixel, as the scissor rounds it out to whole ones.
  std::optional<Rect2D> bounds(std::size_t i) const {
    const Vertex2D* v = vertices(i);
    glm::vec2 lo = glm::min(glm::min(v[0].pos, v[1].pos), v[2].pos);
    glm::vec2 hi = glm::max(glm::max(v[0].pos, v[1].pos), v[2].pos);
    if (const auto& clip = batch(i).clip) {
      lo = glm::max(lo, glm::vec2(clip->x, clip->y) - _pixel);
      hi = glm::min(hi, glm::vec2(clip->x + clip->w, clip->y + clip->h) + _pixel);
    }
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return Rect2D{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

 private:
  // Empty batches start where the next one does; the last batch starting at
  // or before i holds it.
  std::size_t batch_of(std::size_t i) const {
    const auto after = std::upper_bound(_starts.begin(), _starts.end(), i);
    return static_cast<std::size_t>(after - _starts.begin()) - 1;
  }

  std::span<const DrawBatch> _batches;
  float _pixel;
  std::vector<std::size_t> _starts;  // the first triangle of each batch, then the count
};

bool same_state(const DrawBatch& a, const DrawBatch& b) {
  return same_clip(a.clip, b.clip) && a.atlas == b.atlas && a.image == b.image && a.material == b.material &&
         a.material_revision == b.material_revision && a.frost == b.frost;
}

bool meet(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A change between two recordings: where it shows, and from which triangle
// of the later recording's drawing order on.
struct Change {
  std::size_t from;
  Rect2D where;
};

// Where the changes show, grown by every frosted batch of the later
// recording whose ground they change: a change behind the batch (or of its
// own triangles) under its bounds. A change in front of it leaves its blur
// as it was, which the renderer keeps (see Canvas2D::draw_frosted).
std::optional<Rect2D> with_frost_reached(const Triangles& list, std::vector<Change> changes) {
  struct Frosted {
    std::size_t first, end;
    Rect2D bounds;
    bool reached = false;
  };
  std::vector<Frosted> frosted;
  const DrawBatch* batch = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.batch(i).frost <= 0) continue;
    const std::optional<Rect2D> b = list.bounds(i);
    if (&list.batch(i) != batch) {
      batch = &list.batch(i);
      frosted.push_back({i, i + 1, b.value_or(Rect2D{})});
    }
    frosted.back().end = i + 1;
    if (b) frosted.back().bounds = *united(frosted.back().bounds, b);
  }
  for (bool grew = true; grew;) {
    grew = false;
    for (Frosted& f : frosted) {
      if (f.reached) continue;
      for (const Change& c : changes)
        if (c.from < f.end && meet(c.where, f.bounds)) {
          f.reached = grew = true;
          break;
        }
      if (f.reached) changes.push_back({f.first, f.bounds});
    }
  }
  std::optional<Rect2D> area;
  for (const Change& c : changes) area = united(area, c.where);
  return area;
}

bool same_vertex(const Vertex2D& a, const Vertex2D& b) {
  return a.pos == b.pos && a.uv == b.uv && a.colour == b.colour && a.extra == b.extra;
}

bool same_triangle(const Triangles& a, std::size_t i, const Triangles& b, std::size_t j) {
  if (!same_state(a.batch(i), b.batch(j))) return false;
  const Vertex2D *va = a.vertices(i), *vb = b.vertices(j);
  return same_vertex(va[0], vb[0]) && same_vertex(va[1], vb[1]) && same_vertex(va[2], vb[2]);
}

}  // namespace

std::optional<Rect2D> changed_area(const DrawList& before, const DrawList& after) {
  const Triangles a(before), b(after);
  // What both begin and end with is drawn alike; a change lies between.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && same_triangle(a, head, b, head)) ++head;
  std::size_t tail = 0;
  while (head + tail < a.size() && head + tail < b.size() &&
         same_triangle(a, a.size() - 1 - tail, b, b.size() - 1 - tail))
    ++tail;
  const std::size_t a_end = a.size() - tail, b_end = b.size() - tail;
  std::vector<Change> changes;
  const auto change = [&](std::size_t from, const std::optional<Rect2D>& where) {
    if (where) changes.push_back({from, *where});
  };
  if (a_end - head == b_end - head) {
    // As many triangles between: pair them up (a changed text of as many
    // glyphs, a colour), so that changes far apart do not join what lies
    // between them in the drawing order.
    for (std::size_t i = head; i < a_end; ++i)
      if (!same_triangle(a, i, b, i)) {
        change(i, a.bounds(i));
        change(i, b.bounds(i));
      }
    return with_frost_reached(b, std::move(changes));
  }
  for (std::size_t i = head; i < a_end; ++i) change(head, a.bounds(i));
  for (std::size_t i = head; i < b_end; ++i) change(i, b.bounds(i));
  return with_frost_reached(b, std::move(changes));
}

}  // namespace eng
