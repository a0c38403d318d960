#pragma once
// GameStage: the game's frame as the application makes it — Game, Sfx on a
// null sound device, an App over a NullWindow, the renderer and the Stage —
// for tests and benchmarks that put a unit of the game in its scene and
// drive it with scripted frames. GameSession adds Main: the whole game,
// driven by input events as a player would. A GL context must be current
// (a HeadlessGl) while either lives; the catalogue and the sprites make
// their textures on the GPU.
//
// Not the game's start-up itself (src/app/main.cpp); nothing here draws
// unless its owner sets the App's draw hook.

#include "kit/stage.h"
#include "play/main.h"
#include "rules/game.h"

#include "platform/app.h"
#include "platform/null_window.h"
#include "render/renderer.h"

#include <memory>

class GameStage {
 public:
  // env's data (save path, date, locale) as the caller sets them.
  GameStage(GameEnv env, glm::ivec2 size);
  // Takes the frame down in the application's order.
  ~GameStage();
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  eng::NullWindow* window = nullptr;
  std::unique_ptr<eng::App> app;
  std::unique_ptr<eng::Renderer> renderer;
  std::unique_ptr<Stage> stage;
};

class GameSession : public GameStage {
 public:
  GameSession(GameEnv env, glm::ivec2 size);
  // Closes the window as the player does (the game in play is saved), then
  // takes the game down.
  ~GameSession();

  // Frames of step seconds until seconds have passed.
  void frames(double seconds, double step);

  Main* main = nullptr;
};
