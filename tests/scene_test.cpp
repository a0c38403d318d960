// The scene tree, its frame order, timers and 3D transforms, all without a window.
#include "core/scene.h"
#include "core/node3d.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>
#include <vector>

using eng::Node;
using eng::Node3D;
using eng::Scene;

namespace {

// A node that writes what happens to it into a shared log and runs an
// optional action on its step.
class Probe : public Node {
 public:
  Probe(std::string name, std::vector<std::string>& log) : Node(std::move(name)), _log(log) {}
  std::function<void()> on_step_do;
  int steps = 0;

 protected:
  void on_enter() override { _log.push_back("enter " + name()); }
  void on_exit() override { _log.push_back("exit " + name()); }
  void on_step(double) override {
    ++steps;
    _log.push_back("step " + name());
    if (on_step_do) on_step_do();
  }

 private:
  std::vector<std::string>& _log;
};

}  // namespace

TEST(NodeTree, EnterAndExitRunParentFirstInAndChildrenFirstOut) {
  std::vector<std::string> log;
  Scene scene;
  auto a = std::make_unique<Probe>("a", log);
  a->emplace_child<Probe>("b", log);
  Probe* raw = scene.root().add_child(std::move(a));
  EXPECT_EQ(raw->parent(), &scene.root());
  EXPECT_EQ(raw->child(0)->scene(), &scene);
  std::unique_ptr<Node> back = scene.root().remove_child(raw);
  ASSERT_EQ(back.get(), raw);
  EXPECT_EQ(back->parent(), nullptr);
  EXPECT_FALSE(back->child(0)->in_scene());
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "exit b", "exit a"}));
  EXPECT_EQ(scene.root().remove_child(raw), nullptr) << "no longer a child";
}

TEST(NodeTree, ParentOwnsChildrenAndRefsSeeTheirDestruction) {
  Scene scene;
  auto* parent = scene.root().emplace_child<Node>("p");
  auto child = parent->emplace_child<Node3D>("c")->ref();
  eng::Ref<Node> as_base = child;
  ASSERT_TRUE(child);
  scene.root().remove_child(parent);  // dropped at once: the parent and its child go
  EXPECT_FALSE(child);
  EXPECT_EQ(as_base.get(), nullptr);
}

TEST(NodeTree, RemovalDuringAStepIsSafe) {
  std::vector<std::string> log;
  Scene scene;
  auto* a = scene.root().emplace_child<Probe>("a", log);
  auto* b = scene.root().emplace_child<Probe>("b", log);
  auto* c = scene.root().emplace_child<Probe>("c", log);
  c->emplace_child<Probe>("cc", log);
  // a destroys its later sibling b outright and adds a new node; c frees
  // itself the deferred way and is still stepped this frame.
  a->on_step_do = [&] {
    scene.root().remove_child(b);
    scene.root().emplace_child<Probe>("new", log);
    a->on_step_do = nullptr;
  };
  c->on_step_do = [&] { c->queue_free(); };
  auto c_ref = c->ref();
  log.clear();
  scene.frame(0.016);
  EXPECT_FALSE(c_ref) << "freed at the end of the frame";
  EXPECT_EQ(log, (std::vector<std::string>{"step a", "exit b", "enter new", "step c", "step cc", "exit cc",
                                           "exit c"}))
      << "b is gone before its turn, new waits for the next frame";
  log.clear();
  scene.frame(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"step a", "step new"}));
}

TEST(NodeTree, ANodeMayFreeItsOwnParentDuringItsStep) {
  std::vector<std::string> log;
  Scene scene;
  auto* p = scene.root().emplace_child<Probe>("p", log);
  auto* k1 = p->emplace_child<Probe>("k1", log);
  p->emplace_child<Probe>("k2", log);
  k1->on_step_do = [&] { scene.root().remove_child(p); };  // destroys k1 itself too
  auto* after = scene.root().emplace_child<Probe>("after", log);
  scene.frame(0.016);
  EXPECT_EQ(scene.root().child_count(), 1u);
  EXPECT_EQ(after->steps, 1) << "the rest of the tree is still stepped";
}

TEST(NodeTree, ANodeTakenOutAfterQueueFreeIsTheHoldersAgain) {
  Scene scene;
  auto* n = scene.root().emplace_child<Node>("n");
  n->queue_free();
  std::unique_ptr<Node> kept = scene.root().remove_child(n);
  scene.root().add_child(std::move(kept));  // back in before the frame ends
  scene.frame(0.016);
  EXPECT_EQ(scene.root().find("n"), n) << "the earlier request does not free it now";
  n->queue_free();
  scene.frame(0.016);
  EXPECT_EQ(scene.root().find("n"), nullptr) << "a new request does";
}

