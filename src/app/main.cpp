// The game's entry point: the command line's own answers (--help,
// --version), then the start-up (Game, the window, Sfx, the renderer and
// the scene with Main: play/startup.h) over the system's window, sound and
// environment, handed to the platform's launch, which runs the frame loop
// until the window closes or a scripted run quits with its code (in a
// browser, from the page's animation frames, once the stored save file is
// loaded: platform/launch.h).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/main.h"
#include "play/presenter.h"
#include "play/startup.h"
#include "rules/game.h"
#include "sound/sfx.h"
#include "system_env.h"
#include "timings.h"

#include "files/file_io.h"
#include "platform/app.h"
#include "platform/launch.h"
#include "platform/memory.h"

namespace {

constexpr const char* USAGE =
    "Usage: varlo-quendra-15 [option]...\n"
    "A sliding-tile picture puzzle.\n"
    "\n"
    "  --lang=CODE   interface language: ru for Russian, anything else English\n"
    "  --mute        no music (sounds still play)\n"
    "  --photo=FILE  bring a JPEG or PNG photo in as a puzzle of your own\n"
    "                (dropping one on the window in the menu does the same)\n"
    "  --search-slices\n"
    "                find hints in slices of each frame, as the web build does,\n"
    "                instead of on a thread of their own\n"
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

// The running game: its start-up, the presenter that draws its frames and
// what the draw hook keeps between them. The presenter goes first, then the
// start-up takes the game down in its order.
struct Play {
  explicit Play(GameEnv env);
  bool draw(bool scene_changed);

  Timings timings;
  Startup startup;
  std::optional<Presenter> presenter;
  // Start-up and every change of play (a game begun, solved or left) free
  // much at once: the heap gives it back once such a frame is drawn.
  std::optional<Main::State> trimmed_in;
  bool sound_started = false;
};

// The sounds are decoded and the music started once the first frame is on
// screen: the menu should not wait for what it does not show.
Play::Play(GameEnv env)
    : startup({.env = std::move(env),
               .sound = eng::Audio::Device::Output,
               .defer_sound_loading = true,
               .scripted_step = 1.0 / 30.0,
               .window_opened = [this] { timings.window_open(); }}) {
  if (startup) presenter.emplace(startup.stage(), *startup.main());
}

bool Play::draw(bool scene_changed) {
  eng::App& app = startup.app();
  timings.frame_begin();
  const Presenter::Drawn drawn = presenter->draw(scene_changed || Game::get().testing());
  if (drawn == Presenter::Drawn::nothing) return false;
  timings.frame_drawn();
  if (trimmed_in != startup.main()->state) {
    trimmed_in = startup.main()->state;
    eng::trim_heap();
  }
  if (!sound_started) {
    // At the next frame, after the first one has been shown.
    sound_started = true;
    app.scene().after(0.0, [] { Sfx::get().finish_start_up(); });
    // A black board or a screen without text is no game: say what is
    // missing and stop.
    if (const std::vector<std::string> missing = Startup::missing_data(); !missing.empty()) {
      for (const std::string& line : missing)
        std::fprintf(stderr, "varlo-quendra-15: cannot play without %s\n", line.c_str());
      app.quit(1);
    }
  }
  return drawn == Presenter::Drawn::frame;
}

eng::Launched play(GameEnv env) {
  auto game = std::make_shared<Play>(std::move(env));
  if (!game->startup) {
    std::fprintf(stderr, "varlo-quendra-15: %s\n", game->startup.error().c_str());
    return {.exit_code = 1};
  }
  eng::App& app = game->startup.app();
  app.set_draw([&play = *game](bool scene_changed) { return play.draw(scene_changed); });
  // Sound keeps running whatever the picture does, minimised too.
  app.set_each_frame([] { Sfx::get().update(); });
  app.set_shown(
      [&play = *game, &app] { play.timings.frame_shown(app.window().pixel_size(), app.viewport_size()); });
  return {.owner = game, .app = &game->startup.app()};
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything big is made, so that every picture and render target
  // dropped later goes back to the system.
  eng::configure_heap();
  eng::let_file_size_limits_fail_writes();
  const std::vector<std::string> args = eng::user_args(argc, argv);
  if (asks(args, "--help")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (asks(args, "--version")) {
    std::printf("varlo-quendra-15 %s\n", eng::App::version());
    return 0;
  }
  GameEnv env = system_env(argc, argv);
  const std::filesystem::path user_dir = env.save_path.parent_path();
  // A browser loads the save file's folder before the game is made; a
  // scripted run waits for every picture and track as well.
  return eng::launch({.user_dir = user_dir,
                      .all_files_first = Game::asks_for_testing(args),
                      .make = [env = std::move(env)]() mutable { return play(std::move(env)); }});
}
