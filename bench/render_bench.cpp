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
// Run from the source tree: build-*/bench/render_bench

#include "render_scene.h"

#include "platform/backend.h"
#include "render/gl_epoch.h"
#include "render/headless_gl.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <string>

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
  int count = 0;
  frame(renderer, scene, size, count++, moving);  // programs linked, targets made
  int redraws = 0;
  for (auto _ : state) {
    frame(renderer, scene, size, count++, moving);
    redraws += renderer.stats().shadow_redrawn ? 1 : 0;
  }
  // The share of frames that redrew the shadow map: 1 moving, 0 still.
  state.counters["shadow_redrawn"] =
      benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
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

}  // namespace

BENCHMARK_MAIN();
