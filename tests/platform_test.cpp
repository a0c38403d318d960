// The platform layer without a window system: the frame loop over a null
// window, SDL's events turned into ours, the device facts' wording, window
// sizing, the clock and the random source. The real window is window_test.
#include "core/clock.h"
#include "core/random.h"
#include "platform/app.h"
#include "platform/launch.h"
#include "platform/null_window.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using eng::InputEvent;
using eng::Key;

namespace {

class Stepper : public eng::Node {
 public:
  explicit Stepper(std::vector<std::string>& log) : _log(log) {}

 protected:
  void on_step(double dt) override { _log.push_back("step " + std::to_string(dt)); }

 private:
  std::vector<std::string>& _log;
};

struct AppFixture : ::testing::Test {
  std::vector<std::string> log;
  eng::NullWindow* window = nullptr;
  std::unique_ptr<eng::App> app;

  void SetUp() override {
    auto w = std::make_unique<eng::NullWindow>(glm::ivec2(720, 1280));
    window = w.get();
    app = std::make_unique<eng::App>(std::move(w), eng::Device{}, std::vector<std::string>{"--mute"});
    app->scene().root().emplace_child<Stepper>(log);
    app->set_draw([this](bool changed) {
      log.push_back(std::string(changed ? "draw" : "idle") + ", presented " +
                    std::to_string(window->presented()));
      return changed;
    });
    app->input().set_game([this](const InputEvent& e) {
      log.push_back(e.kind == InputEvent::Kind::CLOSE ? "game: close" : "game: input");
      return true;
    });
  }
};

}  // namespace

TEST_F(AppFixture, AFrameRoutesInputThenStepsThenDrawsThenPresents) {
  window->push(InputEvent::key_event(Key::LEFT, true));
  EXPECT_TRUE(app->frame(0.25));
  EXPECT_EQ(log, (std::vector<std::string>{"game: input", "step 0.250000", "draw, presented 0"}));
  EXPECT_EQ(window->presented(), 1);
}

TEST_F(AppFixture, ACloseRequestReachesTheGameAndEndsTheLoop) {
  EXPECT_TRUE(app->frame(0.0));
  window->push(InputEvent::signal(InputEvent::Kind::CLOSE));
  window->push(InputEvent::key_event(Key::A, true));
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(log.back(), "game: close") << "the close is heard, and nothing after it runs";
  EXPECT_EQ(window->presented(), 1);
  EXPECT_FALSE(app->frame(0.1)) << "a quitting app runs no more frames";
}

TEST_F(AppFixture, QuitFromATimerStopsWithItsExitCode) {
  app->scene().after(0.0, [this] { app->quit(1); });
  app->scene().after(0.0, [this] { app->quit(0); });  // too late: the first reason stands
  EXPECT_EQ(app->run(), 1);
  EXPECT_TRUE(app->quitting());
  EXPECT_EQ(window->presented(), 0);
}

TEST_F(AppFixture, IdleFramesDrawNothingAndTheLoopSleepsUntilTheNextTimer) {
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "draw, presented 0") << "the first frame is always drawn";
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "idle, presented 1") << "nothing moved: nothing to present";

  // A tween runs: drawn every frame until the one in which it ends.
  float value = 0;
  app->scene().tween()->to(eng::field(value), 1.0f, 0.04);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(app->frame(0.016));
    EXPECT_EQ(log.back(), "draw, presented " + std::to_string(1 + i));
  }
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "idle, presented 4");

  // Input and a timer that fires change the picture too; the loop sleeps
  // until the next timer, never longer than MAX_IDLE.
  window->push(InputEvent::key_event(Key::A, true));
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "draw, presented 4");
  app->scene().after(0.1, [] {});
  app->scene().after(0.15, [this] { app->quit(0); });
  EXPECT_EQ(app->run(), 0);
  EXPECT_GT(window->longest_wait(), 0.05);
  EXPECT_LE(window->longest_wait(), 0.1 + 1e-9);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "draw, presented 5") != log.end())
      << "the timer's frame is drawn";
}

TEST_F(AppFixture, AnInvalidatedPictureIsDrawnWholeOnceOnAnIdleFrame) {
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "idle, presented 1");
  app->invalidate();
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "draw, presented 1");
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_EQ(log.back(), "idle, presented 2");
}

TEST_F(AppFixture, ASignalReachesTheGameAtOnceBetweenFrames) {
  app->signal(InputEvent::Kind::PAUSED);
  EXPECT_EQ(log, std::vector<std::string>{"game: input"}) << "no frame ran for it";
  EXPECT_FALSE(window->has_events());
  window->push(InputEvent::key_event(Key::A, true));
  EXPECT_TRUE(window->has_events()) << "the loop of a browser asks before it runs a frame";
  EXPECT_TRUE(window->has_events()) << "asking takes nothing";
  EXPECT_TRUE(app->frame(0.016));
  EXPECT_FALSE(window->has_events());
}

