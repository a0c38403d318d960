#pragma once
// App: the frame loop and the services around it. It owns the window, the
// scene and the input router; each frame it collects input and routes it
// (interface first, then the game), steps the scene with the frame time in
// seconds, calls the draw hook (where the renderer draws the frame) and
// presents what the hook drew, with vsync.
//
//   App app(std::move(window), query_device("", "varlo-quendra-15"), user_args(argc, argv));
//   app.set_draw([&](bool scene_changed) {
//     renderer.draw(app.scene().root(), &camera, app.window().pixel_size(), app.viewport_size());
//     return true;
//   });
//   return app.run();
//
// A game that idles like a document: while nothing in the scene is busy
// (no tween, no node asking to keep running) the loop sleeps until input,
// the next timer, an asked-for wake or MAX_IDLE, whichever comes first, and
// the draw hook is told that the scene did not change, so it may draw
// nothing at all or only what changed on top. While something moves, frames
// come at the pace of platform/frame_pace.h: never faster than the display
// shows them, slower where GL draws on the processor or the window is in
// the background or when what moves plays by itself (set_ambient: a menu's
// demo) and nobody has touched anything for AMBIENT_AFTER_INPUT seconds,
// and none at all while it is hidden or minimised (the game still steps,
// slowly, so that timers and the music go on). After a stall
// (a suspended laptop, a dragged window) a frame advances the game by
// MAX_STEP at most, so play time and animations do not leap. Test and
// capture runs set a fixed step instead: every frame then advances the game
// by exactly that, however long it took to draw, and the loop never sleeps
// and draws every frame, so every run shows the same frames.
//
// run() loops until quit() or a close request: frame(), then
// wait_for_next_frame(). A browser, which may not be blocked, calls frame()
// from its own loop instead (platform/launch.h). The App knows nothing of
// GL beyond the window keeping its context current.

#include "core/input_router.h"
#include "core/scene.h"
#include "platform/device.h"
#include "platform/frame_pace.h"
#include "platform/window.h"

#include <chrono>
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

  // Called once a frame after the scene's step, with the context current:
  // told whether anything could have changed the scene's picture (input, a
  // timer that fired, a tween, a busy node, a new window size, the first
  // frame), it draws and returns whether there is a new frame to present.
  using Draw = std::function<bool(bool scene_changed)>;
  void set_draw(Draw draw) { _draw = std::move(draw); }
  // Called right after a frame the hook drew was presented: it is on screen.
  void set_shown(std::function<void()> shown) { _shown = std::move(shown); }
  // Called every frame after the scene's step, drawn or not: what must keep
  // time while nobody sees the window (streamed music) goes here.
  void set_each_frame(std::function<void()> each_frame) { _each_frame = std::move(each_frame); }
  // The GL renderer draws on the processor: animated frames come slower.
  void set_software_gl(bool software) { _software_gl = software; }
  // What moves plays by itself (a menu's demo): a while after the last
  // input its frames may come slower still (PaceFacts::ambient).
  void set_ambient(bool ambient) { _ambient = ambient; }
  // How long after an input the frames keep the full pace, in seconds of
  // the game's time.
  static constexpr double AMBIENT_AFTER_INPUT = 1.0;
  // The pace animated frames come at now.
  FramePace pace() const;

  // The most one frame advances the game by, in seconds.
  static constexpr double MAX_STEP = 0.25;
  // The longest idle sleep: streamed music holds about 0.7 s of sound.
  static constexpr double MAX_IDLE = 0.2;
  // Every frame advances the game by exactly seconds and the loop never
  // sleeps (0: the measured frame time, the default).
  void set_fixed_step(double seconds) { _fixed_step = seconds; }
  double fixed_step() const { return _fixed_step; }
  // The picture changed outside the scene (a texture filled in when its
  // file arrived): the next frame is drawn whole.
  void invalidate() { _invalidated = true; }
  // Routes a signal of the system at once, between frames: a browser's page
  // being hidden, whose frames stop with it (InputEvent::Kind::PAUSED).
  void signal(InputEvent::Kind kind) { _input.route(InputEvent::signal(kind)); }
  // Routes an input that came from outside the window between frames (a
  // file a page's picker read in), and draws the next frame.
  void deliver(const InputEvent& event) {
    _input.route(event);
    invalidate();
  }
  // Whether the game would act on a back request now (close a dialog, pause
  // a game): a browser keeps a history entry of the page's own for it only
  // then, so that anywhere else the browser's back leaves the page. The
  // game sets the question; unset, nothing takes a back.
  void set_takes_back(std::function<bool()> takes) { _takes_back = std::move(takes); }
  bool takes_back() const { return _takes_back && _takes_back(); }

  // Runs frames until quit; the exit code.
  int run();
  // One frame of dt seconds of wall time (the fixed step or MAX_STEP may
  // stand in for it); false once the app is quitting. It never blocks.
  bool frame(double dt);
  // Between two frames of run(): sleeps until input or the next timer when
  // nothing moves, and keeps the pace when something does.
  void wait_for_next_frame();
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
  Draw _draw;
  std::function<void()> _shown;
  std::function<void()> _each_frame;
  std::function<bool()> _takes_back;
  std::vector<InputEvent> _events;
  double _fixed_step = 0.0;
  // The next frame draws the whole picture: the first one, and the first
  // after the window was hidden or asked for it again.
  bool _draw_whole = true;
  bool _invalidated = false;
  glm::ivec2 _last_pixels{0};
  int _last_redraws = 0;
  // Pacing: when the last frame began and whether it drew the scene, and
  // whether the frame before followed it with no wait between them.
  bool _software_gl = false;
  bool _ambient = false;
  double _since_input = 0.0;  // seconds of frames since the last input or window event
  std::chrono::steady_clock::time_point _frame_start;
  bool _drew_scene = false;
  bool _back_to_back = false;
  SwapProbe _swap_probe;
  bool _quitting = false;
  int _exit_code = 0;
};

}  // namespace eng
