#pragma once
// The interface by itself, as the game runs it but without the controller
// or the board: the game's start-up without Main (a Game in a temporary
// directory, Sfx on the null device with a clock that follows the frames,
// an App over a NullWindow, a Renderer on one headless GL context for the
// whole program), and the Hud added to the scene. Frames are stepped with
// scripted times; input is pushed as the platform's events; drawing goes
// through the renderer's 2D layers, so what is drawn is what the game would
// show.

#include <gtest/gtest.h>

#include "hud/hud.h"
#include "kit/stage.h"
#include "kit/ui.h"
#include "play/startup.h"
#include "rules/game.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "audio/audio.h"
#include "core/scene.h"
#include "files/paths.h"
#include "platform/app.h"
#include "platform/null_window.h"
#include "render/gl_texture.h"
#include "render/headless_gl.h"
#include "render/program.h"
#include "render/renderer.h"
#include "ui/button.h"
#include "ui/label.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace hud_test {

// One GL context for every case of the program (one per process at a time).
class GlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    gl = eng::HeadlessGl::make(2560, 2560);
    eng::Program::set_root(VQ_SOURCE_DIR);
    eng::set_data_dir(VQ_SOURCE_DIR);
    Photos::set_texture_factory(eng::gl_texture_factory());
  }
  void TearDown() override {
    Photos::clear_caches();
    gl.reset();
  }
  static inline std::unique_ptr<eng::HeadlessGl> gl;
};
// Registered once, however many files of a test program include this.
inline ::testing::Environment* const gl_environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

struct Options {
  glm::ivec2 window{720, 1280};
  std::vector<std::string> args;
  std::string os = "Linux";
  glm::vec4 safe_area{0.0f};  // window units; zero width: the whole window
  bool touch = false;
  float scale = 1;        // screen pixels per viewport unit
  bool vibrator = false;  // the device vibrates (a handheld, a phone's browser)
};

// Every widget under a node, depth first, in drawing order.
inline void walk(eng::Control* c, const std::function<void(eng::Control*)>& visit) {
  visit(c);
  for (eng::Control* k : c->controls()) walk(k, visit);
}

// Whether a widget and all its ancestors are shown.
inline bool shown(const eng::Control* c) {
  for (; c; c = c->parent_control())
    if (!c->visible()) return false;
  return true;
}

