// The board's particle effects stepped with scripted frames: bursts and
// their release, the shared particle materials, the ring's growth, the
// fireworks' timing, colours and sounds, the colour ramp and size curve,
// the simulation itself, and a solve with fireworks leaving the scene as it
// found it.

#include "board_gl_fixture.h"
#include "rigs/board_scene.h"

#include "render/particles_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double FRAME = BoardScene::FRAME;

std::vector<eng::Particles3D*> emitters(Fx& fx) {
  std::vector<eng::Particles3D*> found;
  for (std::size_t i = 0; i < fx.child_count(); ++i)
    if (auto* e = dynamic_cast<eng::Particles3D*>(fx.child(i))) found.push_back(e);
  return found;
}

float distance(glm::vec4 a, glm::vec4 b) {
  return glm::distance(a, b);
}

}  // namespace

class FxTest : public WithGl<64> {
 protected:
  void SetUp() override {
    WithGl::SetUp();
    if (IsSkipped()) return;
    scene = std::make_unique<BoardScene>(glm::ivec2(720, 1280), VQ_SOURCE_DIR);
  }
  Fx& fx() { return *scene->fx; }
  // Frames up to (and including) the one that reaches seconds.
  void run(double seconds) { scene->run(seconds); }

  std::unique_ptr<BoardScene> scene;
};

TEST_F(FxTest, ABurstThrowsItsParticlesUpwardAndIsReleasedAfterItsLife) {
  const glm::vec3 origin{0.5f, 0.3f, -0.5f};
  fx().burst(origin, {1.0f, 0.5f, 0.2f, 1.0f});
  auto found = emitters(fx());
  ASSERT_EQ(found.size(), 1u);
  eng::Particles3D& e = *found[0];
  EXPECT_EQ(e.particles().size(), 22u);
  EXPECT_EQ(e.material, fx().particle_material("dot"));
  run(0.05 * 0.7 + FRAME);  // every particle is born within 5 % of the life
  // No particle is farther than its birth radius plus what its top speed and
  // gravity carry it in the time actually stepped.
  const float t = e.time(), fall = 5.0f;
  for (const auto& p : e.particles()) {
    EXPECT_TRUE(p.born);
    EXPECT_GE(p.start_speed, 1.2f);
    EXPECT_LE(p.start_speed, 3.0f);
    EXPECT_LE(glm::distance(p.position, origin), 0.25f + 3.0f * t + 0.5f * fall * t * t);
  }
  EXPECT_EQ(e.quads.size(), 22u);
  run(1.0 - 0.05 * 0.7 - 3 * FRAME);
  EXPECT_EQ(emitters(fx()).size(), 1u);
  run(2 * FRAME);
  EXPECT_TRUE(emitters(fx()).empty());
}

TEST_F(FxTest, ABurstLaunchesWithinEightyDegreesOfStraightUp) {
  // Without gravity a particle keeps its launch direction (damping only
  // slows it), so the velocity shows the cone it was thrown in.
  fx().burst({}, glm::vec4(1.0f), 200, 3.0f, 0.11f, "dot", 0.7f, 0.0f);
  eng::Particles3D& e = *emitters(fx()).at(0);
  run(0.05 * 0.7 + FRAME);
  float widest = 0.0f;
  for (const auto& p : e.particles()) {
    ASSERT_GT(glm::length(p.velocity), 0.0f);
    widest = std::max(widest, glm::degrees(std::acos(glm::normalize(p.velocity).y)));
  }
  EXPECT_LE(widest, 80.0f + 1e-3f);
  EXPECT_GT(widest, 40.0f) << "the cone is wide, not a jet";
}

TEST_F(FxTest, ParticleKindsShareOneMaterialEach) {
  fx().burst({}, glm::vec4(1.0f), 8, 1.6f, 0.1f, "spark");
  fx().burst({}, glm::vec4(1.0f), 8, 1.6f, 0.1f, "spark");
  fx().burst({}, glm::vec4(1.0f));
  fx().burst({}, glm::vec4(1.0f));
  EXPECT_EQ(fx().material_count(), 2u);
  const auto spark = fx().particle_material("spark"), dot = fx().particle_material("dot");
  EXPECT_NE(spark->texture("tex"), dot->texture("tex"));
  // Another kind gets a material of its own, drawn with the round sprite.
  const auto petal = fx().particle_material("petal");
  EXPECT_EQ(fx().material_count(), 3u);
  EXPECT_NE(petal, dot);
  EXPECT_EQ(petal->texture("tex"), dot->texture("tex"));
  EXPECT_EQ(spark->blend, eng::Material::Blend::additive);
  EXPECT_FALSE(spark->depth_write);
}

TEST_F(FxTest, ARingSpreadsWithAnEasedScaleAndIsReleasedAtItsEnd) {
  fx().ring({0.0f, 0.28f, 0.0f}, {1.0f, 0.9f, 0.7f, 1.0f}, 2.4f, 0.5);
  ASSERT_EQ(fx().child_count(), 1u);
  auto* ring = dynamic_cast<eng::MeshInstance*>(fx().child(0));
  ASSERT_NE(ring, nullptr);
  EXPECT_FLOAT_EQ(ring->scale().x, 0.6f);
  EXPECT_FALSE(ring->casts_shadow);
  run(0.25);
  EXPECT_NEAR(ring->scale().x, 2.175f, 1e-4f);
  EXPECT_NEAR(ring->material->value("progress")->x, 0.5f, 1e-4f);
  run(0.25 - FRAME);
  EXPECT_EQ(fx().child_count(), 1u);
  run(FRAME);
  EXPECT_EQ(fx().child_count(), 0u);
}

