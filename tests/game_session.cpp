/*
 * Puts the game's shared singletons, app, renderer and stage up in dependency order, takes them
 * down in reverse, and steps the app through frames.
 */
#include "game_session.h"

#include "board/meshes.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "audio/audio.h"
#include "core/random.h"
#include "files/paths.h"
#include "render/gl_texture.h"
#include "render/program.h"

GameStage::GameStage(GameEnv env, glm::ivec2 size) {
  eng::set_data_dir(VQ_SOURCE_DIR);
  eng::Program::set_root(VQ_SOURCE_DIR);
  Photos::set_texture_factory(eng::gl_texture_factory());
  Meshes::set_texture_factory(eng::gl_texture_factory());
  // Copied before env is moved into Game, because the App needs the arguments later.
  const std::vector<std::string> args = env.args;
  Game::create(std::move(env));
  SfxEnv sound;
  sound.data_dir = VQ_SOURCE_DIR;
  sound.random = eng::seeded_draws(Game::get().fresh_seed());
  sound.audio = std::make_unique<eng::Audio>(eng::Audio::Device::Null);
  Sfx::create(std::move(sound));
  // The App takes ownership, so the raw pointer kept in window is good only while app lives.
  auto w = std::make_unique<eng::NullWindow>(size);
  window = w.get();
  app = std::make_unique<eng::App>(std::move(w), eng::Device{}, args);
  renderer = std::make_unique<eng::Renderer>();
  stage = std::make_unique<Stage>(*app, *renderer);
}

GameStage::~GameStage() {
  stage.reset();
  renderer.reset();
  app.reset();
  Sfx::destroy();
  Game::destroy();
}

GameSession::GameSession(GameEnv env, glm::ivec2 size) : GameStage(std::move(env), size) {
  main = app->scene().root().emplace_child<Main>(*stage);
}

GameSession::~GameSession() {
  // The event is merely queued; the zero-length frame handles it while Main is still in the scene.
  window->push(eng::InputEvent::signal(eng::InputEvent::Kind::CLOSE));
  app->frame(0.0);
  app->scene().root().remove_child(main);
}

void GameSession::frames(double seconds, double step) {
  // The tolerance absorbs rounding: ten steps of 0.1 sum to just under 1.0 and would otherwise
  // earn an eleventh frame.
  for (double t = 0; t < seconds - 1e-9; t += step) app->frame(step);
}
