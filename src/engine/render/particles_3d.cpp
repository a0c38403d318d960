/*
 * Simulates one burst: start() draws the birth times, advance() launches each particle when its
 * time comes, moves those already born and rebuilds the inherited quads. on_step() feeds it the
 * frame time and asks the scene to keep running while a particle is due or alive. All random
 * numbers come from one generator, so adding or reordering draws changes what a given seed
 * produces.
 */
#include "render/particles_3d.h"

#include "core/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Two unit vectors that make a right-handed frame with the unit vector d.
void frame_around(glm::vec3 d, glm::vec3& a, glm::vec3& b) {
  // A helper nearly parallel to d would make the cross product almost zero and normalising it
  // unstable, so a steep d uses x instead. For d = (0, 1, 0), a is +z and b is +x.
  const glm::vec3 helper = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  a = glm::normalize(glm::cross(helper, d));
  b = glm::cross(d, a);
}

}  // namespace

Particles3D::Particles3D(std::shared_ptr<Material> sprite, Particles3DSettings settings, std::uint64_t seed)
    : Billboards(std::move(sprite)), _settings(std::move(settings)), _random(seed) {}

void Particles3D::start() {
  // The generator is not reseeded, so a second start() continues its sequence.
  _time = 0.0f;
  _running = true;
  _particles.assign(static_cast<std::size_t>(std::max(0, _settings.amount)), Particle{});
  const float window = std::max(0.0f, _settings.emission_window) * _settings.lifetime;
  for (Particle& p : _particles) p.birth = static_cast<float>(_random.range(0.0, window));
  quads.clear();
}

glm::vec3 Particles3D::cone_direction(glm::vec3 axis, float spread_degrees) {
  // Uniform over the cap of the unit sphere within the spread of the axis.
  const float spread = glm::radians(std::clamp(spread_degrees, 0.0f, 180.0f));
  // Equal steps of cosine cover equal areas of a sphere, so the cosine is drawn evenly, not the
  // angle. A spread of 60° draws from 0.5 to 1; 0° returns the axis itself.
  const float cos_t = static_cast<float>(_random.range(std::cos(spread), 1.0));
  const float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
  const float phi = static_cast<float>(_random.range(0.0, 2.0 * std::numbers::pi));
  glm::vec3 a, b;
  frame_around(axis, a, b);
  return axis * cos_t + (a * std::cos(phi) + b * std::sin(phi)) * sin_t;
}

void Particles3D::emit(Particle& p) {
  p.born = true;
  // A point of the ball: a direction (the whole sphere) and a radius growing
  // as the cube root, so that the points fill it evenly.
  const glm::vec3 dir = cone_direction(glm::vec3(0, 1, 0), 180.0f);
  // A draw of 0.125 gives half the radius, matching the eighth of the volume that lies within it.
  const float r = _settings.emission_radius * std::cbrt(static_cast<float>(_random.unit()));
  // The emitter's place is read at birth, so if it moves during the window, later particles start
  // from the new place.
  p.position = global_position() + dir * r;
  p.start_speed = static_cast<float>(_random.range(_settings.speed.x, _settings.speed.y));
  const glm::vec3 axis =
      glm::length(_settings.direction) > 0 ? glm::normalize(_settings.direction) : glm::vec3(0, 1, 0);
  p.velocity = cone_direction(axis, _settings.spread) * p.start_speed;
  p.damping = static_cast<float>(_random.range(_settings.damping.x, _settings.damping.y));
  p.scale = static_cast<float>(_random.range(_settings.scale.x, _settings.scale.y));
}

void Particles3D::advance(float dt) {
  if (!_running || dt <= 0.0f) return;
  _time += dt;
  for (Particle& p : _particles) {
    float step = dt;
    if (!p.born) {
      if (_time < p.birth) continue;
      emit(p);
      // With birth at 0.03 s and a step from 0.02 to 0.04, the particle moves for 0.01 s only.
      step = _time - p.birth;  // the part of this step it has lived
    }
    p.velocity += _settings.gravity * step;
    const float speed = glm::length(p.velocity);
    // Damping shortens the velocity without turning it: speed 3, damping 2 and a step of 0.5 s
    // leave speed 2. The clamp stops a particle at zero instead of reversing it, and the speed
    // test avoids dividing by zero.
    if (speed > 0.0f && p.damping > 0.0f) p.velocity *= std::max(0.0f, speed - p.damping * step) / speed;
    p.position += p.velocity * step;
  }
  // The quads are still rebuilt after the burst ends, which removes the last particles from view.
  if (!active()) _running = false;
  update_quads();
}

bool Particles3D::active() const {
  if (!_running) return false;
  for (const Particle& p : _particles)
    if (_time < p.birth + _settings.lifetime) return true;
  return false;
}

void Particles3D::update_quads() {
  quads.clear();
  // Keeps the age division below defined when the lifetime is zero.
  const float life = std::max(_settings.lifetime, 1e-6f);
  for (const Particle& p : _particles) {
    if (!p.born) continue;
    const float t = (_time - p.birth) / life;
    if (t >= 1.0f) continue;
    const float curve = _settings.scale_over_life ? _settings.scale_over_life(t) : 1.0f;
    const glm::vec4 colour = _settings.colour_over_life ? _settings.colour_over_life(t) : glm::vec4(1.0f);
    quads.push_back({p.position, _settings.size * p.scale * curve, colour});
  }
}

void Particles3D::on_step(double dt) {
  advance(static_cast<float>(dt));
  if (active() && scene()) scene()->keep_running();
}

}  // namespace eng
