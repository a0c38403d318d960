// The platform layer without a window system: the frame loop over a null
// window, SDL's events turned into ours, the device facts' wording, window
// sizing, the clock and the random source. The real window is window_test.
#include "core/clock.h"
#include "core/random.h"
#include "platform/app.h"
#include "platform/frame_pace.h"
#include "platform/launch.h"
#include "platform/null_window.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

using eng::InputEvent;
using eng::Key;

namespace {

// The tests on the app share one log of strings: this node writes a line for its step, the draw
// hook and the input handler of AppFixture write theirs, and the order of the lines shows the
// order of work inside a frame. The app runs over a null window that counts what it presented and
// how long it was asked to wait. The other tests feed tables of facts or hand-made SDL events to
// plain functions and compare the answers, so they need no app.
class Stepper : public eng::Node {
 public:
  explicit Stepper(std::vector<std::string>& log) : _log(log) {}

 protected:
  void on_step(double dt) override { _log.push_back("step " + std::to_string(dt)); }

 private:
  // A reference, so the vector has to outlive the node. In AppFixture it does: log is declared
  // before app, and members are destroyed in reverse order.
  std::vector<std::string>& _log;
};

struct AppFixture : ::testing::Test {
  std::vector<std::string> log;
  // Not an owner: the app takes the window in SetUp, and this pointer is good for as long as app
  // lives.
  eng::NullWindow* window = nullptr;
  std::unique_ptr<eng::App> app;

  // Builds the app with its three writers to the log. The window's address must be taken before
  // the unique_ptr is moved into the app, since w is empty afterwards.
  void SetUp() override {
    auto w = std::make_unique<eng::NullWindow>(glm::ivec2(720, 1280));
    window = w.get();
    app = std::make_unique<eng::App>(std::move(w), eng::Device{}, std::vector<std::string>{"--mute"});
    app->scene().root().emplace_child<Stepper>(log);
    // The hook logs the count of frames presented before this one, because presenting comes after
    // drawing: the first drawn frame says "presented 0". Its return value tells the app whether
    // there is a picture to present, so an idle frame leaves the count as it was.
    app->set_draw([this](bool changed) {
      log.push_back(std::string(changed ? "draw" : "idle") + ", presented " +
                    std::to_string(window->presented()));
      return changed;
    });
    // CLOSE gets a line of its own so that a test can tell it from other input. Every other kind,
    // a key or a pause alike, reads "game: input".
    app->input().set_game([this](const InputEvent& e) {
      log.push_back(e.kind == InputEvent::Kind::CLOSE ? "game: close" : "game: input");
      return true;
    });
  }
};

}  // namespace

// The log proves the order up to the draw. That presenting comes last follows from the two counts:
// still 0 inside the hook, 1 once the frame has returned.
TEST_F(AppFixture, AFrameRoutesInputThenStepsThenDrawsThenPresents) {
  window->push(InputEvent::key_event(Key::LEFT, true));
  EXPECT_TRUE(app->frame(0.25));
  EXPECT_EQ(log, (std::vector<std::string>{"game: input", "step 0.250000", "draw, presented 0"}));
  EXPECT_EQ(window->presented(), 1);
}

// One ordinary frame is run first so that the presented count has something to hold: it stays 1
// through run(), which shows that the closing frame was not presented. The key queued behind the
// close leaves no line in the log, nor does a step.
TEST_F(AppFixture, ACloseRequestReachesTheGameAndEndsTheLoop) {
  EXPECT_TRUE(app->frame(0.0));
  window->push(InputEvent::signal(InputEvent::Kind::CLOSE));
  window->push(InputEvent::key_event(Key::A, true));
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(log.back(), "game: close") << "the close is heard, and nothing after it runs";
  EXPECT_EQ(window->presented(), 1);
  EXPECT_FALSE(app->frame(0.1)) << "a quitting app runs no more frames";
}

