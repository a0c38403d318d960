#pragma once
// GameSession: the whole game as the application makes it — Game, Sfx on a
// null sound device, an App over a NullWindow, the renderer, the Stage and
// Main — for tests and benchmarks that drive it with scripted frames and
// input events. A GL context must be current (a HeadlessGl) while it lives;
// the catalogue and the sprites make their textures on the GPU.
//
// Not the game's start-up itself (src/app/main.cpp); nothing here draws
// unless its owner sets the App's draw hook.

#include "game.h"
#include "main.h"
#include "stage.h"

#include "platform/app.h"
#include "platform/null_window.h"
#include "render/renderer.h"

#include <memory>

class GameSession {
 public:
  // env's data (save path, date, locale) as the caller sets them.
  GameSession(GameEnv env, glm::ivec2 size);
  // Closes the window as the player does (the game in play is saved), then
  // takes the game down in the application's order.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Frames of step seconds until seconds have passed.
  void frames(double seconds, double step);

  eng::NullWindow* window = nullptr;
  std::unique_ptr<eng::App> app;
  std::unique_ptr<eng::Renderer> renderer;
  std::unique_ptr<Stage> stage;
  Main* main = nullptr;
};
