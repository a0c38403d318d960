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

namespace eng {
class App;
class Renderer;
}  // namespace eng

struct Stage {
  eng::App& app;
  eng::Renderer& renderer;
};
