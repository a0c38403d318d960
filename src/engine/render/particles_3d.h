#pragma once
// Particles3D: a one-shot emitter of camera-facing particles simulated on
// the CPU, drawn as Billboards with one shared material. start() schedules
// `amount` particles, each born at a random moment within the first
// `emission_window` of the lifetime at a random point of a sphere about the
// emitter's place in the scene, flying off in a cone around `direction`
// with its own speed, damping and scale. Once born a particle lives in
// scene coordinates (it does not follow the emitter), falls with gravity,
// loses `damping` units of speed per second, and is sized and coloured over
// its life by the two curves given, both taking its age ÷ lifetime (0 … 1).
//
// While particles are due or in flight the node keeps the frame loop
// awake; afterwards it draws nothing and costs nothing, and its owner frees
// it. The randomness comes from a seed, so a test can repeat a burst.
//
// Not for continuous emitters, collisions or 2D confetti (ui/particles_2d).

#include "core/random.h"
#include "render/billboards.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

struct Particles3DSettings {
  int amount = 8;
  float lifetime = 1.0f;          // seconds
  float emission_window = 0.05f;  // share of the lifetime over which particles are born
  float emission_radius = 0.0f;   // birthplaces fill a sphere of this radius
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float spread = 0.0f;                               // degrees from the direction, at most
  glm::vec2 speed{1.0f, 1.0f};                       // range of the initial speed, units per second
  glm::vec3 gravity{0.0f};                           // units per second squared
  glm::vec2 damping{0.0f, 0.0f};                     // range: speed lost per second
  float size = 0.1f;                                 // side of a particle's quad, before its scale
  glm::vec2 scale{1.0f, 1.0f};                       // range of each particle's own scale
  std::function<float(float)> scale_over_life;       // empty: 1
  std::function<glm::vec4(float)> colour_over_life;  // empty: white
};

class Particles3D : public Billboards {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float birth = 0.0f;  // seconds after start() at which it appears
    float damping = 0.0f;
    float scale = 1.0f;
    float start_speed = 0.0f;
    bool born = false;
  };

  Particles3D(std::shared_ptr<Material> sprite, Particles3DSettings settings, std::uint64_t seed);

  // Schedules the particles (again, if it ran before) from now on.
  void start();
  // Moves the simulation on by dt seconds; the scene does this every frame.
  void advance(float dt);
  // Particles still to be born or alive.
  bool active() const;
  // Seconds since start().
  float time() const { return _time; }
  const std::vector<Particle>& particles() const { return _particles; }
  const Particles3DSettings& settings() const { return _settings; }

 protected:
  void on_step(double dt) override;

 private:
  void emit(Particle& p);
  void update_quads();
  // A random unit vector within spread_degrees of the unit vector axis
  // (180: anywhere on the sphere).
  glm::vec3 cone_direction(glm::vec3 axis, float spread_degrees);

  Particles3DSettings _settings;
  Random _random;
  std::vector<Particle> _particles;
  float _time = 0.0f;
  bool _running = false;
};

}  // namespace eng
