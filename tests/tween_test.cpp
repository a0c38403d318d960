// Easing curves against their textbook formulas, and how tweens chain,
// group, loop, call back and stop with their object.
#include "core/easing.h"
#include "core/node3d.h"
#include "core/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <numbers>
#include <string>
#include <vector>

using eng::Curve;
using eng::Ease;

namespace {

constexpr double PI = std::numbers::pi;

// The closed forms as animation references print them, written out
// independently of how the engine composes its curves.
double ref_bounce_out(double t) {
  // Each arc is the same parabola, shifted and raised. As d * d = n, the first reaches exactly 1
  // at t = 1 / d; the second starts there at 0.25 + 0.75 = 1, so the curve has no jump.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// Expects t within 0 to 1 and does not clamp it. LINEAR ignores the ease.
double reference(Curve c, Ease e, double t) {
  // c3 - c1 = 1 makes the ease-in end at exactly 1. The in-out form uses the larger c2, since each
  // half covers only half of the way.
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
  switch (c) {
    case Curve::LINEAR:
      return t;
    case Curve::SINE:
      if (e == Ease::EASE_IN) return 1 - std::cos(t * PI / 2);
      if (e == Ease::EASE_OUT) return std::sin(t * PI / 2);
      return -(std::cos(PI * t) - 1) / 2;
    case Curve::CUBIC:
      if (e == Ease::EASE_IN) return t * t * t;
      if (e == Ease::EASE_OUT) return 1 - std::pow(1 - t, 3);
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Curve::BACK:
      if (e == Ease::EASE_IN) return c3 * t * t * t - c1 * t * t;
      if (e == Ease::EASE_OUT) return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Curve::BOUNCE:
      if (e == Ease::EASE_IN) return 1 - ref_bounce_out(1 - t);
      if (e == Ease::EASE_OUT) return ref_bounce_out(t);
      // Each half is a whole bounce at half height, the first one mirrored: t = 0.25 gives (1 -
      // ref_bounce_out(0.5)) / 2 = (1 - 0.765625) / 2 = 0.1171875.
      return t < 0.5 ? (1 - ref_bounce_out(1 - 2 * t)) / 2 : (1 + ref_bounce_out(2 * t - 1)) / 2;
  }
  // Reached only by a curve without a case above. NaN is near no number, so such a curve fails its
  // check instead of passing by chance.
  return NAN;
}

// The enum values serve as indices, so both arrays must keep the order of the enums, and a new
// curve needs its entry here or the read runs past the end.
std::string name(Curve c, Ease e) {
  const char* curves[] = {"linear", "sine", "cubic", "back", "bounce"};
  const char* eases[] = {"in", "out", "in_out"};
  return std::string(curves[static_cast<int>(c)]) + "_" + eases[static_cast<int>(e)];
}

}  // namespace

TEST(Easing, EveryCurveMatchesItsReferenceFormula) {
  const Curve curves[] = {Curve::LINEAR, Curve::SINE, Curve::CUBIC, Curve::BACK, Curve::BOUNCE};
  const Ease eases[] = {Ease::EASE_IN, Ease::EASE_OUT, Ease::EASE_IN_OUT};
  // Points on both halves of in-out, inside every bounce segment, and the ends.
  const double points[] = {0.0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.8, 0.95, 1.0};
  for (Curve c : curves) {
    for (Ease e : eases) {
      for (double t : points) {
        EXPECT_NEAR(eng::ease(c, e, t), reference(c, e, t), 1e-9) << name(c, e) << " at " << t;
      }
    }
  }
}

TEST(Easing, KnownValuesAndClamping) {
  struct Case {
    Curve curve;
    Ease ease;
    double t;
    double want;
  };
  // BACK eased in at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, and eased out it is the
  // mirror image, 1 + 0.0876975. The last two rows lie outside 0 to 1 and must give the end
  // values; the bare BACK formula would give 5.40316 at t = 2.
  const Case cases[] = {
      {Curve::CUBIC, Ease::EASE_IN, 0.5, 0.125},
      {Curve::CUBIC, Ease::EASE_OUT, 0.5, 0.875},
      {Curve::SINE, Ease::EASE_IN_OUT, 0.5, 0.5},
      {Curve::BACK, Ease::EASE_IN, 0.5, -0.0876975},     // dips below the start
      {Curve::BACK, Ease::EASE_OUT, 0.5, 1.0876975},     // and overshoots the end
      {Curve::BOUNCE, Ease::EASE_OUT, 1.0 / 2.75, 1.0},  // first touch-down
      {Curve::LINEAR, Ease::EASE_IN, -1.0, 0.0},
      {Curve::BACK, Ease::EASE_OUT, 2.0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(eng::ease(c.curve, c.ease, c.t), c.want, 1e-6) << name(c.curve, c.ease);
}

TEST(Tween, MovesFromThePresentValueAfterItsDelayAndEndsExactly) {
  eng::Scene scene;
  float x = 2.0f;
  auto t = scene.tween();
  // The delay belongs to the step just added and counts towards the length: 0.5 + 1.0 = 1.5.
  t->to(eng::field(x), 4.0f, 1.0).delay(0.5);
  EXPECT_DOUBLE_EQ(t->length(), 1.5);
  scene.frame(0.25);
  EXPECT_FLOAT_EQ(x, 2.0f) << "still in its delay";
  x = 3.0f;  // the start is read when the step starts, not when it was made
  // 0.75 s have passed, 0.25 s of them after the delay, so x is 3 + 0.25 * (4 - 3). A start read
  // when the step was made would give 2.5.
  scene.frame(0.5);
  EXPECT_FLOAT_EQ(x, 3.25f) << "a quarter of the way, linear when no curve is named";
  // A frame far longer than what is left must land on the target without overshooting, and the
  // finished tween no longer counts as running in the scene.
  scene.frame(10.0);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_FALSE(t->running());
  EXPECT_EQ(scene.tweens().running(), 0u);
}

TEST(Tween, ACurveWithoutDirectionEasesInAndOut) {
  eng::Scene scene;
  double a = 0, b = 0;
  scene.tween()->method([&](double k) { a = k; }, 1.0).curve(Curve::CUBIC);
  scene.tween()->method([&](double k) { b = k; }, 1.0).curve(Curve::CUBIC, Ease::EASE_OUT);
  // At a quarter of the way the two eases lie far apart, 4 * 0.25³ = 0.0625 against 1 - 0.75³ =
  // 0.578125, so a wrong default cannot pass.
  scene.frame(0.25);
  EXPECT_NEAR(a, eng::ease(Curve::CUBIC, Ease::EASE_IN_OUT, 0.25), 1e-12);
  EXPECT_NEAR(b, eng::ease(Curve::CUBIC, Ease::EASE_OUT, 0.25), 1e-12);
}

TEST(Tween, VectorsAndColoursMoveEveryComponentByTheSameFraction) {
  eng::Scene scene;
  eng::Node3D node;
  glm::vec4 colour(1, 0, 0, 1);
  glm::vec2 pair(0, 0);
  auto t = scene.tween();
  t->from_to(eng::prop(&node, &eng::Node3D::rotation, &eng::Node3D::set_rotation), glm::vec3(0, 1, 2),
             glm::vec3(2, 3, -2), 1.0)
      .with()
      .to(eng::field(colour), glm::vec4(0, 1, 0, 0.5f), 1.0)
      .with()
      .to(eng::field(pair), glm::vec2(10, -10), 2.0);
  // A shader parameter is reached through a setter alone; from_to needs no getter.
  std::vector<float> uniform_writes;
  t->with().from_to(eng::Prop<float>{nullptr, [&](const float& v) { uniform_writes.push_back(v); }}, 0.0f,
                    0.8f, 1.0);
  // The steps of 1 s are halfway, but the pair takes 2 s and is at a quarter: 10 * 0.25 = 2.5. The
  // single entry in uniform_writes shows that the setter runs once for the frame and not when the
  // step is made.
  scene.frame(0.5);
  EXPECT_EQ(uniform_writes, std::vector<float>{0.4f});
  EXPECT_EQ(node.rotation(), glm::vec3(1, 2, 0));
  EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 0, 0.75f));
  EXPECT_EQ(pair, glm::vec2(2.5f, -2.5f));
}

TEST(Tween, SequencesWaitForTheLongestMemberOfAGroupAndCarryLeftoverTime) {
  eng::Scene scene;
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
  auto t = scene.tween();
  t->to(eng::field(a), 1.0f, 0.2)
      .with()
      .to(eng::field(b), 1.0f, 0.1)
      .delay(0.3)  // this member ends at 0.4, so the group does
      .call([&] { log.push_back("after group"); })
      .to(eng::field(c), 1.0f, 0.2)
      .call([&] { log.push_back("end"); });
  // The group takes max(0.2, 0.3 + 0.1) = 0.4, the calls take no time and the last step adds 0.2.
  EXPECT_DOUBLE_EQ(t->length(), 0.6);
  // a is done, but b's delay is only just over, so the call after the group has to wait.
  scene.frame(0.3);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_TRUE(log.empty());
  scene.frame(0.15);  // 0.45: group over at 0.4, 0.05 s of the next step
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"after group"});
  EXPECT_NEAR(c, 0.25f, 1e-5f);
  // This reaches 0.6, where c ends; the closing call takes no time and runs in the same frame.
  scene.frame(0.15);
  EXPECT_EQ(log, (std::vector<std::string>{"after group", "end"}));
}

