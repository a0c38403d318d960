#include "board/world.h"

#include "board/shader_param.h"
#include "rules/photos.h"

#include "core/scene.h"
#include "platform/app.h"
#include "render/camera3d.h"
#include "render/canvas2d.h"
#include "render/directional_light.h"
#include "render/framebuffer.h"
#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

using eng::Curve;
using eng::Ease;

namespace {

constexpr int BACKGROUND_LAYER = -10;
constexpr float EASE_RATE = 5.0f;      // share of the remaining way the camera covers per second
constexpr float PARALLAX_RATE = 2.0f;  // and the background's drift
// Nearer than this to its target a value is there: the picture stops
// changing, so the frame loop may sleep.
constexpr float SETTLED = 1e-4f;
constexpr float SHAKE_END = 0.001f;
constexpr float SHAKE_REACH = 0.05f;  // the viewpoint's swing at a shake of strength 1, world units
constexpr float MENU_SWING = 0.12f;   // radians of yaw at the swing's widest
constexpr float MENU_SWING_RATE = 0.1f;
constexpr double PULSE_SECONDS = 1.6;
// The background is painted with a texel for this many pixels of the
// screen on each axis: it is smooth over many more.
constexpr int BACKGROUND_SHRINK = 4;

// Moves value toward target by the share k; true while it is not there yet.
bool approach(float& value, float target, float k) {
  if (std::abs(target - value) < SETTLED) {
    value = target;
    return false;
  }
  value += (target - value) * k;
  return true;
}

}  // namespace

World::World(Stage& stage) : _stage(stage) {}

World::~World() {
  if (_layer) _stage.renderer.layers().remove(_layer);
}

glm::vec2 World::viewport() const {
  return _stage.app.viewport_size();
}

void World::on_enter() {
  if (!cam) build();
  if (!_layer)
    _layer = _stage.renderer.layers().add(BACKGROUND_LAYER, [this](eng::Canvas2D& c) { draw_background(c); });
}

void World::on_exit() {
  if (_layer) _stage.renderer.layers().remove(_layer);
  _layer = 0;
}

void World::build() {
  bg_mat = std::make_shared<eng::Material>(eng::Program::load("shaders/bg.glsl"));
  _show = std::make_shared<eng::Material>(eng::Program::load("shaders/bg_show.glsl"));

  // The 3D view has no sky: where it shows nothing the background layer shows.
  eng::Environment& env = _stage.renderer.environment();
  env.ambient_colour = {0.75f, 0.72f, 0.8f};
  env.ambient_energy = 0.45f;
  env.exposure = 1.0f;
  env.glow = true;
  env.glow_intensity = 0.7f;
  env.glow_strength = 1.0f;
  env.glow_bloom = 0.0f;
  env.glow_hdr_threshold = 1.05f;
  env.glow_levels = {0, 1, 1, 1, 1, 0, 0};
  // Phones spend their fill rate elsewhere; everywhere else the edges are smoothed.
  env.msaa = _stage.app.device().os_name != "Android";

  sun = emplace_child<eng::DirectionalLight>("sun");
  sun->set_rotation(glm::radians(glm::vec3(-58.0f, -32.0f, 0.0f)));
  sun->energy = 0.95f;
  sun->colour = {1.0f, 0.95f, 0.88f};
  sun->shadow = true;
  sun->shadow_bias = 0.02f;
  sun->shadow_normal_bias = 1.0f;
  sun->shadow_blur = 2.0f;
  sun->shadow_distance = 40.0f;
  // The map is fitted to the board, a few units across: 1024² texels are as
  // crisp there as 2048² and take a quarter of the memory (4 MB, not 16).
  sun->shadow_map_size = 1024;

  rim = emplace_child<eng::DirectionalLight>("rim");
  rim->set_rotation(glm::radians(glm::vec3(-22.0f, 150.0f, 0.0f)));
  rim->energy = 0.45f;
  rim->colour = {0.7f, 0.8f, 1.0f};

  cam = emplace_child<eng::Camera3D>("camera");
  cam->fov_y = static_cast<float>(Framing::FOV_Y);
  cam->z_near = 0.1f;
  cam->z_far = 300.0f;
  place(0.0f);
  resize();
}

void World::resize() {
  _viewport = viewport();
  const glm::vec2 v = glm::max(_viewport, glm::vec2(1e-3f));
  bg_mat->set("aspect", v.x > v.y ? glm::vec2(v.x / v.y, 1.0f) : glm::vec2(1.0f, v.y / v.x));
  fit();
}

void World::frame(float half, glm::vec4 rect, bool snap) {
  half_extent = half;
  free_rect = rect;
  _snap = _snap || snap;
  fit();
}

void World::fit() {
  const glm::vec2 v = viewport();
  if (!cam || v.x < 2.0f || v.y < 2.0f) return;
  const Framing::Target t = Framing::fit(v.x / v.y, half_extent, glm::dvec4(free_rect));
  _dist_want = static_cast<float>(t.distance);
  _shift_want = glm::vec2(t.shift);
  if (_snap) {
    _snap = false;
    _dist = _dist_want;
    _shift = _shift_want;
    place(0.0f);
  }
}

void World::place(float yaw) {
  cam->set_position(glm::vec3(Framing::position(_dist, yaw)));
  cam->set_rotation(glm::vec3(Framing::rotation(yaw)));
  cam->shift = _shift;
  cam->h_offset = cam->v_offset = 0.0f;
}

