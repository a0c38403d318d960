#include "render/renderer.h"

#include "render/billboards.h"
#include "render/camera3d.h"
#include "render/directional_light.h"
#include "render/gl_epoch.h"
#include "render/mesh_instance.h"
#include "render/readback.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "render/gl_api.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

constexpr int MAX_LIGHTS = 4;
constexpr int GLOW_LEVELS = 5;  // 0…4 are drawn
constexpr int GLOW_SLOTS = 4;   // the glow program sums at most four of them

struct BillboardVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 colour;
};

void set_mat4(const Program& p, const char* name, const glm::mat4& m) {
  const int loc = p.uniform(name);
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

void set_float(const Program& p, const char* name, float v) {
  const int loc = p.uniform(name);
  if (loc >= 0) glUniform1f(loc, v);
}

void set_vec2(const Program& p, const char* name, glm::vec2 v) {
  const int loc = p.uniform(name);
  if (loc >= 0) glUniform2f(loc, v.x, v.y);
}

void set_int(const Program& p, const char* name, int v) {
  const int loc = p.uniform(name);
  if (loc >= 0) glUniform1i(loc, v);
}

// Corner i (0…7) of a mesh's bounds, carried into the scene.
glm::vec3 corner(const Mesh& mesh, const glm::mat4& model, int i) {
  const glm::vec3 c(i & 1 ? mesh.max().x : mesh.min().x, i & 2 ? mesh.max().y : mesh.min().y,
                    i & 4 ? mesh.max().z : mesh.min().z);
  return glm::vec3(model * glm::vec4(c, 1.0f));
}

// What a mesh instance draws into the shadow map.
const Mesh& caster(const MeshInstance& node) {
  return node.shadow_mesh ? *node.shadow_mesh : *node.mesh;
}

void grow_bounds(const Mesh& mesh, const glm::mat4& model, glm::vec3& lo, glm::vec3& hi) {
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p = corner(mesh, model, i);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

struct Renderer::Frame {
  struct Item {
    const MeshInstance* node;
    glm::mat4 model;
    float depth;
  };
  std::vector<Item> opaque, transparent;
  std::vector<const DirectionalLight*> lights;
  std::vector<const Billboards*> billboards;
  glm::mat4 view{1.0f}, view_proj{1.0f};
  glm::vec3 eye{0.0f};
  // x, y, width, height in pixels from the bottom left: where the scene
  // draws, and where its opaque meshes do (whose edges want smoothing).
  glm::ivec4 rect{0};
  glm::ivec4 solid{0};
  int shadow_light = -1;
  glm::mat4 shadow_matrix{1.0f};
  float shadow_texel = 0.0f;
  float shadow_blur = 1.0f;
  float shadow_normal_bias = 0.0f;  // world units
};

namespace {

// Whether multisampled half-float targets may have exactly two samples. A
// browser is not asked (WebGL2 has no count query) and not assumed to
// multisample: the smoothing pass serves there.
bool offers_two_samples() {
  if (webgl()) return false;
  GLint count = 0;
  glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA16F, GL_NUM_SAMPLE_COUNTS, 1, &count);
  if (count <= 0) return false;
  std::vector<GLint> samples(static_cast<std::size_t>(count));
  glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA16F, GL_SAMPLES, count, samples.data());
  return std::find(samples.begin(), samples.end(), 2) != samples.end();
}

}  // namespace

Renderer::Renderer() {
  GlEpoch::made();
  _epoch = GlEpoch::current();
  _two_samples = offers_two_samples();
  _canvas = std::make_unique<Canvas2D>();
  _shadow_program = Program::load("shaders/shadow_depth.glsl");
  _extract = Program::load("shaders/bloom_extract.glsl");
  _downsample = Program::load("shaders/downsample.glsl");
  _blur = Program::load("shaders/bloom_blur.glsl");
  _glow_sum = Program::load("shaders/glow_sum.glsl");
  // Lit programs always sample a shadow map, so one exists even with no
  // shadow: a sampler left on a unit another sampler type uses is an error.
  _shadow = Framebuffer::depth(1);
  glGenVertexArrays(1, &_empty_vao);
  glGenVertexArrays(1, &_billboard_vao);
  glGenBuffers(1, &_billboard_vbo);
  glBindVertexArray(_billboard_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _billboard_vbo);
  constexpr GLsizei stride = sizeof(BillboardVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BillboardVertex, colour)));
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  if (!GlEpoch::alive(_epoch)) return;
  glDeleteVertexArrays(1, &_empty_vao);
  glDeleteVertexArrays(1, &_billboard_vao);
  glDeleteBuffers(1, &_billboard_vbo);
}

