/*
 * Assembles a playable board scene without a real window or sound device, then steps it and
 * measures the result. The constructor sets up the texture factories, Game and Sfx through static
 * calls before it adds the nodes, so one scene should be gone before the next is built. Fixed
 * seeds, language and OS name keep runs repeatable. After build, run advances time, and draw and
 * to_pixel both look through the world's camera.
 */
#include "board_scene.h"

#include "board/meshes.h"
#include "rules/game.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "audio/audio.h"
#include "audio/player.h"
#include "core/random.h"
#include "files/paths.h"
#include "platform/null_window.h"
#include "render/camera3d.h"
#include "render/gl_texture.h"

namespace {

std::unique_ptr<eng::Window> window_of(glm::ivec2 viewport, float scale) {
  auto window = std::make_unique<eng::NullWindow>(viewport);
  window->set_content_scale(scale);
  return window;
}

}  // namespace

BoardScene::DataRoots::DataRoots() {
  eng::set_data_dir(VQ_SOURCE_DIR);
  eng::Program::set_root(VQ_SOURCE_DIR);
  Photos::set_data_dir(VQ_SOURCE_DIR);
}

BoardScene::BoardScene(glm::ivec2 viewport, float content_scale)
    : pixels(viewport), app(window_of(viewport, content_scale), eng::Device{}, {}), stage{app, renderer} {
  Photos::set_texture_factory(eng::gl_texture_factory());
  Meshes::set_texture_factory(eng::gl_texture_factory());
  GameEnv env;
  env.os_name = "Linux";
  env.random = eng::seeded_draws(15);  // the same draws on every run
  env.locale_language = "en";
  Game::create(env);
  SfxEnv sound;
  sound.data_dir = VQ_SOURCE_DIR;
  // Game must exist by now, since the sound's seed is drawn from it.
  sound.random = eng::seeded_draws(Game::get().fresh_seed());
  // Sound keeps the scene's time: its throttle counts scripted frames.
  sound.clock_ms = [this] { return static_cast<std::int64_t>(app.scene().time() * 1000.0); };
  sound.audio = std::make_unique<eng::Audio>(eng::Audio::Device::Null);
  // Taken before the move below hands ownership to Sfx; this pointer only observes.
  audio = sound.audio.get();
  Sfx::create(std::move(sound));
  world = app.scene().root().emplace_child<World>(stage);
  fx = app.scene().root().emplace_child<Fx>();
  board = app.scene().root().emplace_child<BoardView>();
  board->fx = fx;
}

BoardScene::~BoardScene() {
  // The scene's nodes go first: they may still reach the sound and the game.
  app.scene().root().remove_child(board);
  app.scene().root().remove_child(fx);
  app.scene().root().remove_child(world);
  Sfx::destroy();
  Game::destroy();
  // The textures belong to this context.
  Photos::clear_caches();
}

void BoardScene::build(int n, const std::string& picture, glm::vec4 rect) {
  board->setup(n, picture);
  // The half extent depends on the size given to setup, so framing comes after it.
  world->frame(board->half_extent(), rect, true);
  world->set_picture(picture, 0.0);
  run(0.1);
}

void BoardScene::run(double seconds) {
  // The tolerance absorbs rounding in the summed frames, so 0.05 s is 3 steps and not 4. A part
  // frame counts as a whole one: 0.16 s takes 10 steps.
  for (double t = 0.0; t < seconds - 1e-9; t += FRAME) step();
}

void BoardScene::draw() {
  renderer.draw(app.scene().root(), world->cam, pixels, app.viewport_size());
}

eng::Image BoardScene::shot() {
  draw();
  return renderer.read_viewport();
}

glm::vec2 BoardScene::to_pixel(glm::vec3 point) const {
  const eng::Camera3D& cam = *world->cam;
  const glm::vec4 clip =
      cam.projection(static_cast<float>(pixels.x) / pixels.y) * cam.view() * glm::vec4(point, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * pixels.x, (0.5f - ndc.y * 0.5f) * pixels.y};
}

glm::vec2 BoardScene::tile_top_pixel(int cell) const {
  // Going through the pivot makes the result follow the board's current tilt.
  return to_pixel(board->pivot->to_global(board->cell_pos(cell) + glm::vec3(0.0f, BoardView::H, 0.0f)));
}

int BoardScene::count_nodes(const eng::Node& node) {
  int count = 1;
  for (std::size_t i = 0; i < node.child_count(); ++i) count += count_nodes(*node.child(i));
  return count;
}

int BoardScene::sounding(const std::string& name) const {
  int count = 0;
  for (std::size_t i = 0; i < audio->player_count(); ++i) {
    const eng::Player& p = audio->player(i);
    // A substring match, so a folder before the file name does not matter.
    if (p.busy() && p.playing_name().find(name + ".ogg") != std::string::npos) ++count;
  }
  return count;
}