// Both timers are due at once and fire in the order they were set, so the exit code is 1 from the
// first. No frame is presented, since the quit comes during the step, ahead of the draw.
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
  // The tween writes into the local value, which must therefore live until the tween has ended.
  // With steps of 0.016 s it stands at 0.016, 0.032 and 0.048, so it passes its 0.04 s in the
  // third frame: three drawn frames, then an idle one with 4 presented.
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
  // The callback is empty on purpose: a timer that fires makes its frame a drawn one, whatever it
  // does. The key's frame was the fifth presented, so this timer's frame logs "presented 5".
  app->scene().after(0.1, [] {});
  app->scene().after(0.15, [this] { app->quit(0); });
  EXPECT_EQ(app->run(), 0);
  // The first timer is 0.1 s away and the second 0.05 s after it, so the longest sleep belongs to
  // the first. More than 0.05 shows that the loop did not wake at every frame's interval, and the
  // 1e-9 above allows for rounding.
  EXPECT_GT(window->longest_wait(), 0.05);
  EXPECT_LE(window->longest_wait(), 0.1 + 1e-9);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "draw, presented 5") != log.end())
      << "the timer's frame is drawn";
}

// Two frames are needed to reach the idle state, since the first is always drawn. The request is
// then used up by one draw: the frame after it is idle again.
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

// signal() calls the input handler directly and does not pass through the window's queue, which is
// why has_events() is still false after it. A pushed event does wait in the queue until a frame
// takes it.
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
  // Watches the game without keeping it alive, so that expired() can tell whether launch() let go
  // of the last owner.
  std::weak_ptr<void> owner;
  const int code = eng::launch({.make = [&owner] {
    auto app = std::make_shared<eng::App>(std::make_unique<eng::NullWindow>(), eng::Device{},
                                          std::vector<std::string>{});
    // The timer captures a plain pointer. Capturing the shared_ptr would make the app hold itself
    // through its own scene, and owner would not expire.
    app->scene().after(0.5, [app = app.get()] { app->quit(3); });
    owner = app;
    return eng::Launched{.owner = app, .app = app.get()};
  }});
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(owner.expired()) << "the game is let go once it has quit";
  // Here make returns neither an owner nor an app, so there is no loop to run and the result is
  // the exit code it gave.
  EXPECT_EQ(eng::launch({.make = [] { return eng::Launched{.exit_code = 7}; }}), 7)
      << "a game that could not start ends with its code";
}

// The one timer is 30 s off, so the wait is cut by the cap and not by the timer, and equals
// MAX_IDLE exactly. The hook is called on idle frames too, which lets it count five of them and
// end the run.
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

// A measured step is cut to 0.25 s, so an hour's gap does not run an hour of game at once. With a
// fixed step the argument of frame() is ignored: both 0.4 and 0.001 advance the game by 1/30 s,
// which logs as 0.033333.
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

// The viewport is the pixel size divided by the content scale: 1440 × 2560 over 2 gives 720 ×
// 1280. The safe area is already in viewport units and passes through unscaled; an empty one
// stands for the whole viewport.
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

TEST_F(AppFixture, AHiddenWindowDrawsNothingAndItsFirstFrameBackDrawsItAll) {
  app->frame(0.016);
  float value = 0;
  app->scene().tween()->to(eng::field(value), 1.0f, 0.1);
  window->set_visible(false);  // minimised
  // The log is cleared so that the counts below cover the hidden frames alone. Ten frames of 0.016
  // s make 0.16 s, past the tween's 0.1 s, and ten lines in total means that the draw hook was not
  // called even once.
  log.clear();
  int kept_time = 0;
  app->set_each_frame([&] { ++kept_time; });
  for (int i = 0; i < 10; ++i) app->frame(0.016);
  EXPECT_EQ(std::count(log.begin(), log.end(), "step 0.016000"), 10) << "the game goes on";
  EXPECT_EQ(kept_time, 10) << "and so does the music";
  EXPECT_EQ(log.size(), 10u) << "but nothing is drawn";
  EXPECT_EQ(window->presented(), 1);
  EXPECT_FALSE(app->pace().draw);

  // The tween has ended meanwhile, so only the window's return asks for
  // the picture.
  window->set_visible(true);
  app->frame(0.016);
  EXPECT_EQ(log.back(), "draw, presented 1");
  app->frame(0.016);
  EXPECT_EQ(log.back(), "idle, presented 2");

  // Scripted runs draw every frame, hidden or not.
  app->set_fixed_step(1.0 / 30.0);
  window->set_visible(false);
  app->frame(0.0);
  EXPECT_EQ(window->presented(), 2);
  EXPECT_EQ(log.back(), "idle, presented 2") << "the hook was called";
}