void Renderer::collect(Node& node, bool visible, Frame& frame) const {
  if (auto* n3 = dynamic_cast<Node3D*>(&node)) {
    visible = visible && n3->visible();
    if (!visible) return;  // nothing below a hidden node is drawn or lights
    if (const auto* mi = dynamic_cast<const MeshInstance*>(n3); mi && mi->mesh && mi->material) {
      auto& list = mi->material->blend == Material::Blend::opaque ? frame.opaque : frame.transparent;
      list.push_back({mi, mi->global_transform(), 0.0f});
    } else if (const auto* light = dynamic_cast<const DirectionalLight*>(n3)) {
      if (frame.lights.size() < MAX_LIGHTS) frame.lights.push_back(light);
    } else if (const auto* bb = dynamic_cast<const Billboards*>(n3);
               bb && bb->material && !bb->quads.empty()) {
      frame.billboards.push_back(bb);
    }
  }
  for (std::size_t i = 0; i < node.child_count(); ++i) collect(*node.child(i), visible, frame);
}

void Renderer::ensure_targets(glm::ivec2 pixels) {
  const bool msaa = _env.msaa && (_two_samples || !_env.smoothing_pass);
  _smooth_on = _env.msaa && !msaa;
  if (pixels == _pixels && _msaa_on == msaa && _scene) return;
  _pixels = pixels;
  _msaa_on = msaa;
  // The old targets go first, so that a resize (a phone turned) never holds
  // both sizes at once. Glow levels are made when first used: the finer
  // ones, often off, are the largest.
  _msaa.reset();
  _scene.reset();
  for (int level = 0; level < GLOW_LEVELS; ++level) {
    _levels[level].reset();
    _scratch[level].reset();
  }
  if (_msaa_on) _msaa = Framebuffer::multisampled(pixels.x, pixels.y, 2);
  _scene = Framebuffer::colour(pixels.x, pixels.y, GlTexture::Format::rgba16f, !_msaa_on);
}

void Renderer::measure(Frame& frame, glm::ivec2 pixels) const {
  // Normalised device coordinates covered: by everything, and by the opaque meshes.
  glm::vec2 lo(1e30f), hi(-1e30f), solid_lo(1e30f), solid_hi(-1e30f);
  bool behind = false;
  const auto cover = [&](const glm::vec3& p, bool solid) {
    const glm::vec4 clip = frame.view_proj * glm::vec4(p, 1.0f);
    if (clip.w <= 1e-4f) {
      behind = true;  // crosses the camera's plane: take the whole screen
      return;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
    if (!solid) return;
    solid_lo = glm::min(solid_lo, ndc);
    solid_hi = glm::max(solid_hi, ndc);
  };
  for (auto* list : {&frame.opaque, &frame.transparent})
    for (auto& item : *list) {
      const Mesh& mesh = *item.node->mesh;
      float centre = 0.0f, farthest = -1e30f;
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 p = corner(mesh, item.model, i);
        const float depth = -(frame.view * glm::vec4(p, 1.0f)).z;
        centre += depth / 8.0f;
        farthest = std::max(farthest, depth);
        cover(p, list == &frame.opaque);
      }
      item.depth = list == &frame.opaque ? farthest : centre;
    }
  for (const Billboards* bb : frame.billboards)
    for (const Billboard& q : bb->quads)
      for (int i = 0; i < 8; ++i)
        cover(
            q.position + glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f) * q.size,
            false);
  if (behind) {
    frame.rect = frame.solid = {0, 0, pixels.x, pixels.y};
    return;
  }
  // The pixels between two corners, with a margin of a few that keeps the
  // glow's and the smoothing's first taps inside what was cleared this
  // frame; nothing when nothing covers any point.
  const auto to_pixels = [&](glm::vec2 from, glm::vec2 to) {
    if (from.x > to.x) return glm::ivec4(0);
    // Far off screen is as good as just off it; kept near, the pixel
    // numbers stay within what an int holds.
    from = glm::clamp(from, glm::vec2(-2.0f), glm::vec2(2.0f));
    to = glm::clamp(to, glm::vec2(-2.0f), glm::vec2(2.0f));
    constexpr int MARGIN = 8;
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor((from * 0.5f + 0.5f) * glm::vec2(pixels))) - MARGIN,
                                    glm::ivec2(0), pixels);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil((to * 0.5f + 0.5f) * glm::vec2(pixels))) + MARGIN,
                                    glm::ivec2(0), pixels);
    return glm::ivec4(a.x, a.y, b.x - a.x, b.y - a.y);
  };
  frame.rect = to_pixels(lo, hi);
  frame.solid = to_pixels(solid_lo, solid_hi);
}

