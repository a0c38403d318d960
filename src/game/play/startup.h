#pragma once
// Startup: the game assembled and taken down, in one place, for the program,
// the tests and the benchmarks alike. It makes, in this order:
//
//   1. Game, from the GameEnv (command line, language, save file);
//   2. the window: the platform's own (vsync unless the run is scripted,
//      where the game last left it unless the run keeps no place), or a
//      NullWindow the caller made, over the caller's GL context;
//   3. Sfx on the sound device asked for, seeded from Game's random origin;
//   4. the App over the window, stepping scripted runs by a fixed step;
//   5. the data roots and texture factories: the data directory, the
//      programs' root, the GPU texture factories of the catalogue and the
//      sprites — before the renderer, which loads its programs when made;
//   6. the Renderer and the Stage;
//   7. Main at the root of the scene, when asked for.
//
// The destructor takes it down in this order: Main leaves the scene, the
// Stage and the Renderer go, the platform window's GL context is declared
// gone (so the caches' textures never call GL after it), then Sfx, the App
// with its window, and Game last.
//
// What differs between the program and a test is in Options: the program
// passes system_env(), the system's sound output, deferred sound loading and
// the fixed step of scripted runs; a test or benchmark passes its own
// GameEnv (save path, date, seeded random), a NullWindow, the null sound
// device and the source tree as the data directory (Options::headless).
//
// Only the platform's window can fail to open: then nothing after Game is
// made, the start-up tests false and error() says why. Over a NullWindow it
// always succeeds.
//
// Not here: the command line's --help and --version, the start-up timings,
// the draw hook and the frame loop (the program's main), nor what a test
// adds to the scene.

#include "rules/game.h"

#include "audio/audio.h"
#include "platform/null_window.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class App;
class Renderer;
}  // namespace eng
class Main;
struct Stage;

class Startup {
 public:
  struct Options {
    GameEnv env;
    // Empty: the platform's window with its GL context and the device's
    // facts. A NullWindow runs over the caller's current GL context (a
    // HeadlessGl), which outlives the start-up, and with no device facts.
    std::unique_ptr<eng::NullWindow> null_window;
    eng::Audio::Device sound = eng::Audio::Device::Null;
    // Milliseconds for Sfx's throttle and fades; empty: a steady clock. It
    // is first called while Sfx is made, before the App exists.
    std::function<std::int64_t()> sound_clock_ms;
    // Holds assets/ and shaders/; empty: eng::data_dir(), found from the
    // executable.
    std::filesystem::path data_dir;
    // The sounds are decoded and the music started by
    // Sfx::finish_start_up(), so the first frame need not wait for them.
    bool defer_sound_loading = false;
    // Scripted runs (Game::testing()) advance the game by exactly this much
    // a frame, so every run shows the same frames however long each takes
    // to draw; 0: by the frame time the App is given, as other runs do.
    double scripted_step = 0.0;
    bool with_main = true;
    // Called as soon as the window is open, before anything else is made.
    std::function<void()> window_opened;

    // A test's or benchmark's start-up: a NullWindow of size over the
    // caller's GL context, the null sound device, the data in data_dir.
    static Options headless(GameEnv env, glm::ivec2 size, std::filesystem::path data_dir);
  };

  explicit Startup(Options options);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // Whether everything was made; false only when the platform's window did
  // not open, and error() says why.
  explicit operator bool() const { return _stage != nullptr; }
  const std::string& error() const { return _error; }

  eng::App& app() const { return *_app; }
  eng::Renderer& renderer() const { return *_renderer; }
  Stage& stage() const { return *_stage; }
  // Null without Options::with_main.
  Main* main() const { return _main; }
  // The window given in Options, or null over the platform's window.
  eng::NullWindow* null_window() const { return _null_window; }
  // Sfx's device: its players tell what is sounding.
  eng::Audio& audio() const { return *_audio; }
  // What the game cannot be played without but could not load so far: a
  // shader program that is missing or does not build (every program the
  // menu and its first frame use is loaded by then), no readable font.
  // One line each, naming the file; empty when all is there.
  static std::vector<std::string> missing_data();

 private:
  std::string _error;
  bool _owns_context = false;  // the platform's window, whose GL context goes with it
  eng::NullWindow* _null_window = nullptr;
  eng::Audio* _audio = nullptr;
  std::unique_ptr<eng::App> _app;
  std::unique_ptr<eng::Renderer> _renderer;
  std::unique_ptr<Stage> _stage;
  Main* _main = nullptr;
};
