/*
 * Each effect is built as a child node, given its motion and a way to end, then left to run. The
 * in_scene checks come first because bursts and fireworks take their timers from the scene, and a
 * ring needs the shader and mesh that on_enter prepares. Fireworks are delayed calls back into
 * burst, which shares one material per kind, while every ring gets its own.
 */
#include "board/fx.h"

#include "board/meshes.h"
#include "board/shader_param.h"
#include "rules/game.h"
#include "sound/sfx.h"

#include "core/scene.h"
#include "render/mesh_instance.h"
#include "render/particles_3d.h"

#include <algorithm>

using eng::Curve;
using eng::Ease;

namespace {

constexpr float BIRTH_RADIUS = 0.25f;
constexpr float SPREAD = 80.0f;  // degrees from straight up
// Must stay longer than the 0.05 s emission window in burst, or the last particles born would
// vanish before their life is over.
constexpr double LINGER = 0.3;   // an emitter is released this long after its lifetime
constexpr glm::vec4 WHITE{1.0f};
constexpr float BRIGHTEST = 0.25f;  // the share of its life at which a burst shines brightest

}  // namespace

Fx::Fx() : _random(Game::get().fresh_seed()) {}

void Fx::on_enter() {
  _ring_shader = eng::Program::load("shaders/ring.glsl");
  _ring_mesh = eng::Mesh::plane(glm::vec2(1.0f));
}

// For c = (1, 0.5, 0.45, 1) the ramp starts at (1, 0.85, 0.835), reaches (1.3, 0.65, 0.585) at t =
// 0.25, and at t = 0.625 is halfway to clear, with alpha 0.5.
glm::vec4 Fx::fade_ramp(glm::vec4 c, float t) {
  const glm::vec4 birth = WHITE + 0.3f * (c - WHITE);
  const glm::vec4 bright(1.3f * glm::vec3(c), 1.0f);
  const glm::vec4 death(glm::vec3(c), 0.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  if (t <= BRIGHTEST) return glm::mix(birth, bright, t / BRIGHTEST);
  return glm::mix(bright, death, (t - BRIGHTEST) / (1.0f - BRIGHTEST));
}

// One minus 0.9 of a smoothstep, so t = 0.5 gives 0.55.
float Fx::scale_curve(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1.0f - 0.9f * (3.0f * t * t - 2.0f * t * t * t);
}

std::shared_ptr<eng::Material> Fx::particle_material(const std::string& kind) {
  if (const auto it = _mats.find(kind); it != _mats.end()) return it->second;
  auto m = std::make_shared<eng::Material>(eng::Program::load("shaders/particle.glsl"));
  m->set("tex", kind == "spark" ? Meshes::sparkle() : Meshes::soft_dot(48, 2.0f));
  m->blend = eng::Material::Blend::additive;
  m->depth_write = false;
  m->cull = eng::Material::Cull::none;
  _mats.emplace(kind, m);
  return m;
}

void Fx::burst(glm::vec3 pos, glm::vec4 c, int amount, float speed, float size, const std::string& kind,
               float life, float gravity) {
  if (!in_scene()) return;
  eng::Particles3DSettings s;
  s.amount = amount;
  s.lifetime = life;
  s.emission_window = 0.05f;
  s.emission_radius = BIRTH_RADIUS;
  s.direction = {0.0f, 1.0f, 0.0f};
  s.spread = SPREAD;
  s.speed = {0.4f * speed, speed};
  s.gravity = {0.0f, gravity, 0.0f};
  s.damping = {1.0f, 3.0f};
  s.size = size;
  s.scale = {0.6f, 1.4f};
  s.scale_over_life = scale_curve;
  s.colour_over_life = [c](float t) { return fade_ramp(c, t); };
  auto* emitter =
      emplace_child<eng::Particles3D>(particle_material(kind), std::move(s), _random.below(0xffffffffu));
  emitter->set_position(to_local(pos));
  emitter->start();
  // The emitter may be gone before the timer fires, so the callback holds a reference that it
  // tests, not a bare pointer. With the default life it fires after 1 s.
  scene()->after(life + LINGER, [gone = emitter->ref()] {
    if (eng::Node* e = gone.get()) e->queue_free();
  });
}

void Fx::ring(glm::vec3 pos, glm::vec4 c, float size, double dur) {
  if (!in_scene()) return;
  // Not shared: the tween drives "progress" in this material, and overlapping rings would
  // otherwise overwrite each other's fade.
  auto mat = std::make_shared<eng::Material>(_ring_shader);
  mat->set("color", c);
  mat->blend = eng::Material::Blend::additive;
  mat->depth_write = false;
  mat->cull = eng::Material::Cull::none;
  auto* ring = emplace_child<eng::MeshInstance>(_ring_mesh, mat);
  ring->casts_shadow = false;
  ring->set_position(to_local(pos));
  ring->set_scale(glm::vec3(0.6f));
  auto t = ring->create_tween();
  t->to(eng::prop(ring, &eng::Node3D::scale, &eng::Node3D::set_scale), glm::vec3(size), dur)
      .curve(Curve::CUBIC, Ease::EASE_OUT);
  // Runs alongside the scaling; the call after it waits for both before releasing the ring.
  t->with().from_to(shader_param<float>(mat, "progress"), 0.0f, 1.0f, dur);
  t->call([ring] { ring->queue_free(); });
}

void Fx::fireworks(glm::vec3 center, float spread, int count, double delay_step,
                   const std::vector<glm::vec4>& cols) {
  if (!in_scene()) return;
  // The fallback keeps the palette from being empty, which the modulo below relies on.
  const std::vector<glm::vec4>& palette = cols.empty() ? FIREWORK_COLOURS : cols;
  for (int i = 0; i < count; ++i) {
    const glm::vec4 colour = glm::mix(palette[i % palette.size()], WHITE, 0.15f);
    const glm::vec3 at = center + glm::vec3(static_cast<float>(_random.range(-spread, spread)),
                                            static_cast<float>(_random.range(1.6, 3.2)),
                                            static_cast<float>(_random.range(-0.7 * spread, 0.3 * spread)));
    const double pitch = 0.8 + _random.unit() * 0.4;
    // Place, colour and pitch are drawn now and captured by value; only the launch waits. With the
    // defaults the seventh burst starts at 1.32 s, by which time this node may be gone, hence the
    // check.
    scene()->after(i * delay_step, [self = ref(), at, colour, pitch] {
      auto* fx = static_cast<Fx*>(self.get());
      if (!fx) return;
      fx->burst(at, colour, 50, 4.4f, 0.12f, "dot", 1.4f, -2.5f);
      fx->burst(at, WHITE, 12, 2.6f, 0.28f, "spark", 1.0f, -1.0f);
      if (Sfx::exists()) Sfx::get().play(cues::SPARKLE, pitch);
    });
  }
}