TEST(Tween, ParallelModeGroupsEveryStepUntilThen) {
  eng::Scene scene;
  float tiles[3] = {0, 0, 0};
  bool done = false;
  auto t = scene.tween();
  // From here on each step joins one group without with(), until then() closes it and the call has
  // to wait for the whole group.
  t->parallel();
  // The tiles end at 0.2, 0.3 and 0.4 s. After 0.2 s the second is 0.1 s into its 0.2 s, hence
  // 0.5, and the third is just leaving its delay.
  for (int i = 0; i < 3; ++i) t->to(eng::field(tiles[i]), 1.0f, 0.2).delay(0.1 * i);
  t->then().call([&] { done = true; });
  EXPECT_DOUBLE_EQ(t->length(), 0.4) << "the group lasts as long as its latest member";
  scene.frame(0.2);
  EXPECT_FLOAT_EQ(tiles[0], 1.0f);
  EXPECT_FLOAT_EQ(tiles[1], 0.5f);
  EXPECT_FLOAT_EQ(tiles[2], 0.0f);
  EXPECT_FALSE(done);
  scene.frame(0.2);
  EXPECT_FLOAT_EQ(tiles[2], 1.0f);
  EXPECT_TRUE(done);
}

TEST(Tween, LoopsRestartAndEndlessLoopsNeverStallAFrame) {
  eng::Scene scene;
  int calls = 0;
  auto counted = scene.tween();
  // loop(3) means three passes in all, not three more after the first.
  counted->call([&] { ++calls; }).wait(0.1).loop(3);
  for (int i = 0; i < 10; ++i) scene.frame(0.1);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(counted->running());

  // An endless loop of steps that take no time runs once a frame.
  int instant = 0;
  auto spinning = scene.tween();
  spinning->call([&] { ++instant; }).loop();
  // Such a pass uses up no time, so looping until the frame's time was spent would never return;
  // one pass a frame is the limit.
  scene.frame(0.016);
  scene.frame(0.016);
  EXPECT_EQ(instant, 2);
  EXPECT_TRUE(spinning->running());

  // An endless pulse keeps going until killed.
  float s = 1;
  auto pulse = scene.tween();
  pulse->to(eng::field(s), 2.0f, 0.5).to(eng::field(s), 1.0f, 0.5).loop();
  // Each pass takes 1 s, so 2.5 s end in the middle of the third, where s is at its peak of 2.
  // Killing the tween leaves the value there: it neither jumps to an end nor moves on.
  for (int i = 0; i < 25; ++i) scene.frame(0.1);  // 2.5 passes
  EXPECT_NEAR(s, 2.0f, 1e-5f);
  pulse->kill();
  scene.frame(0.1);
  EXPECT_NEAR(s, 2.0f, 1e-5f);
  EXPECT_FALSE(pulse->running());
}