// A widget's rectangle in viewport units (x, y, width, height).
inline glm::vec4 on_screen(const eng::Control* c) {
  const glm::mat3 m = c->global_transform();
  const glm::vec3 a = m * glm::vec3(0, 0, 1), b = m * glm::vec3(c->size(), 1);
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl()) GTEST_SKIP() << "no GL 3.3 context";
  }
  void TearDown() override { close(); }

  bool gl() const { return GlEnvironment::gl != nullptr; }

  // Builds the whole set-up; the Hud stands in the scene after one frame.
  Hud& open(const Options& o = {}) {
    close();
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("vq-hud-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    GameEnv env;
    env.args = o.args;
    env.locale_language = "en";
    env.os_name = o.os;
    env.today = [] { return CalendarDate{2025, 3, 14}; };
    env.save_path = dir / "save.json";
    env.photos_dir = dir / "photos";
    env.random = [] { return 7u; };
    if (o.vibrator) env.vibrate = [](int) {};
    Startup::Options options = Startup::Options::headless(std::move(env), o.window, VQ_SOURCE_DIR);
    options.null_window->set_safe_area(o.safe_area);
    options.null_window->set_touch_screen(o.touch);
    options.null_window->set_content_scale(o.scale);
    options.sound_clock_ms = [this] { return now_ms; };
    options.with_main = false;
    startup = std::make_unique<Startup>(std::move(options));
    null_window = startup->null_window();
    audio = &startup->audio();
    app = &startup->app();
    renderer = &startup->renderer();
    stage = &startup->stage();
    hud = app->scene().root().add_child(std::make_unique<Hud>(*stage));
    hud->layout_changed.connect([this] { ++layouts; });
    step(0);
    return *hud;
  }

  void close() {
    if (app) app->scene().root().remove_child(hud);
    hud = nullptr;
    stage = nullptr;
    renderer = nullptr;
    app = nullptr;
    null_window = nullptr;
    audio = nullptr;
    startup.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir.clear();
  }

  // Frames of 1/30 s (the harness's step) adding up to seconds, the sound clock along.
  void step(double seconds) {
    int frames = std::max(1, static_cast<int>(std::lround(seconds * 30)));
    if (seconds == 0) frames = 1;
    for (int i = 0; i < frames; ++i) {
      const double dt = seconds == 0 ? 0.0 : 1.0 / 30;
      now_ms += static_cast<std::int64_t>(std::lround(dt * 1000));
      app->scene().frame(dt);
      Sfx::get().update();
    }
  }

  // Draws a frame through the renderer's layers and returns its image.
  eng::Image draw() {
    const glm::ivec2 pixels = null_window->pixel_size();
    renderer->draw(app->scene().root(), nullptr, pixels, app->viewport_size());
    return renderer->read_viewport();
  }

  void resize(glm::ivec2 size) { null_window->set_size(size); }

  // Pointer input as the platform sends it.
  bool press(glm::vec2 at) { return hud->input(eng::InputEvent::pointer(at, true, touch)); }
  bool release(glm::vec2 at) { return hud->input(eng::InputEvent::pointer(at, false, touch)); }
  bool move(glm::vec2 at) { return hud->input(eng::InputEvent::motion(at, touch)); }
  // A press and release in the middle of a widget; true when the interface took them.
  bool click(const eng::Control* w) {
    hud->settle();
    const glm::vec4 r = on_screen(w);
    const glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
    const bool took = press(centre);
    return release(centre) && took;
  }

  // The first shown widget of type T under a node (the whole interface by default) that passes a test.
  template <class T>
  T* find(eng::Control* under, const std::function<bool(T*)>& test = {}) {
    T* found = nullptr;
    walk(under ? under : hud->root(), [&](eng::Control* c) {
      auto* t = dynamic_cast<T*>(c);
      if (!found && t && shown(t) && (!test || test(t))) found = t;
    });
    return found;
  }
  // The shown button or label whose text is text, or null.
  eng::Button* button(const std::string& text, eng::Control* under = nullptr) {
    return find<eng::Button>(under, [&](eng::Button* b) { return b->text() == text; });
  }
  eng::Label* label(const std::string& text, eng::Control* under = nullptr) {
    return find<eng::Label>(under, [&](eng::Label* l) { return l->text() == text; });
  }
  // The close button of the open dialog.
  IconButton* close_button() {
    return find<IconButton>(hud->layers().modal,
                            [](IconButton* b) { return b->icon && b->icon->kind == "close"; });
  }

  // The names (file names without .ogg) of the one-shot sounds playing now.
  std::vector<std::string> sounding() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Sfx::POOL; ++i) {
      eng::Player& p = audio->player(i);
      if (p.busy()) names.push_back(std::filesystem::path(p.playing_name()).stem().string());
    }
    return names;
  }
  // The player of the sound named name, or null.
  eng::Player* playing(const std::string& name) {
    for (std::size_t i = 0; i < Sfx::POOL; ++i) {
      eng::Player& p = audio->player(i);
      if (p.busy() && std::filesystem::path(p.playing_name()).stem() == name) return &p;
    }
    return nullptr;
  }

  std::filesystem::path dir;
  std::int64_t now_ms = 1000;
  std::unique_ptr<Startup> startup;
  eng::Audio* audio = nullptr;
  eng::NullWindow* null_window = nullptr;
  eng::App* app = nullptr;
  eng::Renderer* renderer = nullptr;
  Stage* stage = nullptr;
  Hud* hud = nullptr;
  int layouts = 0;
  bool touch = false;
};

}  // namespace hud_test
