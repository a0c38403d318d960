// The real window: a hidden SDL window with its GL 3.3 core context, and the
// frame loop drawing into it. Needs a display: run under xvfb-run -a, or with
// SDL_VIDEODRIVER=offscreen and no X server; skipped where neither works.
#include "image/image.h"
#include "platform/app.h"
#include "platform/backend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// Last: X's headers define macros (None, Bool) that would clash with the others.
#include <SDL_syswm.h>

using eng::InputEvent;

// SDL's video start-up keeps memory for the life of the process (its
// system-bus connection, the GL driver's one-time set-up, unloaded before
// exit so its frames cannot be named), which a sanitizer build reports as
// leaks at exit. They are the libraries' own; leak checks of our code run in
// the other test programs, which open no window.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

TEST(SdlWindow, AHiddenWindowWithAGl33CoreContext) {
  std::string error;
  eng::WindowConfig config;
  config.size = {360, 640};
  config.hidden = true;
  auto window = eng::open_window(config, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  EXPECT_EQ(window->size(), glm::ivec2(360, 640));
  EXPECT_EQ(window->pixel_size(), glm::ivec2(360, 640));
  EXPECT_FLOAT_EQ(window->content_scale(), 1.0f);
  EXPECT_EQ(window->safe_area(), glm::vec4(0, 0, 360, 640));

  // libepoxy finds the functions of the context the window made current.
  EXPECT_GE(epoxy_gl_version(), 33);
  EXPECT_FALSE(epoxy_is_desktop_gl() && epoxy_has_gl_extension("GL_ARB_compatibility"))
      << "a core profile, not a compatibility one";
  window->present();
  window->set_size({400, 700});
  std::vector<InputEvent> events;
  window->poll_events(events);  // lets the window system apply the resize
  EXPECT_EQ(window->size(), glm::ivec2(400, 700));

  // The per-user directory follows the system's rule; point it into a
  // scratch folder so the test leaves the home directory alone.
  const auto scratch = std::filesystem::temp_directory_path() / "vq-platform-test";
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  const eng::Device device = eng::query_device("", "varlo-quendra-15");
  EXPECT_EQ(device.os_name, "Linux");
  EXPECT_FALSE(device.language.empty());
  EXPECT_FALSE(device.vibrate) << "a desktop has nothing to vibrate";
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "varlo-quendra-15"));
  EXPECT_EQ(std::filesystem::path(device.user_dir).parent_path().parent_path(), scratch);
  std::filesystem::remove_all(scratch);
}