TEST(Tween, ATweenMadeOnANodeStopsWhenTheNodeIsGone) {
  eng::Scene scene;
  auto* node = scene.root().emplace_child<eng::Node3D>("tile");
  int after_death = 0;
  // The tween is tied to the node's life, so nobody has to kill it. The handle t outlives the node
  // and can still be asked whether it runs.
  auto t = node->create_tween();
  t->to(eng::prop(node, &eng::Node3D::position, &eng::Node3D::set_position), glm::vec3(1, 0, 0), 1.0)
      .call([&] { ++after_death; });
  scene.frame(0.5);
  EXPECT_NEAR(node->position().x, 0.5f, 1e-6f);
  node->queue_free();
  scene.frame(0.1);  // the node is freed at the end of this frame
  scene.frame(1.0);  // a dangling setter would be touched here
  EXPECT_EQ(after_death, 0);
  EXPECT_FALSE(t->running());
  EXPECT_EQ(scene.tweens().running(), 0u);
}

TEST(Tween, ACallbackThatFreesTheObjectStopsTheRestOfTheSameFrame) {
  eng::Scene scene;
  auto node = std::make_unique<eng::Node3D>();
  eng::Node3D* raw = node.get();
  auto t = scene.tween(raw->life());
  int later = 0;
  // Both calls are due in the same frame, and the first destroys the object the tween is tied to.
  // Its life must therefore be checked between the members of a group, not just once a frame.
  t->call([&] { node.reset(); }).with().call([&] { ++later; });
  scene.frame(0.016);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(t->running());
}

TEST(Tween, ATweenMadeDuringAdvanceStartsOnTheNextFrame) {
  eng::Scene scene;
  float x = 0;
  // The inner tween is added while the scene is advancing its tweens. It gets none of that frame's
  // 0.5 s, so x is still 0 after the first frame and halfway after the second.
  scene.tween()->call([&] { scene.tween()->to(eng::field(x), 1.0f, 1.0); });
  scene.frame(0.5);
  EXPECT_FLOAT_EQ(x, 0.0f);
  scene.frame(0.5);
  EXPECT_FLOAT_EQ(x, 0.5f);
}
