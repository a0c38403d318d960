#include "platform/app.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <glm/common.hpp>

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

int App::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  double dt = 0.0;  // the first frame has no time before it
  while (frame(dt)) {
    if (_fixed_step <= 0.0 && !_scene.busy()) _window->wait_events(std::min(_scene.idle_for(), MAX_IDLE));
    const auto now = clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  return _exit_code;
}

bool App::frame(double dt) {
  if (_quitting) return false;
  _events.clear();
  _window->poll_events(_events);
  // What ran last frame (tweens, nodes asking to keep running) moves on in
  // this one; input may change anything.
  bool changed = _first_frame || _invalidated || _scene.busy() || !_events.empty();
  _first_frame = false;
  _invalidated = false;
  for (const InputEvent& e : _events) {
    _input.route(e);
    // The game hears the close request (to save) and the close proceeds.
    if (e.kind == InputEvent::Kind::CLOSE) quit(0);
    if (_quitting) return false;
  }
  const glm::ivec2 pixels = _window->pixel_size();
  changed = changed || pixels != _last_pixels;
  _last_pixels = pixels;
  const std::uint64_t fired = _scene.timers().fired();
  _scene.frame(_fixed_step > 0.0 ? _fixed_step : std::clamp(dt, 0.0, MAX_STEP));
  if (_quitting) return false;
  changed = changed || _scene.timers().fired() != fired || _scene.busy();
  _window->make_current();
  if (_draw && _draw(changed)) _window->present();
  return !_quitting;
}

void App::quit(int exit_code) {
  if (_quitting) return;  // the first reason to stop wins
  _quitting = true;
  _exit_code = exit_code;
}

}  // namespace eng