namespace {

// The pixels (x, y, width, height from the bottom left) that an area of the
// viewport (units, from the top left) touches, with a pixel to spare for
// rounding, within the screen.
glm::ivec4 pixels_of(const Rect2D& area, glm::vec2 units, glm::ivec2 pixels) {
  const glm::vec2 scale = glm::vec2(pixels) / glm::max(units, glm::vec2(1e-6f));
  const glm::ivec2 lo =
      glm::clamp(glm::ivec2(glm::floor(glm::vec2(area.x, area.y) * scale)) - 1, glm::ivec2(0), pixels);
  const glm::ivec2 hi = glm::clamp(
      glm::ivec2(glm::ceil(glm::vec2(area.x + area.w, area.y + area.h) * scale)) + 1, glm::ivec2(0), pixels);
  return {lo.x, pixels.y - hi.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

// The smallest rectangle holding both; an empty one holds nothing.
glm::ivec4 bounds(const glm::ivec4& a, const glm::ivec4& b) {
  if (a.z <= 0 || a.w <= 0) return b;
  if (b.z <= 0 || b.w <= 0) return a;
  const glm::ivec2 lo = glm::min(glm::ivec2(a.x, a.y), glm::ivec2(b.x, b.y));
  const glm::ivec2 hi = glm::max(glm::ivec2(a.x + a.z, a.y + a.w), glm::ivec2(b.x + b.z, b.y + b.w));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::ivec4 overlap(const glm::ivec4& a, const glm::ivec4& b) {
  const glm::ivec2 lo = glm::max(glm::ivec2(a.x, a.y), glm::ivec2(b.x, b.y));
  const glm::ivec2 hi = glm::min(glm::ivec2(a.x + a.z, a.y + a.w), glm::ivec2(b.x + b.z, b.y + b.w));
  return {lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

}  // namespace

void Renderer::mark(Pass pass) {
  if (!time_passes) return;
  glFinish();
  const std::clock_t now = std::clock();
  if (pass != Pass::count)
    _stats.pass_ms[static_cast<std::size_t>(pass)] +=
        1000.0 * static_cast<double>(now - _mark) / CLOCKS_PER_SEC;
  _mark = now;
}

void Renderer::recompose(Node& root, const Camera3D* camera, glm::ivec2 pixels, glm::vec2 units,
                         std::optional<Rect2D> area) {
  pixels = glm::max(pixels, glm::ivec2(1));
  if (!_last_valid || pixels != _pixels_drawn || units != _units || !GlEpoch::alive(_epoch)) {
    draw(root, camera, pixels, units);
    return;
  }
  _stats = {};
  mark(Pass::count);
  _stats.recomposed = true;
  _stats.smoothed = _last_has_scene && _smooth_on;
  _stats.glow_drawn = _last_has_scene && _glow_first >= 0;
  const glm::ivec4 whole{0, 0, pixels.x, pixels.y};
  const SceneRects* scene_rect = _last_has_scene ? &_last_rects : nullptr;
  if (std::exchange(_kept, false)) {
    // The window still holds the last frame: only what changed is drawn.
    _stats.area = area ? pixels_of(*area, units, pixels) : whole;
    compose(pixels, scene_rect, _stats.area);
    _shown_valid = false;  // a copy taken earlier misses this
    return;
  }
  // The window's back buffer holds nothing certain after a swap, so the
  // renderer keeps a copy of a frame: it is laid into the window and what
  // changed since it was taken is drawn again over it. The drawing goes to
  // the window as a whole draw's does, so that it comes out the same to the
  // bit (software GL rounds differently into a target of its own). Right
  // after a draw there is no copy yet: all of the screen is drawn, then
  // copied. The copy is taken again only once what it misses grows large,
  // so a ticking clock costs one small area a frame.
  if (!_shown || _shown->width() != pixels.x || _shown->height() != pixels.y) {
    _shown = Framebuffer::colour(pixels.x, pixels.y, GlTexture::Format::rgba8, false);
    _shown_valid = false;
  }
  _stats.area = _shown_valid && area ? bounds(pixels_of(*area, units, pixels), _missed) : whole;
  _stats.copy_laid = _stats.area != whole;
  if (_stats.copy_laid) _shown->copy_to_window(whole);
  compose(pixels, scene_rect, _stats.area);
  if (4 * _stats.area.z * _stats.area.w > pixels.x * pixels.y) {
    _shown->copy_from_window(whole);
    _missed = glm::ivec4(0);
  } else {
    _missed = _stats.area;
  }
  _shown_valid = true;
}

void Renderer::draw(Node& root, const Camera3D* camera, glm::ivec2 pixels, glm::vec2 units) {
  _stats = {};
  mark(Pass::count);
  pixels = glm::max(pixels, glm::ivec2(1));
  _pixels_drawn = pixels;
  _units = units;
  _last_valid = true;
  _last_has_scene = false;
  _shown_valid = false;
  _kept = false;
  _glow_first = -1;
  _stats.area = {0, 0, pixels.x, pixels.y};
  if (!camera) {
    compose(pixels, nullptr, _stats.area);
    return;
  }
  ensure_targets(pixels);
  Frame frame;
  collect(root, true, frame);
  frame.view = camera->view();
  frame.view_proj = camera->projection(static_cast<float>(pixels.x) / pixels.y) * frame.view;
  frame.eye = camera->eye();
  measure(frame, pixels);
  if (frame.rect.z <= 0 || frame.rect.w <= 0) {
    compose(pixels, nullptr, _stats.area);  // nothing of the scene is on screen
    return;
  }
  bool may_glow = false;
  for (const auto* list : {&frame.opaque, &frame.transparent})
    for (const auto& item : *list) may_glow = may_glow || item.node->material->glows;
  for (const Billboards* bb : frame.billboards) may_glow = may_glow || bb->material->glows;
  // Near to far, so the early depth test spares the shading of hidden
  // pixels; by the farthest corner, so that a floor under many pieces (the
  // tray) comes after them.
  std::sort(frame.opaque.begin(), frame.opaque.end(),
            [](const auto& a, const auto& b) { return a.depth < b.depth; });
  std::stable_sort(frame.transparent.begin(), frame.transparent.end(), [](const auto& a, const auto& b) {
    const int pa = a.node->material->priority, pb = b.node->material->priority;
    return pa != pb ? pa < pb : a.depth > b.depth;
  });
  for (std::size_t i = 0; i < frame.lights.size(); ++i)
    if (frame.lights[i]->shadow) {
      frame.shadow_light = static_cast<int>(i);
      break;
    }
  if (frame.shadow_light >= 0) draw_shadow(frame);
  mark(Pass::shadow);
  draw_scene(frame);
  if (_msaa_on) _msaa->blit_to(*_scene, frame.rect);
  mark(Pass::scene);
  if (_env.glow && may_glow && _extract && _downsample && _blur && _glow_sum) draw_glow(frame);
  mark(Pass::glow);
  _stats.glow_drawn = _glow_first >= 0;
  _stats.smoothed = _smooth_on;
  _last_has_scene = true;
  _last_rects = {frame.rect, frame.solid};
  compose(pixels, &_last_rects, _stats.area);
}

namespace {

// A light turned by less than this (radians) against what casts the shadow
// keeps its map: a board swaying as a whole does not redraw it every frame,
// and the shadows stay where they were by a fraction of a texel.
constexpr float SHADOW_TURN = 0.003f;

// The nearest Node3D holding every one of the nodes (one of them, or above
// them all), or none.
const Node3D* shared_frame(const std::vector<const Node3D*>& nodes) {
  std::vector<const Node3D*> chain;  // the first node and its Node3D ancestors, nearest first
  for (const Node* n = nodes.front(); n; n = n->parent())
    if (const auto* n3 = dynamic_cast<const Node3D*>(n)) chain.push_back(n3);
  for (const Node3D* node : nodes) {
    auto found = chain.end();
    for (const Node* n = node; n && found == chain.end(); n = n->parent())
      found = std::find(chain.begin(), chain.end(), n);
    chain.erase(chain.begin(), found);
  }
  return chain.empty() ? nullptr : chain.front();
}

// A node's transform in the frame of a node above it (none: the scene's),
// made of the local transforms between them: the same to the bit while
// none of those changes, however the frame itself moves.
glm::mat4 transform_in(const Node3D& node, const Node3D* frame) {
  if (&node == frame) return glm::mat4(1.0f);
  glm::mat4 m = node.local_transform();
  for (const Node* n = node.parent(); n && n != frame; n = n->parent())
    if (const auto* n3 = dynamic_cast<const Node3D*>(n)) m = n3->local_transform() * m;
  return m;
}

}  // namespace

void Renderer::draw_shadow(Frame& frame) {
  const DirectionalLight& light = *frame.lights[frame.shadow_light];
  if (frame.opaque.empty()) {
    frame.shadow_light = -1;
    return;
  }
  // The map is drawn in the frame that holds every opaque mesh (a board's
  // tilting group), so that what moves as a whole leaves it as it is.
  std::vector<const Node3D*> nodes;
  for (const auto& item : frame.opaque) nodes.push_back(item.node);
  const Node3D* held_by = shared_frame(nodes);
  const glm::mat4 to_scene = held_by ? held_by->global_transform() : glm::mat4(1.0f);
  ShadowKey key;
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& item : frame.opaque) {
    const glm::mat4 local = transform_in(*item.node, held_by);
    grow_bounds(*item.node->mesh, local, lo, hi);
    if (!item.node->casts_shadow) continue;
    key.casters.push_back(local);
    key.meshes.push_back(caster(*item.node).id());
  }
  key.size = std::max(1, light.shadow_map_size);
  key.dir = glm::normalize(glm::inverse(glm::mat3(to_scene)) * light.direction());
  key.sphere =
      glm::vec4((lo + hi) * 0.5f, std::clamp(glm::length(hi - lo) * 0.5f, 0.01f, light.shadow_distance));

  // The map is redrawn only where what it shows changed: all of it for
  // another light, map size, set of casters or covered area; where a
  // caster stood and stands now when only some moved.
  const bool same = _shadow_key.size == key.size && _shadow_key.meshes == key.meshes &&
                    _shadow_key.sphere == key.sphere && _shadow_key.casters.size() == key.casters.size() &&
                    glm::dot(_shadow_key.dir, key.dir) > std::cos(SHADOW_TURN) &&
                    _shadow->width() == key.size;
  const float radius = key.sphere.w;
  const int size = key.size;
  if (same) {
    key.dir = _shadow_key.dir;
    key.light_vp = _shadow_key.light_vp;
  } else {
    const glm::vec3 centre(key.sphere);
    const glm::vec3 up = std::abs(key.dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 light_view = glm::lookAt(centre - key.dir * (2.0f * radius), centre, up);
    key.light_vp = glm::ortho(-radius, radius, -radius, radius, 0.0f, 4.0f * radius) * light_view;
  }
  const glm::mat4 light_vp = key.light_vp * glm::inverse(to_scene);  // from the scene

  // From clip space to texture space, and the bias toward the light.
  const float depth_range = 4.0f * radius;
  glm::mat4 to_texture =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 0.5f - light.shadow_bias / depth_range));
  to_texture = glm::scale(to_texture, glm::vec3(0.5f));
  frame.shadow_matrix = to_texture * light_vp;
  frame.shadow_texel = 1.0f / size;
  frame.shadow_blur = light.shadow_blur;
  frame.shadow_normal_bias = light.shadow_normal_bias * 2.0f * radius / size;

  glm::ivec4 area{0, 0, size, size};  // texels from the bottom left
  if (same) {
    glm::vec2 from(1e30f), to(-1e30f);
    std::size_t c = 0;
    for (const auto& item : frame.opaque) {
      if (!item.node->casts_shadow) continue;
      const glm::mat4 &was = _shadow_key.casters[c], &is = key.casters[c];
      ++c;
      if (was == is) continue;
      for (const glm::mat4* m : {&was, &is})
        for (int i = 0; i < 8; ++i) {
          const glm::vec4 p = key.light_vp * glm::vec4(corner(caster(*item.node), *m, i), 1.0f);
          from = glm::min(from, glm::vec2(p));
          to = glm::max(to, glm::vec2(p));
        }
    }
    if (from.x > to.x) {
      _shadow_key = std::move(key);
      return;  // nothing moved
    }
    // A texel to spare each way for the rasteriser's rounding.
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor((from * 0.5f + 0.5f) * float(size))) - 1,
                                    glm::ivec2(0), glm::ivec2(size));
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil((to * 0.5f + 0.5f) * float(size))) + 1,
                                    glm::ivec2(0), glm::ivec2(size));
    area = {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  _shadow_key = std::move(key);
  _stats.shadow_redrawn = true;
  _stats.shadow_area = area;

  if (_shadow->width() != size) _shadow = Framebuffer::depth(size);
  _shadow->bind();
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.z, area.w);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (_shadow_program) {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // both sides: thin trays leak no light at their rims
    _shadow_program->use();
    set_mat4(*_shadow_program, "vq_view_proj", light_vp);
    for (const auto& item : frame.opaque) {
      if (!item.node->casts_shadow) continue;
      set_mat4(*_shadow_program, "vq_model", item.model);
      caster(*item.node).draw();
      ++_stats.draw_calls;
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::set_frame_uniforms(const Program& p, const Frame& frame, int shadow_unit) const {
  set_mat4(p, "vq_view_proj", frame.view_proj);
  const int cam = p.uniform("vq_camera_pos");
  if (cam >= 0) glUniform3fv(cam, 1, glm::value_ptr(frame.eye));
  const glm::vec3 ambient = _env.ambient_colour * _env.ambient_energy;
  const int amb = p.uniform("vq_ambient");
  if (amb >= 0) glUniform3fv(amb, 1, glm::value_ptr(ambient));
  glm::vec3 dirs[MAX_LIGHTS], colours[MAX_LIGHTS];
  for (std::size_t i = 0; i < frame.lights.size(); ++i) {
    dirs[i] = frame.lights[i]->direction();
    colours[i] = frame.lights[i]->colour * frame.lights[i]->energy;
  }
  const auto count = static_cast<GLsizei>(frame.lights.size());
  set_int(p, "vq_light_count", count);
  if (count > 0) {
    const int d = p.uniform("vq_light_dir[0]"), c = p.uniform("vq_light_colour[0]");
    if (d >= 0) glUniform3fv(d, count, glm::value_ptr(dirs[0]));
    if (c >= 0) glUniform3fv(c, count, glm::value_ptr(colours[0]));
  }
  set_int(p, "vq_shadow_light", frame.shadow_light);
  set_mat4(p, "vq_shadow_matrix", frame.shadow_matrix);
  set_vec2(p, "vq_shadow_spread", {frame.shadow_blur * 0.5f, frame.shadow_texel});
  set_float(p, "vq_shadow_normal_bias", frame.shadow_normal_bias);
  const int map = p.uniform("vq_shadow_map");
  if (map >= 0) {
    _shadow->texture()->bind(shadow_unit);
    glUniform1i(map, shadow_unit);
  }
}

void Renderer::draw_scene(const Frame& frame) {
  (_msaa_on ? *_msaa : *_scene).bind();
  // Only the part of the screen the scene covers is cleared, drawn, resolved
  // and composed; the rest of the target is never read.
  glEnable(GL_SCISSOR_TEST);
  glScissor(frame.rect.x, frame.rect.y, frame.rect.z, frame.rect.w);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from outside
  const Program* last = nullptr;
  for (const auto* list : {&frame.opaque, &frame.transparent})
    for (const auto& item : *list) {
      const Material& m = *item.node->material;
      const int unit = m.bind();
      if (unit < 0) continue;
      const Program& p = *m.program();
      if (&p != last) {
        set_frame_uniforms(p, frame, unit);
        last = &p;
      }
      set_mat4(p, "vq_model", item.model);
      const int nm = p.uniform("vq_normal_matrix");
      if (nm >= 0) {
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(nm, 1, GL_FALSE, glm::value_ptr(normal_matrix));
      }
      item.node->mesh->draw();
      ++_stats.draw_calls;
    }
  draw_billboards(frame);
  glFrontFace(GL_CCW);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::draw_billboards(const Frame& frame) {
  if (frame.billboards.empty()) return;
  // The camera's right and up axes in the scene: rows of the view's rotation.
  const glm::vec3 right(frame.view[0][0], frame.view[1][0], frame.view[2][0]);
  const glm::vec3 up(frame.view[0][1], frame.view[1][1], frame.view[2][1]);
  std::vector<BillboardVertex> vertices;
  glBindVertexArray(_billboard_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _billboard_vbo);
  for (const Billboards* bb : frame.billboards) {
    vertices.clear();
    for (const Billboard& q : bb->quads) {
      const glm::vec3 r = right * (q.size * 0.5f), u = up * (q.size * 0.5f);
      const BillboardVertex a{q.position - r - u, {0, 1}, q.colour}, b{q.position + r - u, {1, 1}, q.colour},
          c{q.position + r + u, {1, 0}, q.colour}, d{q.position - r + u, {0, 0}, q.colour};
      vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
    if (bb->material->bind() < 0) continue;
    glDisable(GL_CULL_FACE);
    set_mat4(*bb->material->program(), "vq_view_proj", frame.view_proj);
    glBindVertexArray(_billboard_vao);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++_stats.draw_calls;
  }
  glBindVertexArray(0);
}

void Renderer::fullscreen() const {
  glBindVertexArray(_empty_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void Renderer::draw_glow(const Frame& frame) {
  int first = -1, top = -1;
  for (int level = 0; level < GLOW_LEVELS; ++level)
    if (_env.glow_levels[level] > 0.0f) {
      if (first < 0) first = level;
      top = level;
    }
  _glow_first = first;
  _glow_top = top;
  if (first < 0) return;
  for (int level = first; level <= top; ++level) {
    if (_levels[level]) continue;
    const int w = std::max(1, _pixels.x >> (level + 1)), h = std::max(1, _pixels.y >> (level + 1));
    _levels[level] = Framebuffer::colour(w, h, GlTexture::Format::rgba16f, false);
    _scratch[level] = Framebuffer::colour(w, h, GlTexture::Format::rgba16f, false);
  }
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  const auto source = [](const Program& p, const Framebuffer& from, float taps) {
    from.texture()->bind(0);
    set_int(p, "vq_source", 0);
    set_vec2(p, "vq_texel", glm::vec2(taps / from.width(), taps / from.height()));
  };
  const auto blur = [&](int level) {
    const Framebuffer& target = *_levels[level];
    _blur->use();
    const float s = _env.glow_strength;
    _scratch[level]->bind();
    source(*_blur, target, 1.0f);
    set_vec2(*_blur, "vq_step", {s / target.width(), 0.0f});
    fullscreen();
    target.bind();
    source(*_blur, *_scratch[level], 1.0f);
    set_vec2(*_blur, "vq_step", {0.0f, s / target.height()});
    fullscreen();
  };

  // The bright part goes straight to the finest level in use: the finer
  // levels that are off are never made, which is most of the glow's cost.
  // Outside the scene's rectangle the level is black.
  _levels[first]->bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const int shrink = 1 << (first + 1);
  glEnable(GL_SCISSOR_TEST);
  // Only texels whose taps stay inside the cleared rectangle are made.
  const glm::ivec2 from = (glm::ivec2(frame.rect.x, frame.rect.y) + 2 + shrink - 1) / shrink;
  const glm::ivec2 to = (glm::ivec2(frame.rect.x + frame.rect.z, frame.rect.y + frame.rect.w) - 2) / shrink;
  glScissor(from.x, from.y, std::max(0, to.x - from.x), std::max(0, to.y - from.y));
  _extract->use();
  source(*_extract, *_scene, std::max(0.5f, shrink / 4.0f));
  set_float(*_extract, "vq_threshold", _env.glow_hdr_threshold);
  set_float(*_extract, "vq_bloom", _env.glow_bloom);
  fullscreen();
  glDisable(GL_SCISSOR_TEST);
  blur(first);
  for (int level = first + 1; level <= top; ++level) {
    _levels[level]->bind();
    _downsample->use();
    source(*_downsample, *_levels[level - 1], 1.0f);
    fullscreen();
    if (_env.glow_levels[level] > 0.0f) blur(level);
  }

  // The finest levels in use, at most four, added up into the finest
  // level's scratch target (free once that level is blurred); empty slots
  // weigh nothing but still need a texture of the right type.
  _scratch[first]->bind();
  _glow_sum->use();
  int units[GLOW_SLOTS];
  float weights[GLOW_SLOTS] = {0, 0, 0, 0};
  int slot = 0;
  for (int level = first; level <= top && slot < GLOW_SLOTS; ++level)
    if (_env.glow_levels[level] > 0.0f) {
      _levels[level]->texture()->bind(slot);
      weights[slot++] = _env.glow_levels[level] * _env.glow_intensity;
    }
  for (int s = 0; s < GLOW_SLOTS; ++s) {
    if (s >= slot) _levels[first]->texture()->bind(s);
    units[s] = s;
  }
  glUniform1iv(_glow_sum->uniform("vq_level[0]"), GLOW_SLOTS, units);
  glUniform1fv(_glow_sum->uniform("vq_weight[0]"), GLOW_SLOTS, weights);
  fullscreen();
}

// Each pass is compiled when first used: a program costs about a megabyte
// on a software GPU, and a GPU with 2× multisampling never smooths.
const ProgramRef& Renderer::composite_program(bool smooth) {
  ProgramRef& program = smooth ? _composite_smooth : _composite;
  if (!program) program = Program::load(smooth ? "shaders/composite_smooth.glsl" : "shaders/composite.glsl");
  if (smooth && !program) return composite_program(false);
  return program;
}

void Renderer::compose(glm::ivec2 pixels, const SceneRects* scene_rect, const glm::ivec4& area) {
  if (area.z <= 0 || area.w <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, pixels.x, pixels.y);
  // Every pass keeps to the area, the clear too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.z, area.w);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _canvas->begin(_units, pixels, area);
  _layers.draw_below(*_canvas);
  mark(Pass::below);
  // The scene's rectangle, widened by how far the coarsest glow reaches
  // (its blur spans about six of its texels), within the area.
  const bool glow = _env.glow && _glow_first >= 0;
  const int reach = glow ? static_cast<int>(6.0f * std::max(1.0f, _env.glow_strength) * (2 << _glow_top)) : 0;
  const glm::ivec4 r = scene_rect ? scene_rect->all : glm::ivec4(0);
  const glm::ivec4 lit = overlap({r.x - reach, r.y - reach, r.z + 2 * reach, r.w + 2 * reach}, area);
  if (scene_rect && lit.z > 0 && lit.w > 0) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto lay = [&](const ProgramRef& composite, const glm::ivec4& part) {
      if (!composite || part.z <= 0 || part.w <= 0) return;
      glScissor(part.x, part.y, part.z, part.w);
      composite->use();
      _scene->texture()->bind(0);
      set_int(*composite, "vq_source", 0);
      set_float(*composite, "vq_exposure", _env.exposure);
      set_vec2(*composite, "vq_texel", 1.0f / glm::vec2(_pixels));
      const int rect = composite->uniform("vq_scene_rect");
      if (rect >= 0)
        glUniform4f(rect, static_cast<float>(r.x) / pixels.x, static_cast<float>(r.y) / pixels.y,
                    static_cast<float>(r.x + r.z) / pixels.x, static_cast<float>(r.y + r.w) / pixels.y);
      // The glow levels' sum; without glow it weighs nothing but still
      // needs a texture of the right type.
      (glow ? _scratch[_glow_first] : _scene)->texture()->bind(1);
      set_int(*composite, "vq_glow", 1);
      set_float(*composite, "vq_glow_weight", glow ? 1.0f : 0.0f);
      fullscreen();
    };
    // Only the opaque meshes have hard edges: what lies round them (a soft
    // shadow, sparks, the glow) is smooth already and goes through the
    // plain pass, which costs a fraction of the smoothing.
    const glm::ivec4 sharp = _smooth_on ? overlap(scene_rect->solid, lit) : glm::ivec4(0);
    if (sharp.z > 0 && sharp.w > 0) {
      const ProgramRef& plain = composite_program(false);
      const int top = sharp.y + sharp.w, right = sharp.x + sharp.z;
      lay(plain, {lit.x, lit.y, lit.z, sharp.y - lit.y});            // below it
      lay(plain, {lit.x, top, lit.z, lit.y + lit.w - top});          // above it
      lay(plain, {lit.x, sharp.y, sharp.x - lit.x, sharp.w});        // on its left
      lay(plain, {right, sharp.y, lit.x + lit.z - right, sharp.w});  // on its right
      lay(composite_program(true), sharp);
    } else {
      lay(composite_program(false), lit);
    }
  }
  mark(Pass::composite);
  _canvas->begin(_units, pixels, area);
  _layers.draw_above(*_canvas);
  glDisable(GL_SCISSOR_TEST);
  mark(Pass::above);
}

Image Renderer::read_viewport() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return read_pixels(std::max(1, _pixels_drawn.x), std::max(1, _pixels_drawn.y));
}

}  // namespace eng
