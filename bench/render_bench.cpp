// What one frame of the board costs on the machine's GL (llvmpipe in CI):
// the reference board scene (15 tiles on a 4×4 tray, or 35 on a 6×6 one, sun
// shadow, 2× MSAA, glow) at the game's portrait sizes, with the renderer
// waiting for the GPU (glFinish) so the figure is the whole frame. llvmpipe
// offers only 4× multisampling, so the 2× asked for becomes 4× there. Wall
// time is reported: a software GL does its work on threads of its own. Also
// the time from nothing to the first presented frame: context (offscreen,
// and the game's hidden window), programs, meshes, draw. Meshes are cached
// for the run and Mesa caches compiled shaders on disk, so only the first
// of those runs pays for them.
//
// BoardScene/<n>/<w>/<h> is the game's own board scene (BoardView in World
// with its background, numbers on, glow and shadow on, a tile sliding back
// and forth and glowing home, so the shadow map and the glow are drawn every
// frame), one frame of update and draw; BoardSceneSettled the same board
// with nothing moving (shadow map kept, nothing glowing); BoardSceneRecomposed
// a frame in which only a clock's worth of the 2D layers above the scene
// changed (drawn again there, the rest laid from the renderer's copy of the
// frame). Compare them with BM_Frame of the same run: the goal is at most
// 0.8× its 6×6 moving frame. GameMenu and GameIdleSecond are the whole game
// (see GameRun below).
//
// Run from the source tree: build-*/bench/render_bench

#include "core/random.h"
#include "hud/hud.h"
#include "play/main.h"
#include "play/presenter.h"
#include "play/startup.h"
#include "rigs/board_scene.h"
#include "rigs/render_scene.h"
#include "rules/photos.h"

#include "platform/backend.h"
#include "render/gl_epoch.h"
#include "render/headless_gl.h"
#include "ui/slider.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

using namespace eng;

