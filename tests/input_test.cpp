// Input routing: the interface sees every event first and may keep it.
#include "core/input_router.h"
#include "core/ref.h"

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
