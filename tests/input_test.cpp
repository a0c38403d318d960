// Input routing: the interface sees every event first and may keep it.
#include "core/input_router.h"
#include "core/ref.h"
#include "core/stick_repeat.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using eng::InputEvent;
using eng::InputRouter;
using eng::Key;

TEST(InputRouter, TheInterfaceMayConsumeAndTheGameGetsTheRest) {
  InputRouter router;
  std::vector<InputEvent::Kind> interface_saw, game_saw;
  // The interface keeps pointer presses (a button under them), passes the rest.
  router.set_interface([&](const InputEvent& e) {
    interface_saw.push_back(e.kind);
    return e.kind == InputEvent::Kind::POINTER;
  });
  router.set_game([&](const InputEvent& e) {
    game_saw.push_back(e.kind);
    return true;
  });
  EXPECT_TRUE(router.route(InputEvent::pointer({10, 20}, true)));
  EXPECT_TRUE(router.route(InputEvent::key_event(Key::LEFT, true)));
  EXPECT_TRUE(router.route(InputEvent::signal(InputEvent::Kind::BACK)));
  EXPECT_EQ(interface_saw.size(), 3u);
  EXPECT_EQ(game_saw, (std::vector{InputEvent::Kind::KEY, InputEvent::Kind::BACK}));
}

TEST(InputRouter, UnsetOrDeadHandlersAreSkipped) {
  InputRouter router;
  EXPECT_FALSE(router.route(InputEvent::motion({1, 1}))) << "nobody listens";
  int game_calls = 0;
  router.set_game([&](const InputEvent&) { return ++game_calls, false; });
  std::optional<eng::Life> hud_life(std::in_place);
  int interface_calls = 0;
  router.set_interface([&](const InputEvent&) { return ++interface_calls, true; }, hud_life->watch());
  EXPECT_TRUE(router.route(InputEvent::key_event(Key::SPACE, true)));
  hud_life.reset();  // the interface is gone; its handler must not run
  EXPECT_FALSE(router.route(InputEvent::key_event(Key::SPACE, false)));
  EXPECT_EQ(interface_calls, 1);
  EXPECT_EQ(game_calls, 1);
}

TEST(InputRouter, AHandlerMayReplaceHandlersWhileItRuns) {
  InputRouter router;
  int first = 0, second = 0;
  router.set_interface([&](const InputEvent&) {
    ++first;
    router.set_interface([&](const InputEvent&) { return ++second, true; });
    return false;  // the running handler has just been replaced
  });
  router.route(InputEvent::key_event(Key::A, true));
  router.route(InputEvent::key_event(Key::A, true));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The gamepad's stick as steps: a push is one step, held it repeats, and
// a stick wavering about the threshold or drifting in the dead zone steps
// no more.
TEST(StickRepeat, OnePushIsOneStepWhateverTheStickDoesOnTheWay) {
  using eng::StickAxis;
  using eng::StickRepeat;
  using Way = std::optional<glm::ivec2>;
  const Way none, right = glm::ivec2(1, 0), left = glm::ivec2(-1, 0), down = glm::ivec2(0, 1);
  const struct {
    const char* what;
    std::vector<std::pair<StickAxis, float>> moves;
    std::vector<Way> steps;  // after each move
  } cases[] = {
      {"a push out and back",
       {{StickAxis::X, 0.2f}, {StickAxis::X, 0.6f}, {StickAxis::X, 1.0f}, {StickAxis::X, 0}},
       {none, right, none, none}},
      {"wavering about the threshold while out",
       {{StickAxis::X, 0.55f}, {StickAxis::X, 0.45f}, {StickAxis::X, 0.55f}, {StickAxis::X, 0.35f}},
       {right, none, none, none}},
      {"back in past RELEASE, then out again",
       {{StickAxis::X, 0.9f}, {StickAxis::X, 0.25f}, {StickAxis::X, 0.9f}},
       {right, none, right}},
      {"drift in the dead zone",
       {{StickAxis::Y, 0.3f}, {StickAxis::X, -0.45f}, {StickAxis::Y, -0.4f}},
       {none, none, none}},
      {"the longer axis wins", {{StickAxis::X, -0.6f}, {StickAxis::Y, 0.2f}}, {left, none}},
      {"rolled round the rim, from right to down",
       {{StickAxis::X, 1.0f},
        {StickAxis::Y, 0.7f},
        {StickAxis::X, 0.7f},
        {StickAxis::Y, 1.0f},
        {StickAxis::X, 0.2f}},
       {right, none, none, none, down}},
      {"straight across from right to left", {{StickAxis::X, 1.0f}, {StickAxis::X, -1.0f}}, {right, left}},
  };
  for (const auto& c : cases) {
    StickRepeat stick;
    std::vector<Way> got;
    for (auto [axis, value] : c.moves) got.push_back(stick.move(axis, value));
    EXPECT_EQ(got, c.steps) << c.what;
  }
}

TEST(StickRepeat, AHeldStickRepeatsAfterAPauseThenSteadilyAndNeverInBursts) {
  using eng::StickRepeat;
  StickRepeat stick;
  EXPECT_FALSE(stick.advance(1.0)) << "a stick at rest never steps";
  ASSERT_TRUE(stick.move(eng::StickAxis::Y, -1.0f));
  EXPECT_EQ(stick.held(), glm::ivec2(0, -1));
  // Times a little either side of when the repeats are due: 0.4 s after
  // the push, then every 0.15 s, counted on from when each was due.
  const std::pair<double, bool> frames[] = {{0.39, false}, {0.02, true},  {0.13, false},
                                            {0.02, true},  {0.10, false}, {0.06, true}};
  for (auto [seconds, steps] : frames) {
    const auto way = stick.advance(seconds);
    EXPECT_EQ(way, steps ? std::optional(glm::ivec2(0, -1)) : std::nullopt) << seconds;
  }
  EXPECT_TRUE(stick.advance(2.0)) << "a long stall";
  EXPECT_FALSE(stick.advance(0.01)) << "gives one step, not the dozen it spanned";
  EXPECT_FALSE(stick.advance(0.13));
  EXPECT_TRUE(stick.advance(0.02)) << "and the next a period after it";
  stick.move(eng::StickAxis::Y, 0.0f);
  EXPECT_EQ(stick.held(), glm::ivec2(0));
  EXPECT_FALSE(stick.advance(1.0));
}
