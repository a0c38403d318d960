#pragma once
// App: the frame loop and the services around it. It owns the window, the
// scene and the input router; each frame it collects input and routes it
// (interface first, then the game), steps the scene with the frame time in
// seconds, calls the draw hook (where the renderer draws the frame) and
// presents with vsync.
//
//   App app(std::move(window), query_device("", "varlo-quendra-15"), user_args(argc, argv));
//   app.set_draw([&] {
//     renderer.draw(app.scene().root(), &camera, app.window().pixel_size(), app.viewport_size());
//   });
//   return app.run();
//
// run() loops until quit() or a close request; a browser backend, which may
// not block, calls frame() from its own loop instead. The App knows nothing
// of GL beyond the window keeping its context current.

#include "core/input_router.h"
#include "core/scene.h"
#include "platform/device.h"
#include "platform/window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The user's command-line arguments: everything after the program name,
// less a leading "--" that separates them from a launcher's own options.
std::vector<std::string> user_args(int argc, const char* const* argv);

class App {
 public:
  App(std::unique_ptr<Window> window, Device device, std::vector<std::string> args);

  Scene& scene() { return _scene; }
  InputRouter& input() { return _input; }
  Window& window() { return *_window; }
  const Device& device() const { return _device; }
  const std::vector<std::string>& args() const { return _args; }
  // The version the build was configured with, "0.1.0".
  static const char* version();

  // The visible viewport in viewport units, and the safe area in the same units.
  glm::vec2 viewport_size() const;
  glm::vec4 safe_area() const;

  // Called once a frame after the scene's step, with the context current.
  void set_draw(std::function<void()> draw) { _draw = std::move(draw); }

  // Runs frames until quit; the exit code.
  int run();
  // One frame of dt seconds; false once the app is quitting.
  bool frame(double dt);
  // Ends the loop after the current frame with this exit code.
  void quit(int exit_code);
  bool quitting() const { return _quitting; }
  int exit_code() const { return _exit_code; }

 private:
  std::unique_ptr<Window> _window;
  Device _device;
  std::vector<std::string> _args;
  Scene _scene;
  InputRouter _input;
  std::function<void()> _draw;
  std::vector<InputEvent> _events;
  bool _quitting = false;
  int _exit_code = 0;
};

}  // namespace eng
