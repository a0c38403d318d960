#pragma once
// Fx: the short-lived 3D effects over the board — bursts of glowing
// particles (a tile's sparks when it comes home, the burst when the last
// tile lands, fireworks after a solve) and the ring that spreads over the
// board at that landing. The controller makes one at the scene's origin;
// the board's animations and the controller call it.
//
// Every effect is a child of this node and is released when it is over:
// an emitter a moment after its last particle dies (by a one-shot timer),
// a ring when its animation ends, so effects never pile up. Particle
// materials are made once per kind ("spark" draws the sparkle, any other
// kind a soft dot) and shared by every burst. Bursts glow: their colour
// ramp climbs above the scene's glow threshold early in their life.
//
// Needs a current GL context when an effect is made. Not for: deciding
// when effects happen (the board and the controller), or 2D confetti.

#include "core/node3d.h"
#include "core/random.h"
#include "render/material.h"
#include "render/mesh.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Fx : public eng::Node3D {
 public:
  // Its source of random spreads is seeded from the game's origin.
  Fx();

  // A one-shot burst of amount particles at pos (scene coordinates) in
  // colour c, flying up in a wide cone at up to speed units per second.
  void burst(glm::vec3 pos, glm::vec4 c, int amount = 22, float speed = 3.0f, float size = 0.11f,
             const std::string& kind = "dot", float life = 0.7f, float gravity = -5.0f);
  // A ring lying flat at pos that grows from 0.6 to size units across over
  // dur seconds and fades out.
  void ring(glm::vec3 pos, glm::vec4 c, float size = 2.2f, double dur = 0.45);
  // count bursts above the board around center, delay_step seconds apart,
  // in the colours of cols (four festive ones when empty), each with a
  // white sparkle and the "sparkle" sound.
  void fireworks(glm::vec3 center, float spread, int count = 7, double delay_step = 0.22,
                 const std::vector<glm::vec4>& cols = {});

  // The colour of a burst of colour c at life fraction t (0 … 1): from near
  // white through brighter than c at a quarter to clear at the end.
  static glm::vec4 fade_ramp(glm::vec4 c, float t);
  // A particle's size over its life: 1 at birth to 0.1 at death, flat at both ends.
  static float scale_curve(float t);
  // The material of a particle kind, made on its first use.
  std::shared_ptr<eng::Material> particle_material(const std::string& kind);
  // How many particle materials exist.
  std::size_t material_count() const { return _mats.size(); }

  static inline const std::vector<glm::vec4> FIREWORK_COLOURS{{1.0f, 0.8f, 0.4f, 1.0f},
                                                              {1.0f, 0.5f, 0.45f, 1.0f},
                                                              {0.5f, 0.85f, 1.0f, 1.0f},
                                                              {0.6f, 1.0f, 0.65f, 1.0f}};

 protected:
  void on_enter() override;

 private:
  eng::ProgramRef _ring_shader;
  std::shared_ptr<eng::Mesh> _ring_mesh;
  std::map<std::string, std::shared_ptr<eng::Material>> _mats;
  eng::Random _random;
};
