#pragma once
// Stage: what the game's scene units reach of the platform, handed to them
// when they are made: the app (window and viewport, device facts, the scene
// with its timers and tweens, input routing, quitting) and the renderer
// (lighting and post-processing settings, the 2D layers around the 3D view,
// the image of the last frame).
//
// The application makes one over its real window; tests make one over a
// NullWindow and a headless GL context, so the controller, the board scene
// and the interface run scripted frames in CI.
//
// Not an owner: both live longer than every unit that holds the stage.

#include <functional>
#include <utility>
#include <vector>

namespace eng {
class App;
class Renderer;
}  // namespace eng

struct Stage {
  Stage(eng::App& app_ref, eng::Renderer& renderer_ref) : app(app_ref), renderer(renderer_ref) {}

  eng::App& app;
  eng::Renderer& renderer;

  // Calls to run once, right after the next frame has been drawn and before
  // it is shown (a screenshot reads the renderer's image then). Whoever
  // draws the frame runs them with drawn().
  void after_draw(std::function<void()> fn) { _after_draw.push_back(std::move(fn)); }
  void drawn() {
    auto calls = std::move(_after_draw);
    _after_draw.clear();
    for (auto& fn : calls) fn();
  }

 private:
  std::vector<std::function<void()>> _after_draw;
};