// The first frame is drawn and the second is idle, so the third can owe its draw to the window's
// request alone.
TEST_F(AppFixture, AWindowThatAsksForItsPictureAgainGetsItWhole) {
  app->frame(0.016);
  app->frame(0.016);
  EXPECT_EQ(log.back(), "idle, presented 1");
  window->ask_redraw();  // uncovered, or shown again
  app->frame(0.016);
  EXPECT_EQ(log.back(), "draw, presented 1");
}

TEST_F(AppFixture, ThePaceComesFromTheWindowAndTheRenderer) {
  window->set_refresh_rate(75.0);
  // Until the loop knows better, a swap is taken to wait for the display.
  EXPECT_EQ(app->pace().interval, 1.0 / 75.0);
  // timed tells whether the loop must hold the pace by its own timer. Here the swap is assumed to
  // do the waiting; software GL runs below the 75 Hz of the display, so there the timer takes
  // over.
  EXPECT_FALSE(app->pace().timed);
  app->set_software_gl(true);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::SOFTWARE_GL_FPS);
  EXPECT_TRUE(app->pace().timed);
  app->set_software_gl(false);
  window->set_focused(false);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::UNFOCUSED_FPS);
}

TEST_F(AppFixture, ADemoPlayingByItselfSlowsAWhileAfterTheLastInput) {
  app->set_software_gl(true);
  app->set_ambient(true);
  // Frames of the game's time pass without input: only then the slower pace.
  const auto frames = [&](double seconds) {
    // Steps of 0.05 s stay below the 0.25 s limit on a frame, so the game's time advances by the
    // full amount asked for. Taking 1e-9 off the end keeps rounding in the sum from adding a
    // frame.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) app->frame(0.05);
  };
  // Stops 0.1 s short of the limit, still at full pace; the 0.2 s that follow cross it. The motion
  // event then starts the count again from zero.
  frames(eng::App::AMBIENT_AFTER_INPUT - 0.1);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::SOFTWARE_GL_FPS);
  frames(0.2);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::AMBIENT_FPS);
  // The player moves the pointer: the full pace again, for a while.
  window->push(eng::InputEvent::motion({10, 10}));
  app->frame(0.05);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::SOFTWARE_GL_FPS);
  frames(eng::App::AMBIENT_AFTER_INPUT + 0.1);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::AMBIENT_FPS);
  // Out of the demo, a game keeps the full pace.
  app->set_ambient(false);
  EXPECT_EQ(app->pace().interval, 1.0 / eng::SOFTWARE_GL_FPS);
}

