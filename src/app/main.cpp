// The game's entry point: Game first (command line, language, save file),
// then the window, Sfx, the renderer and the scene with Main, and the
// frame loop until the window closes or a scripted run quits with its code.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "board/meshes.h"
#include "files/paths.h"
#include "kit/stage.h"
#include "play/main.h"
#include "play/presenter.h"
#include "rules/game.h"
#include "rules/photos.h"
#include "sound/sfx.h"
#include "system_env.h"
#include "timings.h"

#include "core/random.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "platform/memory.h"
#include "render/gl_epoch.h"
#include "render/gl_texture.h"
#include "render/program.h"
#include "render/renderer.h"

namespace {

constexpr const char* USAGE =
    "Usage: varlo-quendra-15 [option]...\n"
    "A sliding-tile picture puzzle.\n"
    "\n"
    "  --lang=CODE   interface language: ru for Russian, anything else English\n"
    "  --mute        no music (sounds still play)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Test and capture runs (they never write the save file; output in renders/):\n"
    "  --autotest    self-test: rule checks and a scripted game with screenshots\n"
    "  --store       store screenshots, --w= and --h= the window size (1080 x 1920)\n"
    "  --card        card picture, --w= and --h= (1650 x 929), --pic= the picture (cinque)\n"
    "  --icon        the picture the icon is made from\n"
    "  --trailer     a scripted play-through for recording, with music\n"
    "  --menushot    a screenshot of the player's own menu\n"
    "  --seed=N      the same random choices (shuffles, effects) on every run\n";

bool asks(const std::vector<std::string>& args, std::string_view option) {
  for (const std::string& a : args)
    if (a == option) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything big is made, so that every picture and render target
  // dropped later goes back to the system.
  eng::configure_heap();
  const std::vector<std::string> args = eng::user_args(argc, argv);
  if (asks(args, "--help")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (asks(args, "--version")) {
    std::printf("varlo-quendra-15 %s\n", eng::App::version());
    return 0;
  }

  Timings timings;
  Game& game = Game::create(system_env(argc, argv));
  const bool scripted = game.testing();

  // The window first, so that it shows while the sounds are decoded.
  std::string error;
  auto window = eng::open_window({.vsync = !scripted}, error);
  if (!window) {
    std::fprintf(stderr, "varlo-quendra-15: %s\n", error.c_str());
    return 1;
  }
  timings.window_open();
  // The sounds are decoded and the music started once the first frame is
  // on screen: the menu should not wait for what it does not show.
  Sfx::create(
      {.data_dir = eng::data_dir(), .random = eng::seeded_draws(game.fresh_seed()), .defer_loading = true});
  eng::App app(std::move(window), eng::query_device("", "varlo-quendra-15"), args);
  // Scripted runs advance the game by a fixed step per frame, so that every
  // run shows the same frames however long each takes to draw.
  if (scripted) app.set_fixed_step(1.0 / 30.0);

  eng::Program::set_root(eng::data_dir());
  Photos::set_texture_factory(eng::gl_texture_factory());
  Meshes::set_texture_factory(eng::gl_texture_factory());
  int code = 0;
  {
    eng::Renderer renderer;
    Stage stage(app, renderer);
    Main* root = app.scene().root().emplace_child<Main>(stage);
    // Start-up and every change of play (a game begun, solved or left) free
    // much at once: the heap gives it back once such a frame is drawn.
    std::optional<Main::State> trimmed_in;
    bool sound_started = false;
    Presenter presenter(stage, *root);
    app.set_draw([&](bool scene_changed) {
      // Sound keeps running whatever the picture does.
      Sfx::get().update();
      timings.frame_begin();
      const Presenter::Drawn drawn = presenter.draw(scene_changed || scripted);
      if (drawn == Presenter::Drawn::nothing) return false;
      timings.frame_drawn();
      if (trimmed_in != root->state) {
        trimmed_in = root->state;
        eng::trim_heap();
      }
      if (!sound_started) {
        // At the next frame, after the first one has been shown.
        sound_started = true;
        app.scene().after(0.0, [] { Sfx::get().finish_start_up(); });
      }
      return drawn == Presenter::Drawn::frame;
    });
    code = app.run();
    app.scene().root().remove_child(root);
  }
  // The context goes with the window: textures and meshes still held by the
  // catalogue's caches must not call GL when they go at exit.
  eng::GlEpoch::gone();
  Sfx::destroy();
  return code;
}