TEST(NodeTree, QueueFreeOutsideASceneFreesAtOnceAndMoveChildReorders) {
  Node holder;
  auto* a = holder.emplace_child<Node>("a");
  auto* b = holder.emplace_child<Node>("b");
  holder.move_child(b, 0);
  EXPECT_EQ(holder.child(0), b);
  EXPECT_EQ(holder.find("a"), a);
  a->queue_free();
  EXPECT_EQ(holder.child_count(), 1u);
  EXPECT_EQ(holder.find("a"), nullptr);
}

TEST(SceneFrame, TimersThenStepsThenTweensThenDeferredCallsInOrder) {
  std::vector<std::string> log;
  Scene scene;
  auto* n = scene.root().emplace_child<Probe>("n", log);
  n->on_step_do = [&] {
    scene.defer([&] {
      log.push_back("deferred 1");
      scene.defer([&] { log.push_back("deferred 3 (made by 1)"); });
    });
    scene.defer([&] { log.push_back("deferred 2"); });
    n->on_step_do = nullptr;
  };
  scene.after(0.0, [&] { log.push_back("timer"); });
  scene.tween()->call([&] { log.push_back("tween"); });
  log.clear();
  scene.frame(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "step n", "tween", "deferred 1", "deferred 2",
                                           "deferred 3 (made by 1)"}));
}

TEST(Timers, FireOnceAfterTheirDelayInDueOrder) {
  Scene scene;
  std::vector<int> fired;
  scene.after(0.30, [&] { fired.push_back(3); });
  scene.after(0.10, [&] { fired.push_back(1); });
  const auto cancelled = scene.after(0.15, [&] { fired.push_back(99); });
  scene.after(0.10, [&] { fired.push_back(2); });  // same due time: after the earlier one
  EXPECT_TRUE(scene.cancel(cancelled));
  EXPECT_FALSE(scene.cancel(cancelled));
  scene.frame(0.09);
  EXPECT_TRUE(fired.empty());
  scene.frame(0.25);  // 0.34 s: everything due, fired in due order within the frame
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
  scene.frame(1.0);
  EXPECT_EQ(fired.size(), 3u) << "one-shot";

  // Frame times that add up to the delay only in exact arithmetic still fire it.
  bool on_time = false;
  scene.after(0.3, [&] { on_time = true; });
  scene.frame(0.1);
  scene.frame(0.2);
  EXPECT_TRUE(on_time);
  EXPECT_EQ(scene.timers().pending(), 0u);
}

TEST(Timers, ATimerMadeByATimerWaitsForTheNextFrameAndOutlivesNodes) {
  Scene scene;
  int count = 0;
  std::function<void()> again = [&] {
    ++count;
    scene.after(0.0, again);
  };
  scene.after(0.0, again);
  scene.frame(0.016);
  EXPECT_EQ(count, 1) << "a zero-delay reschedule must not spin within one frame";
  scene.frame(0.016);
  EXPECT_EQ(count, 2);

  // A timer depends on no object: the node that scheduled it may be gone.
  bool fired = false;
  auto* n = scene.root().emplace_child<Node>("n");
  n->scene()->after(0.05, [&] { fired = true; });
  n->queue_free();
  scene.frame(0.1);
  EXPECT_TRUE(fired);
}

TEST(SceneIdle, BusyWhileTweensRunOrANodeAsksAndIdleUntilTheNextTimerOrWake) {
  std::vector<std::string> log;  // before the scene: its nodes write to it as the scene goes
  Scene scene;
  auto* mover = scene.root().emplace_child<Probe>("mover", log);
  scene.frame(0.016);
  EXPECT_FALSE(scene.busy());
  EXPECT_EQ(scene.idle_for(), std::numeric_limits<double>::infinity());

  // A node still moving asks for the next frame, and only for that one.
  mover->on_step_do = [&] { scene.keep_running(); };
  scene.frame(0.016);
  EXPECT_TRUE(scene.busy());
  mover->on_step_do = nullptr;
  scene.frame(0.016);
  EXPECT_FALSE(scene.busy());

  float value = 0;
  scene.tween()->to(eng::field(value), 1.0f, 0.05);
  EXPECT_TRUE(scene.busy());
  scene.frame(0.1);
  EXPECT_FALSE(scene.busy()) << "a finished tween leaves the scene idle";

  // Idle until whichever comes first: the next timer or the asked-for wake.
  scene.after(2.0, [] {});
  EXPECT_NEAR(scene.idle_for(), 2.0, 1e-9);
  scene.wake_in(0.5);
  EXPECT_NEAR(scene.idle_for(), 0.5, 1e-9);
  scene.frame(0.5);
  EXPECT_NEAR(scene.idle_for(), 1.5, 1e-9) << "a wake is spent by the frame that reaches it";
}