TEST(FramePace, FromTheDisplayTheRendererTheFocusAndTheWindowsState) {
  struct Case {
    const char* what;
    eng::PaceFacts facts;
    eng::FramePace want;
  };
  // The wanted values are draw, interval and timed. The slowest rate that applies sets the
  // interval, and timed is true where the swap would not hold that rate by itself. So software GL
  // is timed at 60 Hz but not on a 24 Hz display, where the waiting swap is already the slower of
  // the two. A display that tells no rate counts as 60 Hz.
  const Case cases[] = {
      {"vsync on a 60 Hz display", {.refresh_hz = 60, .swap_waits = true}, {true, 1 / 60.0, false}},
      {"vsync on a 144 Hz display", {.refresh_hz = 144, .swap_waits = true}, {true, 1 / 144.0, false}},
      {"a swap that does not wait: a timer at the refresh", {.refresh_hz = 75}, {true, 1 / 75.0, true}},
      {"a display that tells no rate", {.swap_waits = false}, {true, 1 / 60.0, true}},
      {"software GL",
       {.refresh_hz = 60, .swap_waits = true, .software_gl = true},
       {true, 1 / eng::SOFTWARE_GL_FPS, true}},
      {"software GL on a slower display keeps to the display",
       {.refresh_hz = 24, .swap_waits = true, .software_gl = true},
       {true, 1 / 24.0, false}},
      {"in the background",
       {.refresh_hz = 60, .swap_waits = true, .focused = false},
       {true, 1 / eng::UNFOCUSED_FPS, true}},
      {"software GL in the background",
       {.refresh_hz = 60, .software_gl = true, .focused = false},
       {true, 1 / eng::UNFOCUSED_FPS, true}},
      {"hidden or minimised", {.refresh_hz = 60, .swap_waits = true, .visible = false}, {false, 0.0, false}},
      {"a demo playing by itself on software GL",
       {.refresh_hz = 60, .swap_waits = true, .software_gl = true, .ambient = true},
       {true, 1 / eng::AMBIENT_FPS, true}},
      {"a demo playing by itself on a GPU keeps to the display",
       {.refresh_hz = 60, .swap_waits = true, .ambient = true},
       {true, 1 / 60.0, false}},
  };
  for (const Case& c : cases) {
    const eng::FramePace pace = eng::frame_pace(c.facts);
    EXPECT_EQ(pace.draw, c.want.draw) << c.what;
    EXPECT_DOUBLE_EQ(pace.interval, c.want.interval) << c.what;
    EXPECT_EQ(pace.timed, c.want.timed) << c.what;
  }
}

TEST(SwapProbe, TellsASwapThatWaitsForTheDisplayFromOneThatDoesNot) {
  struct Case {
    const char* what;
    double period, refresh_hz;
    bool waits;
  };
  // A frame time near the refresh period or longer counts as waiting, a much shorter one does not.
  // With no rate given, 60 Hz is taken: 1/144 s is far below 1/60 s, so the last case is judged
  // not to wait although its swaps are steady.
  const Case cases[] = {
      {"vsync at 60 Hz", 1 / 60.0, 60, true},
      {"vsync at 144 Hz", 1 / 144.0, 144, true},
      {"no vsync: frames as fast as drawn", 0.002, 60, false},
      {"drawing itself slower than the refresh", 0.05, 60, true},
      {"vsync at 144 Hz on a display that tells no rate: a 60 Hz timer", 1 / 144.0, 0, false},
  };
  for (const Case& c : cases) {
    eng::SwapProbe probe;
    // The driver's queue fills first: those frames never wait.
    for (std::size_t i = 0; i < eng::SwapProbe::SKIPPED; ++i) probe.add(0.001, c.refresh_hz);
    // Stops one sample short, to show that no verdict is given early. The odd frame added next is
    // the last sample needed: 0.1 s for the short periods, half a millisecond for the long ones.
    for (std::size_t i = 0; i + 1 < eng::SwapProbe::SAMPLES; ++i) probe.add(c.period, c.refresh_hz);
    EXPECT_FALSE(probe.decided()) << c.what;
    // One frame the system held up does not sway the verdict.
    probe.add(c.period < 0.01 ? 0.1 : 0.0005, c.refresh_hz);
    ASSERT_TRUE(probe.decided()) << c.what;
    EXPECT_EQ(probe.waits(), c.waits) << c.what;
    // Feeds a frame time that speaks against the verdict. The answer must hold, since a decided
    // probe does not change its mind.
    probe.add(c.waits ? 0.0001 : 1.0, c.refresh_hz);
    EXPECT_EQ(probe.waits(), c.waits) << c.what << ": decided once";
  }
}

