/*
 * Puts World, Fx and BoardView under the scene root of a start-up without Main, then lets a caller
 * build a board, step time, draw it and ask where a point lands or what is sounding. Call build()
 * before the pixel queries, since it sets up the tiles and the camera framing they read. Stepping
 * the scene also moves the sound's clock, which reads the scene's time.
 */
#include "rigs/board_scene.h"

#include "core/random.h"
#include "render/camera3d.h"
#include "rules/photos.h"

#include "audio/player.h"

#include <cstdint>
#include <utility>

namespace {

// sound_clock is taken by reference because the scene does not exist yet: the lambda must see the
// pointer the constructor sets later, where a copy would stay null. The pointer must therefore
// outlive the start-up, which BoardScene ensures by declaring it before startup.
Startup::Options board_options(glm::ivec2 viewport, const std::filesystem::path& data_dir,
                               const eng::Scene* const& sound_clock) {
  GameEnv env;
  env.os_name = "Linux";
  env.random = eng::seeded_draws(15);  // the same draws on every run
  env.locale_language = "en";
  Startup::Options options = Startup::Options::headless(std::move(env), viewport, data_dir);
  // Sound keeps the scene's time, which starts at 0: its throttle counts scripted frames.
  options.sound_clock_ms = [&sound_clock] {
    // Seconds to whole milliseconds: 0.5 becomes 500.
    return sound_clock ? static_cast<std::int64_t>(sound_clock->time() * 1000.0) : std::int64_t{0};
  };
  options.with_main = false;
  return options;
}

}  // namespace

BoardScene::BoardScene(glm::ivec2 viewport, const std::filesystem::path& data_dir)
    : pixels(viewport),
      startup(board_options(viewport, data_dir, sound_clock)),
      app(startup.app()),
      renderer(startup.renderer()),
      stage(startup.stage()),
      audio(startup.audio()) {
  sound_clock = &app.scene();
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
  // The textures belong to this context.
  Photos::clear_caches();
}

void BoardScene::build(int n, const std::string& picture, glm::vec4 rect) {
  board->setup(n, picture);
  world->frame(board->half_extent(), rect, true);
  world->set_picture(picture, 0.0);
  // Six frames of 1/60 s.
  run(0.1);
}

void BoardScene::run(double seconds) {
  // The margin absorbs rounding in the summed t, which could otherwise add a frame. A part frame
  // counts as a whole one: 0.02 s takes two steps.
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
  // Clip space has y up and pixels have y down, hence the flip: in a 720×1280 viewport, ndc (0, 1)
  // gives (360, 0).
  return {(ndc.x * 0.5f + 0.5f) * pixels.x, (0.5f - ndc.y * 0.5f) * pixels.y};
}

glm::vec2 BoardScene::tile_top_pixel(int cell) const {
  return to_pixel(board->pivot->to_global(board->cell_pos(cell) + glm::vec3(0.0f, BoardView::H, 0.0f)));
}

int BoardScene::count_nodes(const eng::Node& node) {
  int count = 1;
  for (std::size_t i = 0; i < node.child_count(); ++i) count += count_nodes(*node.child(i));
  return count;
}

int BoardScene::sounding(const std::string& name) const {
  int count = 0;
  for (std::size_t i = 0; i < audio.player_count(); ++i) {
    const eng::Player& p = audio.player(i);
    // A substring match, so any directory before the file name is ignored.
    if (p.busy() && p.playing_name().find(name + ".ogg") != std::string::npos) ++count;
  }
  return count;
}