TEST_F(FxTest, FireworksGoOffOneByOneInTheColoursGiven) {
  fx().fireworks({0.0f, 0.0f, 0.0f}, 2.0f, 8, 0.2);
  EXPECT_EQ(fx().child_count(), 0u);  // the first goes off at the next frame
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    run(i == 0 ? FRAME : 0.2);
    // Two bursts start at each step (the earliest are released meanwhile):
    // one of 50 in the colour (15 % toward white), then 12 white sparks.
    std::vector<eng::Particles3D*> fresh;
    for (auto* e : emitters(fx()))
      if (e->time() < 0.1f) fresh.push_back(e);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(scene->sounding("sparkle"), i + 1);
    eng::Particles3D& colour = *fresh[0];
    eng::Particles3D& white = *fresh[1];
    EXPECT_EQ(colour.particles().size(), 50u);
    EXPECT_EQ(white.particles().size(), 12u);
    EXPECT_EQ(white.material, fx().particle_material("spark"));
    const glm::vec4 want = glm::mix(Fx::FIREWORK_COLOURS[i % 4], glm::vec4(1.0f), 0.15f);
    const glm::vec4 end = colour.settings().colour_over_life(1.0f);
    EXPECT_LT(distance(glm::vec4(glm::vec3(end), 1.0f), want), 1e-5f);
    const glm::vec3 at = colour.global_position();
    EXPECT_LE(std::abs(at.x), 2.0f);
    EXPECT_GE(at.y, 1.6f);
    EXPECT_LE(at.y, 3.2f);
    EXPECT_GE(at.z, -1.4f);
    EXPECT_LE(at.z, 0.6f);
  }
  run(1.0);
  EXPECT_EQ(scene->sounding("sparkle"), 8);
}

TEST_F(FxTest, ColourRampAndSizeCurveOverALife) {
  const glm::vec4 c(1.0f, 0.5f, 0.2f, 1.0f);
  struct Case {
    float t;
    glm::vec4 colour;
  };
  for (const Case& k : {Case{0.0f, {1.0f, 0.85f, 0.76f, 1.0f}}, Case{0.25f, {1.3f, 0.65f, 0.26f, 1.0f}},
                        Case{0.625f, {1.15f, 0.575f, 0.23f, 0.5f}}, Case{1.0f, {1.0f, 0.5f, 0.2f, 0.0f}}}) {
    SCOPED_TRACE(k.t);
    EXPECT_LT(distance(Fx::fade_ramp(c, k.t), k.colour), 1e-5f);
  }
  EXPECT_FLOAT_EQ(Fx::fade_ramp(c, 0.1f).a, 1.0f);  // opaque until a quarter of the life
  EXPECT_FLOAT_EQ(Fx::scale_curve(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Fx::scale_curve(0.5f), 0.55f);
  EXPECT_FLOAT_EQ(Fx::scale_curve(1.0f), 0.1f);
  EXPECT_NEAR(Fx::scale_curve(0.01f), 1.0f, 3e-4f);  // flat at both ends
  EXPECT_NEAR(Fx::scale_curve(0.99f), 0.1f, 3e-4f);
}

TEST(Particles3D, ParticlesFallWithGravityLoseSpeedAndShrinkOverTheirLife) {
  eng::Particles3DSettings s;
  s.amount = 3;
  s.lifetime = 1.0f;
  s.emission_window = 0.0f;  // all at once
  s.speed = {2.0f, 2.0f};
  s.gravity = {0.0f, -5.0f, 0.0f};
  s.damping = {1.0f, 1.0f};
  s.size = 0.2f;
  s.scale_over_life = [](float t) { return 1.0f - t; };
  eng::Particles3D e(std::make_shared<eng::Material>(), s, 7);
  e.start();
  EXPECT_TRUE(e.active());
  for (int i = 0; i < 12; ++i) e.advance(1.0f / 60);  // 0.2 s
  for (const auto& p : e.particles()) {
    // Straight up at 2, slowed by 5 + 1 a second: 0.8 left, about 0.28 risen.
    EXPECT_NEAR(p.velocity.y, 0.8f, 1e-4f);
    EXPECT_NEAR(p.position.y, 0.28f, 0.015f);
  }
  ASSERT_EQ(e.quads.size(), 3u);
  EXPECT_NEAR(e.quads[0].size, 0.2f * 0.8f, 1e-5f);
  for (int i = 0; i < 49; ++i) e.advance(1.0f / 60);  // past 1 s: all gone
  EXPECT_FALSE(e.active());
  EXPECT_TRUE(e.quads.empty());
}

TEST_F(FxTest, ASolveWithFireworksLeavesTheSceneAsItFoundIt) {
  scene->build(4, "forest");
  scene->board->place_all(Puzzle(4));
  const int before = BoardScene::count_nodes(scene->app.scene().root());
  const double d = scene->board->solve_anim();
  run(d);
  fx().fireworks({0.0f, 0.0f, 0.0f}, 0.8f * scene->board->half_extent(), 8, 0.2);
  run(0.8);
  EXPECT_GT(BoardScene::count_nodes(scene->app.scene().root()), before);
  run(3.0);
  EXPECT_EQ(BoardScene::count_nodes(scene->app.scene().root()), before);
  EXPECT_FALSE(scene->app.scene().busy());
}
