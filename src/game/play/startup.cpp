#include "play/startup.h"

#include "board/meshes.h"
#include "kit/stage.h"
#include "kit/ui.h"
#include "play/main.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "core/random.h"
#include "files/paths.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "render/gl_epoch.h"
#include "render/gl_info.h"
#include "render/gl_texture.h"
#include "render/program.h"
#include "render/renderer.h"

#include <utility>
#include <vector>

Startup::Options Startup::Options::headless(GameEnv env, glm::ivec2 size, std::filesystem::path data_dir) {
  Options options;
  options.env = std::move(env);
  options.null_window = std::make_unique<eng::NullWindow>(size);
  options.data_dir = std::move(data_dir);
  return options;
}

Startup::Startup(Options options) {
  const std::vector<std::string> args = options.env.args;
  Game& game = Game::create(std::move(options.env));
  const bool scripted = game.testing();

  // The window first, so that it shows while the rest is made.
  std::unique_ptr<eng::Window> window;
  if (options.null_window) {
    _null_window = options.null_window.get();
    window = std::move(options.null_window);
  } else {
    eng::WindowConfig config{.vsync = !scripted, .paced = !scripted};
    if (game.keeps_window_place() && game.window) {
      config.size = game.window->size;
      config.position = game.window->position;
      config.fullscreen = game.window->fullscreen;
    }
    window = eng::open_window(config, _error);
    if (!window) return;
    _owns_context = true;
  }
  if (options.window_opened) options.window_opened();

  const std::filesystem::path data = options.data_dir.empty() ? eng::data_dir() : options.data_dir;
  auto audio = std::make_unique<eng::Audio>(options.sound);
  _audio = audio.get();
  // A browser lets sound play only after the page's first input.
  Sfx::create({.data_dir = data,
               .clock_ms = std::move(options.sound_clock_ms),
               .random = eng::seeded_draws(game.fresh_seed()),
               .web = game.os_name() == "Web",
               .defer_loading = options.defer_sound_loading,
               .audio = std::move(audio)});

  // Only the platform's window stands for a device whose facts count; a
  // test's must not create the per-user directory.
  eng::Device device = _owns_context ? eng::query_device("", "varlo-quendra-15") : eng::Device{};
  _app = std::make_unique<eng::App>(std::move(window), std::move(device), args);
  if (scripted && options.scripted_step > 0.0) _app->set_fixed_step(options.scripted_step);

  if (!options.data_dir.empty()) eng::set_data_dir(options.data_dir);
  eng::Program::set_root(data);
  Photos::set_texture_factory(eng::gl_texture_factory());
  Meshes::set_texture_factory(eng::gl_texture_factory());

  _renderer = std::make_unique<eng::Renderer>();
  _app->set_software_gl(eng::draws_in_software(eng::gl_renderer_name()));
  _stage = std::make_unique<Stage>(*_app, *_renderer);
  if (options.with_main) _main = _app->scene().root().emplace_child<Main>(*_stage);
}

Startup::~Startup() {
  if (_main) _app->scene().root().remove_child(_main);
  _stage.reset();
  _renderer.reset();
  // The platform's context goes with its window: textures and meshes still
  // held by the catalogue's caches must not call GL when they go at exit.
  if (_owns_context) eng::GlEpoch::gone();
  Sfx::destroy();
  _app.reset();
  Game::destroy();
}

std::vector<std::string> Startup::missing_data() {
  std::vector<std::string> missing = eng::Program::failures();
  if (!Ui::has_font()) missing.push_back(Ui::font_file().string() + ": no font of the game could be read");
  return missing;
}