TEST(WindowPlace, AKeptPlaceIsFittedToTheScreenAsItIsNow) {
  struct Case {
    const char* what;
    eng::Placement place;
    glm::ivec4 usable;
    eng::Placement want;
  };
  constexpr glm::ivec4 DESKTOP{0, 0, 1920, 1040};
  // The usable area is x, y, width, height. The size is cut to the area first, then the position
  // is moved so that the whole window lies inside. For the second case x becomes 1920 - 720 = 1200
  // and y 1040 - 900 = 140. On the second display x = 100 lies left of its edge at 1920 and moves
  // there, while y = 100 already fits.
  const Case cases[] = {
      {"fits", {{100, 50}, {720, 900}}, DESKTOP, {{100, 50}, {720, 900}}},
      {"beyond a screen that got smaller", {{2500, 1200}, {720, 900}}, DESKTOP, {{1200, 140}, {720, 900}}},
      {"larger than the screen", {{-10, -10}, {2000, 1500}}, DESKTOP, {{0, 0}, {1920, 1040}}},
      {"on a display left of this one that is gone",
       {{-1800, 100}, {720, 900}},
       DESKTOP,
       {{0, 100}, {720, 900}}},
      {"on a second display", {{100, 100}, {720, 900}}, {1920, 0, 1280, 1024}, {{1920, 100}, {720, 900}}},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::fit_within(c.place, c.usable), c.want) << c.what;
}

// A "--" is dropped only directly after the program's name; the later one in separated is an
// argument like any other and stays. With a count of 1 there is nothing but the program, and the
// list is empty.
TEST(UserArgs, DropTheProgramAndALeadingSeparator) {
  const char* plain[] = {"game", "--autotest", "--lang=ru"};
  const char* separated[] = {"game", "--", "--w=400", "--"};
  EXPECT_EQ(eng::user_args(3, plain), (std::vector<std::string>{"--autotest", "--lang=ru"}));
  EXPECT_EQ(eng::user_args(4, separated), (std::vector<std::string>{"--w=400", "--"}));
  EXPECT_TRUE(eng::user_args(1, plain).empty());
}

// The size is capped at 720 × 1280 and otherwise keeps the 9:16 shape in whole pixels. From 1040
// usable rows 976 are taken, and 976 × 9 / 16 = 549. With 400 columns the height is 400 × 16 / 9,
// cut to 711.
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