TEST(Launch, TheDesktopMakesTheGameAndRunsItsLoopToItsExitCode) {
  std::weak_ptr<void> owner;
  const int code = eng::launch({.make = [&owner] {
    auto app = std::make_shared<eng::App>(std::make_unique<eng::NullWindow>(), eng::Device{},
                                          std::vector<std::string>{});
    app->scene().after(0.5, [app = app.get()] { app->quit(3); });
    owner = app;
    return eng::Launched{.owner = app, .app = app.get()};
  }});
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(owner.expired()) << "the game is let go once it has quit";
  EXPECT_EQ(eng::launch({.make = [] { return eng::Launched{.exit_code = 7}; }}), 7)
      << "a game that could not start ends with its code";
}

TEST(AppIdle, WithNothingDueForLongTheLoopStillWakesToFeedStreamedMusic) {
  auto w = std::make_unique<eng::NullWindow>();
  eng::NullWindow* window = w.get();
  eng::App app(std::move(w), eng::Device{}, {});
  app.scene().after(30.0, [] {});
  int frames = 0;
  app.set_draw([&](bool) {
    if (++frames == 5) app.quit(0);
    return false;
  });
  app.run();
  EXPECT_EQ(window->longest_wait(), eng::App::MAX_IDLE) << "streamed music holds under a second of sound";
}

TEST_F(AppFixture, AStallAdvancesTheGameByAQuarterSecondAndAFixedStepByItself) {
  app->frame(3600.0);  // a laptop woken after an hour
  EXPECT_EQ(log[0], "step 0.250000");
  app->set_fixed_step(1.0 / 30.0);
  log.clear();
  app->frame(0.4);
  app->frame(0.001);
  EXPECT_EQ(log, (std::vector<std::string>{"step 0.033333", "idle, presented 1", "step 0.033333",
                                           "idle, presented 1"}));
  // A fixed step never sleeps: the run goes as fast as the frames are drawn.
  app->scene().after(0.5, [this] { app->quit(0); });
  app->run();
  EXPECT_EQ(window->waits(), 0);
}

TEST_F(AppFixture, ViewportUnitsAreWindowPixelsOverTheContentScale) {
  window->set_content_scale(2.0f);  // a dense screen: 720 × 1280 units drawn with 1440 × 2560 pixels
  window->set_safe_area({0, 40, 720, 1240});  // a status bar across the top
  EXPECT_EQ(window->pixel_size(), glm::ivec2(1440, 2560));
  EXPECT_EQ(app->viewport_size(), glm::vec2(720, 1280));
  EXPECT_EQ(app->safe_area(), glm::vec4(0, 40, 720, 1240));
  window->set_safe_area({});
  EXPECT_EQ(app->safe_area(), glm::vec4(0, 0, 720, 1280)) << "the whole window by default";
  EXPECT_EQ(app->args(), std::vector<std::string>{"--mute"});
  EXPECT_STREQ(eng::App::version(), VQ_EXPECTED_VERSION);
}

TEST(UserArgs, DropTheProgramAndALeadingSeparator) {
  const char* plain[] = {"game", "--autotest", "--lang=ru"};
  const char* separated[] = {"game", "--", "--w=400", "--"};
  EXPECT_EQ(eng::user_args(3, plain), (std::vector<std::string>{"--autotest", "--lang=ru"}));
  EXPECT_EQ(eng::user_args(4, separated), (std::vector<std::string>{"--w=400", "--"}));
  EXPECT_TRUE(eng::user_args(1, plain).empty());
}

TEST(WindowFit, PortraitNineBySixteenThatFitsTheDesktop) {
  struct Case {
    glm::ivec2 usable, want;
  };
  const Case cases[] = {
      {{2560, 1400}, {720, 1280}},  // room enough
      {{1920, 1040}, {549, 976}},   // a 1080p desktop: as tall as fits under the title bar
      {{400, 1600}, {400, 711}},    // narrow: the width decides
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::fit_portrait(c.usable), c.want) << c.usable.x << "x" << c.usable.y;
  }
}

TEST(SdlDevice, SystemNamesAndLanguages) {
  const std::pair<const char*, const char*> names[] = {{"Linux", "Linux"},    {"Windows", "Windows"},
                                                       {"Mac OS X", "macOS"}, {"Android", "Android"},
                                                       {"iOS", "iOS"},        {"Emscripten", "Web"}};
  for (auto [sdl, ours] : names) EXPECT_EQ(eng::os_name_from_sdl(sdl), ours);
  EXPECT_EQ(eng::language_of("pt_BR"), "pt");
  EXPECT_EQ(eng::language_of("RU"), "ru");
  EXPECT_EQ(eng::language_of(""), "en");
}