TEST(SdlWindow, TheFrameLoopDrawsIntoTheWindowThroughItsHook) {
  std::string error;
  eng::WindowConfig config;
  config.size = {180, 320};
  config.hidden = true;
  auto window = eng::open_window(config, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  eng::App app(std::move(window), eng::Device{}, {});
  EXPECT_EQ(app.viewport_size(), glm::vec2(180, 320));
  // The hook draws a dark frame with a light band, as a renderer would,
  // and keeps what it drew before the buffers swap.
  eng::Image shot(180, 320, 4);
  int frames = 0;
  app.set_draw([&](bool) {
    glViewport(0, 0, 180, 320);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(20, 140, 140, 40);
    glClearColor(0.9f, 0.7f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // GL's rows start at the bottom, the image's at the top.
    for (int y = 0; y < 320; ++y)
      glReadPixels(0, 319 - y, 180, 1, GL_RGBA, GL_UNSIGNED_BYTE, shot.data() + y * 180 * 4);
    ++frames;
    return true;
  });
  app.scene().after(0.05, [&] { app.quit(3); });
  while (app.frame(0.03)) {
  }
  EXPECT_EQ(frames, 1) << "the quitting frame draws nothing";
  EXPECT_EQ(app.exit_code(), 3);
  const std::uint8_t* band = shot.data() + (160 * 180 + 90) * 4;
  const std::uint8_t* corner = shot.data() + (5 * 180 + 5) * 4;
  EXPECT_NEAR(band[0], 230, 1);
  EXPECT_NEAR(corner[2], 51, 1);
  std::filesystem::create_directories("renders");
  EXPECT_TRUE(shot.write_png("renders/window_test.png"));
}

TEST(SdlWindow, LosingTheFocusItHadOrBeingMinimisedMakesItInactive) {
  std::string error;
  auto window = eng::open_window({.size = {200, 200}, .hidden = true}, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  const auto push = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  const auto inactive = [&] {
    std::vector<InputEvent> events;
    window->poll_events(events);
    return std::count_if(events.begin(), events.end(),
                         [](const InputEvent& e) { return e.kind == InputEvent::Kind::INACTIVE; });
  };
  // A window never given the focus (a headless X server has no window
  // manager to give it) counts as focused all along.
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(inactive(), 0);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(inactive(), 1);
  push(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(inactive(), 1);
  EXPECT_FALSE(window->visible());
  push(SDL_WINDOWEVENT_RESTORED);
  const int redraws = window->redraws_asked();
  EXPECT_EQ(inactive(), 0);
  EXPECT_TRUE(window->visible());
  EXPECT_GT(window->redraws_asked(), redraws) << "back on screen, the picture is drawn whole";
}

// Under xvfb-run no window manager runs: the window covers the screen by
// itself, and its sizes are the X server's, not what SDL was asked for.
TEST(SdlWindow, FullscreenWithoutAWindowManagerCoversTheScreenAndComesBack) {
  std::string error;
  auto window = eng::open_window({.size = {300, 400}, .hidden = true}, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  const glm::ivec2 before = window->position();
  for (int round = 0; round < 2; ++round) {
    window->set_fullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(window->pixel_size(), glm::ivec2(screen.w, screen.h));
    EXPECT_EQ(window->size(), window->pixel_size());
    window->set_fullscreen(false);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->pixel_size(), glm::ivec2(300, 400)) << "round " << round;
    EXPECT_EQ(window->position(), before);
  }
}

TEST(SdlWindow, APlaceKeptFromALargerScreenOpensWithinThisOne) {
  std::string error;
  auto window =
      eng::open_window({.size = {5000, 300}, .position = glm::ivec2(-7000, 9000), .hidden = true}, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_EQ(window->size(), glm::ivec2(usable.w, 300));
  EXPECT_EQ(window->position(), glm::ivec2(usable.x, usable.y + usable.h - 300));
  EXPECT_EQ(window->placement(), (eng::Placement{window->position(), window->size()}));
}

int close_requests(eng::Window& window) {
  std::vector<InputEvent> events;
  window.poll_events(events);
  return static_cast<int>(std::count_if(
      events.begin(), events.end(), [](const InputEvent& e) { return e.kind == InputEvent::Kind::CLOSE; }));
}

TEST(SdlWindow, EveryWayTheWindowGoesIsOneCloseRequest) {
  std::string error;
  auto window = eng::open_window({.size = {200, 200}, .hidden = true}, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  // The close button: the window's own request, then SDL's quit.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(close_requests(*window), 1);
}

TEST(SdlWindow, AWindowDestroyedFromOutsideIsACloseRequestNotAnXError) {
  std::string error;
  auto window = eng::open_window({.size = {200, 200}, .hidden = true}, error);
  if (!window) GTEST_SKIP() << "no display here (run under xvfb-run -a): " << error;
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
    GTEST_SKIP() << "not an X11 window";
  // As xdotool windowclose does it, over a connection of its own.
  void* xlib = SDL_LoadObject("libX11.so.6");
  ASSERT_NE(xlib, nullptr);
  const auto open_display =
      reinterpret_cast<Display* (*)(const char*)>(SDL_LoadFunction(xlib, "XOpenDisplay"));
  const auto destroy = reinterpret_cast<int (*)(Display*, Window)>(SDL_LoadFunction(xlib, "XDestroyWindow"));
  const auto close_display = reinterpret_cast<int (*)(Display*)>(SDL_LoadFunction(xlib, "XCloseDisplay"));
  Display* other = open_display(nullptr);
  ASSERT_NE(other, nullptr);
  destroy(other, info.info.x11.window);
  close_display(other);
  // The frame drawn meanwhile goes to a window that is no more.
  window->present();
  int closes = 0;
  for (int i = 0; i < 50 && closes == 0; ++i) {
    window->wait_events(0.02);
    closes += close_requests(*window);
  }
  EXPECT_EQ(closes, 1);
  window->present();
  EXPECT_EQ(close_requests(*window), 0) << "told once";
  window.reset();  // taken down without an X error ending the test
  SDL_UnloadObject(xlib);
}