TEST(WindowFit, ContentScaleShowsAPhoneTheDesktopsLayout) {
  struct Case {
    const char* what;
    glm::vec2 points;
    float ratio;
    glm::vec2 viewport;  // what the interface is laid out for
  };
  // The shorter side gets at least 720 units; from there up a unit is a point. The portrait phone
  // has 390 × 3 = 1170 pixels across, so its scale is 1170 / 720 = 1.625 and its height 2532 /
  // 1.625 = 1558.2 units. The tablet's 820 points are enough, so its scale is the pixel ratio, 2.
  const Case cases[] = {
      {"a phone, portrait", {390, 844}, 3.0f, {720, 1558.2f}},
      {"the same phone, landscape", {844, 390}, 3.0f, {1558.2f, 720}},
      {"another phone", {412, 915}, 2.625f, {720, 1599.0f}},
      {"a tablet: a unit a point", {820, 1180}, 2.0f, {820, 1180}},
      {"a desktop page", {1280, 720}, 1.0f, {1280, 720}},
      {"a dense desktop page", {1920, 1080}, 2.0f, {1920, 1080}},
      {"a small desktop page", {900, 600}, 1.0f, {1080, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float scale = eng::fit_content_scale(c.points, c.ratio);
    const glm::vec2 viewport = c.points * c.ratio / scale;
    EXPECT_NEAR(viewport.x, c.viewport.x, 0.1f);
    EXPECT_NEAR(viewport.y, c.viewport.y, 0.1f);
  }
  EXPECT_GT(eng::fit_content_scale({0, 0}, 1.0f), 0.0f) << "a window not yet sized divides by nothing";
}

TEST(WindowFit, APageDrawsAtTheDevicesResolutionUpToItsPixelLimit) {
  struct Case {
    const char* what;
    glm::vec2 points;
    float device, want;
  };
  // The device's own ratio is used until the page would have too many pixels. At 1920 × 1080
  // points a ratio of 2 would make 8.3 million; 1.5055 brings it down to about 4.7 million. The
  // ratio has a floor of 1, even for a page whose points alone exceed the limit.
  const Case cases[] = {
      {"a phone at 3 pixels a point", {390, 844}, 3.0f, 3.0f},
      {"a phone at 2.625", {412, 915}, 2.625f, 2.625f},
      {"the densest phones", {412, 915}, 3.5f, 3.5f},
      {"a desktop page", {1280, 720}, 1.0f, 1.0f},
      {"a dense desktop screen filled", {1920, 1080}, 2.0f, 1.5055f},
      {"never below a pixel a point", {4000, 3000}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float ratio = eng::page_pixel_ratio(c.points, c.device);
    EXPECT_NEAR(ratio, c.want, 1e-3f);
    // The limit is checked only above the floor: 4000 × 3000 at ratio 1 is 12 million pixels and
    // rightly over it. The factor 1.0001 leaves room for float rounding.
    if (ratio > 1.0f) {
      EXPECT_LE(c.points.x * c.points.y * ratio * ratio, eng::MAX_PAGE_PIXELS * 1.0001f);
    }
  }
}

TEST(SdlDevice, SystemNamesAndLanguages) {
  const std::pair<const char*, const char*> names[] = {{"Linux", "Linux"},    {"Windows", "Windows"},
                                                       {"Mac OS X", "macOS"}, {"Android", "Android"},
                                                       {"iOS", "iOS"},        {"Emscripten", "Web"}};
  for (auto [sdl, ours] : names) EXPECT_EQ(eng::os_name_from_sdl(sdl), ours);
  // The language is the part before the underscore, in lower case, so that a region or the
  // system's spelling makes no difference.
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

  // The same event is used again, so every field that matters to the next check has to be set
  // anew, the repeat flag among them.
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_KP_ENTER;
  got = eng::translate_sdl_event(e, {1, 1});
  EXPECT_EQ(got->key, Key::KP_ENTER) << "the keypad's Enter is a key of its own";
  EXPECT_FALSE(got->pressed);

  const std::pair<SDL_Keycode, Key> named[] = {{SDLK_ESCAPE, Key::ESCAPE},   {SDLK_BACKSPACE, Key::BACKSPACE},
                                               {SDLK_RETURN, Key::ENTER},    {SDLK_SPACE, Key::SPACE},
                                               {SDLK_LEFT, Key::LEFT},       {SDLK_DOWN, Key::DOWN},
                                               {SDLK_F12, Key::F12},         {SDLK_7, Key::NUM_7},
                                               {SDLK_MINUS, Key::MINUS},     {SDLK_EQUALS, Key::EQUALS},
                                               {SDLK_KP_PLUS, Key::KP_PLUS}, {SDLK_KP_MINUS, Key::KP_MINUS}};
  for (auto [sdl, ours] : named) EXPECT_EQ(eng::key_from_sdl(sdl), ours) << sdl;

  // Shift is told, either one: Shift+Tab goes back.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_TAB;
  // Left Ctrl is in the list to show that the flag comes from the Shift bits and not from just any
  // modifier.
  for (auto [mod, shift] : {std::pair{KMOD_NONE, false}, std::pair{KMOD_LSHIFT, true},
                            std::pair{KMOD_RSHIFT, true}, std::pair{KMOD_LCTRL, false}}) {
    e.key.keysym.mod = static_cast<Uint16>(mod);
    EXPECT_EQ(eng::translate_sdl_event(e, {1, 1})->shift, shift) << mod;
  }
}

TEST(SdlInput, ADroppedFileComesWithItsPathAndAPinchWithItsChange) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  char name[] = "/home/me/Pictures/Пёс.jpg";
  // SDL's field is a plain char pointer, hence the array that is not const. It lives on the stack,
  // so the translation must copy the path and must not free it.
  e.drop.file = name;
  auto got = eng::translate_sdl_event(e, {1, 1});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, InputEvent::Kind::DROP);
  EXPECT_EQ(got->path, name);
  e.drop.file = nullptr;
  EXPECT_FALSE(eng::translate_sdl_event(e, {1, 1}));

  // SDL_Event is a union: the drop's fields share their bytes with the gesture's, so the event is
  // cleared before it takes another shape.
  e = SDL_Event{};
  e.type = SDL_MULTIGESTURE;
  e.mgesture.numFingers = 2;
  e.mgesture.dDist = 0.03f;
  got = eng::translate_sdl_event(e, {1, 1});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, InputEvent::Kind::PINCH);
  EXPECT_FLOAT_EQ(got->value, 0.03f);
  // Three fingers, or two that turned without spreading, are no pinch.
  e.mgesture.numFingers = 3;
  EXPECT_FALSE(eng::translate_sdl_event(e, {1, 1}));
  e.mgesture.numFingers = 2;
  e.mgesture.dDist = 0.0f;
  EXPECT_FALSE(eng::translate_sdl_event(e, {1, 1}));
}