TEST(Node3D, RotationAppliesZThenXThenY) {
  // Turning x̂ a quarter about z gives ŷ; a quarter about x then gives ẑ; a
  // quarter about y then gives x̂. Any other order ends elsewhere.
  const float q = glm::half_pi<float>();
  const glm::vec3 p = Node3D::basis({q, q, q}) * glm::vec3(1, 0, 0);
  EXPECT_NEAR(p.x, 1.0f, 1e-6f);
  EXPECT_NEAR(p.y, 0.0f, 1e-6f);
  EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  const glm::vec3 u = Node3D::basis({q, 0, q}) * glm::vec3(1, 0, 0);
  EXPECT_NEAR(u.z, 1.0f, 1e-6f) << "z first, then x";
}

TEST(Node3D, BasisMatchesAxisRotationsComposedYXZ) {
  const glm::vec3 angles[] = {{0.3f, -1.2f, 2.0f}, {-0.5f, 0.0f, 0.7f}, {1.1f, 3.0f, -2.5f}};
  for (const glm::vec3& e : angles) {
    const glm::mat4 want = glm::rotate(glm::mat4(1), e.y, {0, 1, 0}) *
                           glm::rotate(glm::mat4(1), e.x, {1, 0, 0}) *
                           glm::rotate(glm::mat4(1), e.z, {0, 0, 1});
    const glm::mat3 got = Node3D::basis(e);
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) EXPECT_NEAR(got[c][r], want[c][r], 1e-6f) << c << "," << r;
    }
  }
}

TEST(Node3D, ScaleAppliesBeforeRotationAndTranslationLast) {
  Node3D n;
  n.set_scale({2, 1, 1});
  n.set_rotation({0, 0, glm::half_pi<float>()});
  n.set_position({10, 0, 0});
  const glm::vec3 p = n.to_global({1, 0, 0});
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f) << "stretched along its own x, then turned onto y";
}

TEST(Node3D, TransformsComposeThroughPlainNodesAndRoundTrip) {
  Scene scene;
  auto* tilt = scene.root().emplace_child<Node3D>("tilt");
  tilt->set_position({0.5f, -1.0f, 2.0f});
  tilt->set_rotation({0.3f, -0.7f, 0.2f});
  tilt->set_scale({2.0f, 1.0f, 0.5f});
  auto* plain = tilt->emplace_child<Node>("group");
  auto* tile = plain->emplace_child<Node3D>("tile");
  tile->set_position({1.0f, 0.26f, 0.0f});
  tile->set_rotation({0.0f, 0.0f, 0.4f});

  const glm::vec3 origin = tile->global_position();
  const glm::vec3 expected = tilt->to_global({1.0f, 0.26f, 0.0f});
  EXPECT_NEAR(glm::distance(origin, expected), 0.0f, 1e-5f) << "the plain node passes the frame through";

  const glm::vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4.5f, 0.26f, 7}};
  for (const glm::vec3& g : points) {
    const glm::vec3 back = tile->to_global(tile->to_local(g));
    EXPECT_NEAR(glm::distance(back, g), 0.0f, 1e-4f);
  }
  // A pure translation checks the direction of to_local.
  auto* moved = scene.root().emplace_child<Node3D>("moved");
  moved->set_position({3, 0, 0});
  EXPECT_EQ(moved->to_local({4, 1, 0}), glm::vec3(1, 1, 0));
}

TEST(Node3D, VisibilityAndRevisionFollowTheTree) {
  Node3D parent;
  auto* child = parent.emplace_child<Node3D>("c");
  const auto before = child->revision();
  EXPECT_TRUE(child->visible_in_tree());
  parent.set_visible(false);
  EXPECT_TRUE(child->visible());
  EXPECT_FALSE(child->visible_in_tree());
  child->set_position({1, 2, 3});
  EXPECT_GT(child->revision(), before);
}