void World::on_step(double dt) {
  const float delta = static_cast<float>(dt);
  if (viewport() != _viewport) resize();
  std::ostringstream key;
  key << _viewport.x << '|' << _viewport.y << '|' << free_rect.x << '|' << free_rect.y << '|' << free_rect.z
      << '|' << free_rect.w << '|' << half_extent;
  if (key.str() != _fit_key) {
    _fit_key = key.str();
    fit();
  }

  const float k = std::min(1.0f, EASE_RATE * delta);
  bool moving = approach(_dist, _dist_want, k);
  moving = approach(_shift.x, _shift_want.x, k) || moving;
  moving = approach(_shift.y, _shift_want.y, k) || moving;

  float yaw = 0.0f;
  if (menu_mode) {
    _yaw_drift += MENU_SWING_RATE * delta;
    yaw = MENU_SWING * std::sin(_yaw_drift);
    moving = true;
  }
  place(yaw);

  if (_shake > SHAKE_END) {
    _shake_t += 40.0f * delta;
    cam->h_offset += std::sin(1.3f * _shake_t) * _shake * SHAKE_REACH;
    cam->v_offset += std::cos(1.7f * _shake_t) * _shake * SHAKE_REACH;
    _shake = std::max(0.0f, _shake - 2.5f * delta);
    moving = true;
  }

  // The background drifts with the swing, with the shake, and with the
  // framing as far as the camera would have to move sideways to move the
  // board's picture by the shift: the view's width and height at its
  // distance.
  const float tan_v = std::tan(glm::radians(cam->fov_y) * 0.5f);
  const glm::vec2 view = 2.0f * tan_v * _dist * glm::vec2(_viewport.x / std::max(_viewport.y, 1.0f), 1.0f);
  const glm::vec2 framed = glm::vec2(-_shift.x, _shift.y) * view;
  const glm::vec2 drift =
      glm::vec2(6.0f * yaw, 0.0f) + 0.3f * (framed + glm::vec2(cam->h_offset, cam->v_offset));
  const float kp = std::min(1.0f, PARALLAX_RATE * delta);
  moving = approach(_parallax.x, drift.x, kp) || moving;
  moving = approach(_parallax.y, drift.y, kp) || moving;
  bg_mat->set("parallax", _parallax);

  if (moving) scene()->keep_running();
}

void World::set_picture(const std::string& picture, double dur) {
  if (picture == _key) return;
  const eng::TextureRef tex = Photos::blurred(picture);
  const glm::vec4 acc = Photos::accent(picture);
  // A fade still running would go on writing the blend and the accent of
  // the older picture, and could end after this one.
  if (_fade) _fade->kill();
  _fade.reset();
  if (_key.empty() || dur <= 0.0) {
    bg_mat->set("tex_a", tex);
    bg_mat->set("tex_b", tex);
    bg_mat->set("blend", 0.0f);
    bg_mat->set("accent", acc);
  } else {
    // A picture more than half faded in becomes the base; one less than
    // half there gives way, and the earlier base stays.
    if (bg_mat->value("blend").value_or(glm::vec4(0.0f)).x > 0.5f)
      bg_mat->set("tex_a", bg_mat->texture("tex_b"));
    bg_mat->set("tex_b", tex);
    bg_mat->set("blend", 0.0f);
    _fade = create_tween();
    _fade->from_to(shader_param<float>(bg_mat, "blend"), 0.0f, 1.0f, dur).curve(Curve::SINE);
    _fade->with().to(shader_param<glm::vec4>(bg_mat, "accent"), acc, dur);
  }
  _key = picture;
}

void World::pulse(float strength) {
  if (_pulse) _pulse->kill();
  _pulse = create_tween();
  _pulse->from_to(shader_param<float>(bg_mat, "pulse"), strength, 0.0f, PULSE_SECONDS);
}

void World::shake(float amount) {
  _shake = std::max(_shake, amount);
}

std::optional<glm::vec3> World::pick(glm::vec2 screen, float height) const {
  const glm::vec2 v = glm::max(viewport(), glm::vec2(1.0f));
  const eng::Ray ray = cam->ray(screen / v, v.x / v.y);
  if (std::abs(ray.direction.y) < 1e-5f) return std::nullopt;
  const float t = (height - ray.origin.y) / ray.direction.y;
  if (t < 0.0f) return std::nullopt;
  return ray.origin + t * ray.direction;
}

void World::draw_background(eng::Canvas2D& canvas) {
  const glm::ivec2 size = (canvas.pixels() + BACKGROUND_SHRINK - 1) / BACKGROUND_SHRINK;
  const auto quad = [](glm::vec2 s, float top, float bottom) {
    const eng::Vertex2D a{{0, 0}, {0, top}}, b{{s.x, 0}, {1, top}}, c{s, {1, bottom}},
        d{{0, s.y}, {0, bottom}};
    return std::array<eng::Vertex2D, 6>{a, b, c, a, c, d};
  };
  const eng::TextureRef a = bg_mat->texture("tex_a"), b = bg_mat->texture("tex_b");
  const Painted from{bg_mat->revision(), a ? a->revision() : 0, b ? b->revision() : 0, a.get(), b.get()};
  if (!_painted || _painted->width() != size.x || _painted->height() != size.y || from != _painted_from) {
    canvas.begin_target(_painted, size, eng::GlTexture::Format::rgba16f, glm::vec2(size));
    canvas.draw(*bg_mat, quad(size, 0.0f, 1.0f));
    canvas.end_target();
    _painted_from = from;
    _show->set("picture", _painted->texture());
  }
  // The painted texture's first row is the bottom of what was painted.
  canvas.draw(*_show, quad(canvas.size(), 1.0f, 0.0f));
}