TEST(SdlInput, KeysKeepTheirCodeAndRepeatFlag) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_w;
  e.key.repeat = 1;
  auto got = eng::translate_sdl_event(e, {1, 1});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->key, Key::W);
  EXPECT_TRUE(got->pressed && got->repeat);

  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_KP_ENTER;
  got = eng::translate_sdl_event(e, {1, 1});
  EXPECT_EQ(got->key, Key::KP_ENTER) << "the keypad's Enter is a key of its own";
  EXPECT_FALSE(got->pressed);

  const std::pair<SDL_Keycode, Key> named[] = {{SDLK_ESCAPE, Key::ESCAPE}, {SDLK_BACKSPACE, Key::BACKSPACE},
                                               {SDLK_RETURN, Key::ENTER},  {SDLK_SPACE, Key::SPACE},
                                               {SDLK_LEFT, Key::LEFT},     {SDLK_DOWN, Key::DOWN},
                                               {SDLK_F12, Key::F12},       {SDLK_7, Key::NUM_7}};
  for (auto [sdl, ours] : named) EXPECT_EQ(eng::key_from_sdl(sdl), ours) << sdl;
}

TEST(SdlInput, TheBackButtonIsTheSystemBackRequestOncePerPress) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  auto got = eng::translate_sdl_event(e, {1, 1});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, InputEvent::Kind::BACK);
  e.key.repeat = 1;
  EXPECT_FALSE(eng::translate_sdl_event(e, {1, 1}));
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  EXPECT_FALSE(eng::translate_sdl_event(e, {1, 1}));
}

TEST(SdlInput, LeftButtonAndTouchBecomePointerEventsInViewportUnits) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 300;
  auto got = eng::translate_sdl_event(e, {0.5f, 0.5f});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, InputEvent::Kind::POINTER);
  EXPECT_TRUE(got->pressed);
  EXPECT_FALSE(got->touch);
  EXPECT_EQ(got->position, glm::vec2(50, 150));

  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse event made of a touch
  e.type = SDL_MOUSEBUTTONUP;
  got = eng::translate_sdl_event(e, {1, 1});
  EXPECT_TRUE(got->touch);
  EXPECT_FALSE(got->pressed);

  e.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(eng::translate_sdl_event(e, {1, 1})) << "only the left button is the game's pointer";

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.0f;  // a turn away from the user scrolls toward the top
  wheel.wheel.mouseX = 20;
  wheel.wheel.mouseY = 40;
  got = eng::translate_sdl_event(wheel, {0.5f, 0.5f});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, InputEvent::Kind::WHEEL);
  EXPECT_EQ(got->wheel, glm::vec2(0, -1));
  EXPECT_EQ(got->position, glm::vec2(10, 20));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  EXPECT_FALSE(eng::translate_sdl_event(finger, {1, 1})) << "the touch already came as a mouse event";
}

TEST(SdlInput, PadButtonsAndSystemNotifications) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
  auto got = eng::translate_sdl_event(e, {1, 1});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, InputEvent::Kind::PAD);
  EXPECT_EQ(got->pad, eng::PadButton::DPAD_UP);
  EXPECT_TRUE(got->pressed);

  e.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(eng::translate_sdl_event(e, {1, 1})->kind, InputEvent::Kind::PAUSED);
  e.type = SDL_QUIT;
  EXPECT_EQ(eng::translate_sdl_event(e, {1, 1})->kind, InputEvent::Kind::CLOSE);
}

TEST(Clock, LocalDateFollowsTheTimeZone) {
  const char* saved = std::getenv("TZ");
  const std::string old = saved ? saved : "";
  // 2023-11-14 22:13:20 UTC is already the 15th three hours east.
  const std::time_t when = 1700000000;
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(eng::local_date(when), (eng::Date{2023, 11, 14}));
  setenv("TZ", "EAST-3", 1);
  tzset();
  EXPECT_EQ(eng::local_date(when), (eng::Date{2023, 11, 15}));
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  const auto a = eng::ticks_msec();
  EXPECT_GE(eng::ticks_msec(), a) << "monotonic";
}

TEST(Random, SeededDrawsRepeatAndUnseededSourcesDiffer) {
  eng::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const double u = a.unit();
    EXPECT_EQ(u, b.unit());
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    const int k = a.between(-2, 2);
    b.between(-2, 2);
    EXPECT_GE(k, -2);
    EXPECT_LE(k, 2);
  }
  // Sources made back to back must not repeat one another.
  std::set<double> firsts;
  for (int i = 0; i < 8; ++i) firsts.insert(eng::Random().unit());
  EXPECT_EQ(firsts.size(), 8u);
}
