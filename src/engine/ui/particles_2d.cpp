/*
 * Simulates a burst of square pieces on the CPU. start() makes every random draw up front, so
 * advance() follows from the pieces, the settings and the step lengths alone. on_step() advances
 * the pieces and then asks for another frame while some are unborn or alive; draw() only reads the
 * result.
 */
#include "ui/particles_2d.h"

#include "core/scene.h"
#include "ui/painter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float PI = 3.14159265358979f;
}

Particles2D::Particles2D(ParticleSettings settings, std::uint32_t seed)
    : _settings(std::move(settings)), _random(seed) {
  set_pointer_filter(PointerFilter::ignore);
}

float Particles2D::uniform(glm::vec2 range) {
  return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                               std::max(range.x, range.y))(_random);
}

// Restarts the clock and the pieces but not the generator, so a second call goes on along the
// random sequence and throws a different burst.
void Particles2D::start() {
  const ParticleSettings& s = _settings;
  _pieces.clear();
  _time = 0;
  _running = true;
  queue_redraw();
  // Births fall within this window: lifetime 2 and explosiveness 0.75 give 0.5 seconds, so 5
  // pieces appear at 0, 0.1, 0.2, 0.3 and 0.4.
  const float window = s.lifetime * (1 - std::clamp(s.explosiveness, 0.0f, 1.0f));
  const float base = std::atan2(s.direction.y, s.direction.x);
  for (int i = 0; i < std::max(s.amount, 0); ++i) {
    Piece p;
    p.birth = s.amount > 1 ? window * static_cast<float>(i) / static_cast<float>(s.amount) : 0;
    const float angle = base + uniform({-s.spread, s.spread}) * PI / 180.0f;
    p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * uniform(s.speed);
    p.damping = uniform(s.damping);
    p.spin = uniform(s.spin);
    p.angle = uniform({0, 360});
    p.scale = uniform(s.scale);
    p.colour = s.piece_colours.stops.empty() ? glm::vec4(1.0f) : s.piece_colours.sample(uniform({0, 1}));
    _pieces.push_back(p);
  }
}

void Particles2D::on_step(double dt) {
  advance(static_cast<float>(dt));
  if (_running && scene()) scene()->keep_running();
}

void Particles2D::advance(float dt) {
  if (!_running || dt <= 0) return;
  _time += dt;
  queue_redraw();
  const float life = std::max(_settings.lifetime, 1e-3f);
  bool any = false;
  for (Piece& p : _pieces) {
    const float local = std::min(dt, _time - p.birth);  // a piece born mid-frame moves only its share
    if (local <= 0) {
      // A piece still waiting for its birth keeps the emitter running.
      any = true;
      continue;
    }
    if (p.age >= life) continue;
    p.age += local;
    p.velocity += _settings.gravity * local;
    // Damping takes speed away without ever reversing the motion.
    const float speed = glm::length(p.velocity);
    // Speed 100 with damping 50 over 0.1 seconds scales the velocity by 95 / 100; a speed of zero
    // is skipped because it would divide by zero.
    if (speed > 0) p.velocity *= std::max(speed - p.damping * local, 0.0f) / speed;
    p.position += p.velocity * local;
    p.angle += p.spin * local;
    any = any || p.age < life;
  }
  _running = any;
}

void Particles2D::draw(Painter& painter) {
  // The same floor as in advance(), so both agree on when a piece has ended, and a zero lifetime
  // cannot divide by zero.
  const float life = std::max(_settings.lifetime, 1e-3f);
  for (const Piece& p : _pieces) {
    if (p.age <= 0 || p.age >= life) continue;
    const glm::vec4 c =
        p.colour *
        (_settings.over_life.stops.empty() ? glm::vec4(1.0f) : _settings.over_life.sample(p.age / life));
    if (c.a <= 0) continue;
    const float a = p.angle * PI / 180.0f, h = p.scale / 2;
    // Half edges of the turned square: scale 4 at angle 0 gives x = (2, 0) and y = (0, 2).
    const glm::vec2 x(std::cos(a) * h, std::sin(a) * h), y(-x.y, x.x);
    const glm::vec2 corners[] = {p.position - x - y, p.position + x - y, p.position + x + y,
                                 p.position - x + y};
    painter.polygon(corners, c, false);
  }
}

}  // namespace eng