namespace {

// One frame: the update and the draw. With moving, the board bobs gently and
// a tile slides, so the shadow map is redrawn; still, nothing moves and the
// map is kept (the tray casts the shadow too, so even its bob redraws it).
void frame(Renderer& renderer, RenderScene& scene, glm::ivec2 size, int count, bool moving) {
  const float t = count * 0.016f;
  if (moving) {
    scene.tray->set_rotation({0.01f * std::sin(t), 0.0f, 0.0f});
    scene.tiles[scene.gap() - 1]->set_position(scene.cell_pos(scene.gap() - 1) +
                                               glm::vec3(0.5f + 0.5f * std::sin(t), 0.13f, 0.0f));
  }
  renderer.draw(scene.root, scene.camera, size, glm::vec2(size));
  glFinish();
}

void BM_Frame(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const bool moving = state.range(2) != 0;
  const int n = static_cast<int>(state.range(3));
  const bool msaa = state.range(4) != 0;
  auto gl = HeadlessGl::make(size.x, size.y);
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  Program::set_root(VQ_SOURCE_DIR);
  Renderer renderer;
  RenderScene scene(renderer, n);
  renderer.environment().msaa = msaa;
  // The reference as it was measured: multisampled even where the GPU
  // offers no 2× (4× on llvmpipe), not smoothed by the pass.
  renderer.environment().smoothing_pass = false;
  int count = 0;
  frame(renderer, scene, size, count++, moving);  // programs linked, targets made
  int redraws = 0;
  for (auto _ : state) {
    frame(renderer, scene, size, count++, moving);
    redraws += renderer.stats().shadow_redrawn ? 1 : 0;
  }
  // The share of frames that redrew the shadow map: 1 moving, 0 still.
  state.counters["shadow_redrawn"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
  state.SetLabel(std::to_string(n) + "x" + std::to_string(n) +
                 (moving ? ", a tile moving (shadow redrawn)" : ", still (shadow kept)") +
                 (msaa ? "" : ", no MSAA"));
}
BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "moving", "n", "msaa"})
    ->Args({720, 1280, 0, 4, 1})
    ->Args({720, 1280, 1, 4, 1})
    ->Args({720, 1280, 1, 6, 1})
    ->Args({720, 1280, 1, 4, 0})
    ->Args({1080, 1920, 0, 4, 1})
    ->Args({1080, 1920, 1, 4, 1})
    ->Args({1080, 1920, 1, 4, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FirstFrame(benchmark::State& state) {
  const glm::ivec2 size(720, 1280);
  Program::set_root(VQ_SOURCE_DIR);
  for (auto _ : state) {
    auto gl = HeadlessGl::make(size.x, size.y);
    if (!gl) {
      state.SkipWithError("no GL context");
      return;
    }
    {
      Renderer renderer;
      RenderScene scene(renderer);
      frame(renderer, scene, size, 0, false);
      gl->present();
      glFinish();
    }
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same through the game's own window (hidden, no vsync), as the game
// starts: window and context, renderer, scene, one frame shown.
void BM_FirstFrameInWindow(benchmark::State& state) {
  Program::set_root(VQ_SOURCE_DIR);
  for (auto _ : state) {
    std::string error;
    auto window = open_window({.size = {720, 1280}, .hidden = true, .vsync = false}, error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    {
      Renderer renderer;
      RenderScene scene(renderer);
      frame(renderer, scene, window->pixel_size(), 0, false);
      window->present();
      glFinish();
    }
    GlEpoch::gone();  // the context goes with the window
  }
}
BENCHMARK(BM_FirstFrameInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The real board: n×n, shuffled, numbers on, framed into the viewport.
// About where the game bar's play time stands, in viewport units.
constexpr Rect2D CLOCK{400, 140, 140, 60};

enum class Board {
  sliding,     // a tile slides between its cell and the gap, glowing home each time, sparks flying
  settled,     // nothing moves or glows: the shadow map is kept, no glow pass runs
  recomposed,  // only part of the 2D layers changed: the last image of the scene is reused
};

void board_scene(benchmark::State& state, Board kind) {
  const int n = static_cast<int>(state.range(0));
  const glm::ivec2 size(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  auto gl = HeadlessGl::make(std::max(size.x, size.y), std::max(size.x, size.y));
  if (!gl) {
    state.SkipWithError("no GL context");
    return;
  }
  BoardScene scene(size, VQ_SOURCE_DIR);
  scene.board->numbers = true;
  scene.build(n, "forest");
  Puzzle puzzle(n, 11);
  puzzle.shuffle();
  scene.board->place_all(puzzle);
  const int hole = puzzle.hole();
  const int mover = hole % n > 0 ? hole - 1 : hole + 1;
  scene.run(0.5);
  scene.draw();  // programs linked, targets made, shadow map drawn
  int redraws = 0, glows = 0;
  for (auto _ : state) {
    if (kind == Board::sliding && !scene.board->tile_moving(puzzle.cells[mover]) &&
        !scene.board->tile_moving(puzzle.cells[hole])) {
      const auto moves = puzzle.slide(puzzle.cells[mover] == puzzle.hole_id() ? hole : mover);
      scene.board->slide(moves);
      scene.board->glow_home(moves.front().tile);
    }
    scene.step();
    if (kind == Board::recomposed)
      scene.renderer.recompose(scene.app.scene().root(), scene.world->cam, scene.pixels,
                               scene.app.viewport_size(), CLOCK);
    else
      scene.draw();
    glFinish();
    redraws += scene.renderer.stats().shadow_redrawn ? 1 : 0;
    glows += scene.renderer.stats().glow_drawn ? 1 : 0;
  }
  state.counters["shadow_redrawn"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
  state.counters["glow_drawn"] = benchmark::Counter(glows, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = scene.renderer.stats().draw_calls;
  const char* what = kind == Board::sliding   ? ", a tile sliding and glowing"
                     : kind == Board::settled ? ", settled"
                                              : ", recomposed";
  state.SetLabel(std::to_string(n) + "x" + std::to_string(n) + what);
}

void BM_BoardScene(benchmark::State& state) {
  board_scene(state, Board::sliding);
}
void BM_BoardSceneSettled(benchmark::State& state) {
  board_scene(state, Board::settled);
}
void BM_BoardSceneRecomposed(benchmark::State& state) {
  board_scene(state, Board::recomposed);
}
BENCHMARK(BM_BoardScene)
    ->Name("BoardScene")
    ->Args({3, 720, 1280})
    ->Args({4, 720, 1280})
    ->Args({5, 720, 1280})
    ->Args({6, 720, 1280})
    ->Args({6, 1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_BoardSceneSettled)
    ->Name("BoardSceneSettled")
    ->Args({4, 720, 1280})
    ->Args({6, 720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_BoardSceneRecomposed)
    ->Name("BoardSceneRecomposed")
    ->Args({6, 720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The whole game as the player starts it (the game's start-up with Main:
// its interface, board and attract loop) over a null window and a headless
// context, drawn as the game's frame loop draws it: the whole frame when the
// scene changed, the interface alone over the last 3D image when only it
// changed, nothing otherwise. Processor time is the whole process's,
// llvmpipe's threads too.
struct GameRun {
  static constexpr double FRAME = 1.0 / 60.0;

  explicit GameRun(glm::ivec2 size) {
    gl = HeadlessGl::make(size.x, size.y);
    if (!gl) return;
    dir = std::filesystem::temp_directory_path() / ("vq-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameEnv env;
    env.os_name = "Linux";
    env.random = eng::seeded_draws(15);  // the same draws on every run
    env.locale_language = "en";
    env.save_path = dir / "save.json";
    startup = std::make_unique<Startup>(Startup::Options::headless(std::move(env), size, VQ_SOURCE_DIR));
    app = &startup->app();
    main = startup->main();
    presenter = std::make_unique<Presenter>(startup->stage(), *main);
    app->set_draw([this](bool scene_changed) {
      const Presenter::Drawn frame = presenter->draw(scene_changed);
      if (frame == Presenter::Drawn::nothing) return false;
      glFinish();
      ++drawn;
      return frame == Presenter::Drawn::frame;
    });
  }
  ~GameRun() {
    if (!startup) return;
    presenter.reset();
    startup.reset();
    Photos::clear_caches();
    std::filesystem::remove_all(dir);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += FRAME) app->frame(FRAME);
  }

  std::unique_ptr<HeadlessGl> gl;
  std::filesystem::path dir;
  std::unique_ptr<Startup> startup;
  App* app = nullptr;
  Main* main = nullptr;
  std::unique_ptr<Presenter> presenter;
  int drawn = 0;
};

// A frame of the menu with its attract loop running (the board scrambling
// and solving itself, the camera swinging).
void BM_GameMenu(benchmark::State& state) {
  GameRun game({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (!game.app) return state.SkipWithError("no GL context");
  game.run(3.0);
  for (auto _ : state) game.app->frame(GameRun::FRAME);
}
BENCHMARK(BM_GameMenu)
    ->Name("GameMenu")
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same frames part by part, and those of a 4×4 game in play (a tile
// slid to and fro every 0.4 s, so it glows home and sparks now and then):
// each part of every frame waits for the GPU (Renderer::time_passes) and
// the counters give its processor time a frame drawn (the whole process's,
// llvmpipe's threads too), averaged over the frames drawn: the shadow map,
// the scene with its multisampling, the glow, the layers below the scene
// (the blurred background), laying the scene over them, and the layers
// above (the interface). Waiting costs a little, so the parts add up to
// somewhat more than a frame. 567 × 1016 is the game's window on a screen
// 1080 pixels high.
void BM_GameParts(benchmark::State& state) {
  GameRun game({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (!game.app) return state.SkipWithError("no GL context");
  const bool play = state.range(2) != 0;
  if (play) {
    game.main->start_game("forest", 4, false, true);
    game.run(8.0);
  } else {
    game.run(3.0);
  }
  Renderer& renderer = game.startup->stage().renderer;
  renderer.time_passes = true;
  constexpr const char* NAMES[] = {"shadow", "scene", "glow", "below", "composite", "above"};
  std::array<double, std::size(NAMES)> sum{};
  int frames = 0;
  double t = 0.0;
  for (auto _ : state) {
    if (play && std::fmod(t, 0.4) < GameRun::FRAME) {
      // The hole's left neighbour, or its right one on the left edge: back and forth.
      const int hole = game.main->puzzle->hole();
      game.main->tap(hole % 4 > 0 ? hole - 1 : hole + 1);
    }
    t += GameRun::FRAME;
    const int before = game.drawn;
    game.app->frame(GameRun::FRAME);
    if (game.drawn == before) continue;
    ++frames;
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += renderer.stats().pass_ms[i];
  }
  for (std::size_t i = 0; i < sum.size(); ++i)
    state.counters[std::string(NAMES[i]) + "_ms"] = sum[i] / std::max(1, frames);
  state.counters["frames_drawn"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.SetLabel(play ? "4x4 game, a slide every 0.4 s" : "menu");
}
BENCHMARK(BM_GameParts)
    ->Name("GameParts")
    ->ArgNames({"w", "h", "play"})
    ->Args({720, 1280, 0})
    ->Args({567, 1016, 0})
    ->Args({567, 1016, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One second of a 4×4 game after its shuffle with nobody touching it, in
// frames as long as the idle loop sleeps at the most: the play-time readout
// changes once, so one frame is drawn.
void BM_GameIdleSecond(benchmark::State& state) {
  GameRun game({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (!game.app) return state.SkipWithError("no GL context");
  game.main->start_game("forest", 4, false, true);
  game.run(8.0);
  const int before = game.drawn;
  for (auto _ : state)
    for (int i = 0; i < 5; ++i) game.app->frame(App::MAX_IDLE);
  state.counters["frames_drawn"] =
      benchmark::Counter(game.drawn - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameIdleSecond)
    ->Name("GameIdleSecond")
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A frame of a 4×4 game with the settings dialog open over it: drawn whole
// (as when the window is shown again), and with only the dialog's first
// slider moving, in front of its panel (the interface alone, drawn again
// around the slider).
void BM_GameDialog(benchmark::State& state) {
  GameRun game({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (!game.app) return state.SkipWithError("no GL context");
  game.main->start_game("forest", 4, false, true);
  game.run(8.0);
  game.main->hud->show_settings();
  game.run(1.0);
  const bool whole = state.range(2) != 0;
  eng::Slider* slider = nullptr;
  const std::function<void(eng::Control*)> find = [&](eng::Control* c) {
    if (!slider) slider = dynamic_cast<eng::Slider*>(c);
    for (eng::Control* k : c->controls()) find(k);
  };
  find(game.main->hud->layers().modal);
  if (!slider) return state.SkipWithError("no slider in the settings");
  float value = 0;
  for (auto _ : state) {
    if (whole) {
      game.presenter->draw(true);
      glFinish();
      continue;
    }
    value = value > 0.5f ? 0.2f : 0.8f;
    slider->set_value(value);
    game.app->frame(GameRun::FRAME);
  }
}
BENCHMARK(BM_GameDialog)
    ->Name("GameDialog")
    ->Args({720, 1280, 1})
    ->Args({720, 1280, 0})
    ->ArgNames({"w", "h", "whole"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