// The key's first press makes the one BACK event. The repeats of a held button and its release
// give nothing, so one press cannot go back two screens.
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
  // The second argument is the factor from SDL's coordinates to viewport units: (100, 300) times
  // 0.5 is (50, 150).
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
  // The sign is turned round, since SDL counts a turn away from the user as positive. The amount
  // is not scaled by the factor, but the pointer's position is: (20, 40) becomes (10, 20).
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

  // The left stick, one axis an event, full at both ends; the other stick and the triggers are nobody's.
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  // The range of a Sint16 is uneven, so both 32767 and -32768 must reach a full 1 in size. The
  // empty optional marks axes that should give no event.
  const struct {
    Uint8 axis;
    Sint16 value;
    std::optional<std::pair<eng::StickAxis, float>> expected;
  } axes[] = {{SDL_CONTROLLER_AXIS_LEFTX, 32767, std::pair{eng::StickAxis::X, 1.0f}},
              {SDL_CONTROLLER_AXIS_LEFTX, -32768, std::pair{eng::StickAxis::X, -1.0f}},
              {SDL_CONTROLLER_AXIS_LEFTY, 16384, std::pair{eng::StickAxis::Y, 0.5f}},
              {SDL_CONTROLLER_AXIS_RIGHTX, 32767, std::nullopt},
              {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, std::nullopt}};
  for (const auto& a : axes) {
    axis.caxis.axis = a.axis;
    axis.caxis.value = a.value;
    got = eng::translate_sdl_event(axis, {1, 1});
    // Must stop the test on a mismatch: the lines below read a.expected, which may be empty. Where
    // both are empty as expected, the loop goes on to the next axis.
    ASSERT_EQ(got.has_value(), a.expected.has_value()) << int(a.axis);
    if (!got) continue;
    EXPECT_EQ(got->kind, InputEvent::Kind::STICK);
    EXPECT_EQ(got->axis, a.expected->first);
    EXPECT_NEAR(got->value, a.expected->second, 1e-4) << a.value;
  }

  e.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(eng::translate_sdl_event(e, {1, 1})->kind, InputEvent::Kind::PAUSED);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  EXPECT_EQ(eng::translate_sdl_event(e, {1, 1})->kind, InputEvent::Kind::RESUMED);
  e.type = SDL_QUIT;
  EXPECT_EQ(eng::translate_sdl_event(e, {1, 1})->kind, InputEvent::Kind::CLOSE);
}

TEST(Clock, LocalDateFollowsTheTimeZone) {
  const char* saved = std::getenv("TZ");
  // The text is copied because setenv may overwrite what getenv pointed to. Afterwards saved
  // serves just to tell a variable that was set from one that was not, so that the right one of
  // the two is restored.
  const std::string old = saved ? saved : "";
  // 2023-11-14 22:13:20 UTC is already the 15th three hours east.
  const std::time_t when = 1700000000;
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(eng::local_date(when), (eng::Date{2023, 11, 14}));
  // POSIX counts the offset westward, so -3 means three hours east of UTC: 22:13 becomes 01:13 of
  // the next day. The zone belongs to the whole process, and tzset makes the C library read it
  // again after each change.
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
    // The result is not needed, but b has to make the same draw as a, or the two would be out of
    // step in the next round.
    b.between(-2, 2);
    EXPECT_GE(k, -2);
    EXPECT_LE(k, 2);
  }
  // Sources made back to back must not repeat one another.
  std::set<double> firsts;
  // A set drops duplicates, so eight entries mean eight different first draws.
  for (int i = 0; i < 8; ++i) firsts.insert(eng::Random().unit());
  EXPECT_EQ(firsts.size(), 8u);
}
