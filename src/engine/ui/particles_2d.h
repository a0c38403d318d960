#pragma once
// Particles2D: a one-shot emitter of flat square pieces simulated on the
// CPU (confetti). start() throws `amount` pieces, spread over the first
// (1 − explosiveness) of the lifetime, from the widget's position in a
// direction with an angular spread; each gets its own speed, damping, spin,
// scale and colour (a random point on a gradient), falls with gravity and is
// coloured over its life by a ramp. The randomness comes from a seed, so a
// test can repeat a burst exactly. Ignores the pointer.
//
// Not for continuous emitters or textured pieces; 3D effects are the scene's.

#include "ui/control.h"
#include "ui/gradient.h"

#include <cstdint>
#include <random>

namespace eng {

struct ParticleSettings {
  int amount = 8;
  float explosiveness = 0;  // 1: all pieces leave at once
  float lifetime = 1;       // seconds
  glm::vec2 direction{1, 0};
  float spread = 45;          // degrees either side of the direction
  glm::vec2 speed{0, 0};      // range, units per second
  glm::vec2 gravity{0, 980};  // units per second squared
  glm::vec2 damping{0, 0};    // range: speed lost per second
  glm::vec2 spin{0, 0};       // range, degrees per second
  glm::vec2 scale{1, 1};      // range: side of the square in units
  Gradient over_life;         // multiplies the piece's colour, by age / lifetime
  Gradient piece_colours;     // each piece's colour, picked at random
};

class Particles2D : public Control {
 public:
  struct Piece {
    glm::vec2 position{0.0f}, velocity{0.0f};
    float age = 0, birth = 0;  // seconds since start(); the piece appears at birth
    float damping = 0, angle = 0, spin = 0, scale = 1;
    glm::vec4 colour{1.0f};
  };

  Particles2D(ParticleSettings settings, std::uint32_t seed);

  void start();
  // Moves the pieces on by dt seconds (the scene does this every frame).
  void advance(float dt);
  bool emitting() const { return _running; }
  const std::vector<Piece>& pieces() const { return _pieces; }
  const ParticleSettings& settings() const { return _settings; }

 protected:
  void draw(Painter& painter) override;
  // Keeps the frame loop awake while pieces are in flight.
  void on_step(double dt) override;

 private:
  float uniform(glm::vec2 range);

  ParticleSettings _settings;
  std::mt19937 _random;
  std::vector<Piece> _pieces;
  float _time = 0;
  bool _running = false;
};

}  // namespace eng
