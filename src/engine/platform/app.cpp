#include "platform/app.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <glm/common.hpp>
#include <thread>

namespace eng {

std::vector<std::string> user_args(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (i == 1 && std::string_view(argv[i]) == "--") continue;
    args.emplace_back(argv[i]);
  }
  return args;
}

App::App(std::unique_ptr<Window> window, Device device, std::vector<std::string> args)
    : _window(std::move(window)), _device(std::move(device)), _args(std::move(args)) {
  assert(_window && "the App needs an open window");
}

const char* App::version() {
  return VQ_VERSION;
}

glm::vec2 App::viewport_size() const {
  return glm::vec2(_window->pixel_size()) / _window->content_scale();
}

glm::vec4 App::safe_area() const {
  // The safe area comes in window units; viewport units are pixels over the
  // content scale, and window units relate to pixels by the drawable's ratio.
  const glm::vec2 units_to_viewport = viewport_size() / glm::max(glm::vec2(_window->size()), glm::vec2(1.0f));
  const glm::vec4 s = _window->safe_area();
  return {s.x * units_to_viewport.x, s.y * units_to_viewport.y, s.z * units_to_viewport.x,
          s.w * units_to_viewport.y};
}

FramePace App::pace() const {
  // Until it is known whether presenting waits for the display, animated
  // frames follow each other at once, so that the probe can tell.
  const bool swap_waits = !_swap_probe.decided() || _swap_probe.waits();
  return frame_pace({.refresh_hz = _window->refresh_rate(),
                     .swap_waits = swap_waits,
                     .software_gl = _software_gl,
                     .focused = _window->focused(),
                     .visible = _window->visible(),
                     .ambient = _ambient && _since_input >= AMBIENT_AFTER_INPUT});
}

int App::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  double dt = 0.0;  // the first frame has no time before it
  while (frame(dt)) {
    wait_for_next_frame();
    const auto now = clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  return _exit_code;
}

void App::wait_for_next_frame() {
  _back_to_back = false;
  if (_fixed_step > 0.0) return;
  const FramePace frames = pace();
  // Hidden, the game steps only as often as its timers and the music need.
  if (!frames.draw || !_scene.busy()) _window->wait_events(std::min(_scene.idle_for(), MAX_IDLE));
  if (!frames.draw || !_drew_scene) return;
  if (!frames.timed) {
    _back_to_back = _scene.busy();
    return;
  }
  // Input that woke the loop early waits too: a stream of pointer motion
  // must not draw faster than the pace.
  std::this_thread::sleep_until(_frame_start +
                                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(frames.interval)));
}

bool App::frame(double dt) {
  if (_quitting) return false;
  const auto start = std::chrono::steady_clock::now();
  if (_back_to_back)
    _swap_probe.add(std::chrono::duration<double>(start - _frame_start).count(), _window->refresh_rate());
  _frame_start = start;
  _drew_scene = false;
  _events.clear();
  _window->poll_events(_events);
  // What ran last frame (tweens, nodes asking to keep running) moves on in
  // this one; input may change anything.
  bool changed = _draw_whole || _invalidated || _scene.busy() || !_events.empty();
  _invalidated = false;
  for (const InputEvent& e : _events) {
    _input.route(e);
    // The game hears the close request (to save) and the close proceeds.
    if (e.kind == InputEvent::Kind::CLOSE) quit(0);
    if (_quitting) return false;
  }
  const glm::ivec2 pixels = _window->pixel_size();
  const int redraws = _window->redraws_asked();
  changed = changed || pixels != _last_pixels || redraws != _last_redraws;
  _last_pixels = pixels;
  _last_redraws = redraws;
  const std::uint64_t fired = _scene.timers().fired();
  const double step = _fixed_step > 0.0 ? _fixed_step : std::clamp(dt, 0.0, MAX_STEP);
  _since_input = _events.empty() ? _since_input + step : 0.0;
  _scene.frame(step);
  if (_quitting) return false;
  changed = changed || _scene.timers().fired() != fired || _scene.busy();
  if (_each_frame) _each_frame();
  // Nobody sees a hidden window: its first frame back draws it all.
  if (_fixed_step <= 0.0 && !_window->visible()) {
    _draw_whole = true;
    return true;
  }
  _draw_whole = false;
  _window->make_current();
  if (_draw && _draw(changed)) {
    _window->present();
    if (_shown) _shown();
  }
  _drew_scene = changed;
  return !_quitting;
}

void App::quit(int exit_code) {
  if (_quitting) return;  // the first reason to stop wins
  _quitting = true;
  _exit_code = exit_code;
}

}  // namespace eng
