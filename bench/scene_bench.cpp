// The CPU cost of one scene frame at the game's scale and beyond: nodes
// stepped, tweens moving 3-vectors along eased curves, and timers coming due.
// A 6×6 board is 36 tiles with a few tweens each; the interface adds a few
// hundred widgets.
#include "core/node3d.h"
#include "core/scene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SceneFrame(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  eng::Scene scene;
  std::vector<eng::Node3D*> tiles;
  for (int i = 0; i < nodes; ++i) tiles.push_back(scene.root().emplace_child<eng::Node3D>());
  // Each tile bobs endlessly, like tiles waiting to be moved.
  for (eng::Node3D* t : tiles) {
    t->create_tween()
        ->to(eng::prop(t, &eng::Node3D::position, &eng::Node3D::set_position), glm::vec3(0, 0.2f, 0), 0.4)
        .curve(eng::Curve::SINE)
        .with()
        .to(eng::prop(t, &eng::Node3D::rotation, &eng::Node3D::set_rotation), glm::vec3(0.1f, 0, 0), 0.4)
        .curve(eng::Curve::BACK, eng::Ease::EASE_OUT)
        .to(eng::prop(t, &eng::Node3D::position, &eng::Node3D::set_position), glm::vec3(0), 0.4)
        .curve(eng::Curve::BOUNCE, eng::Ease::EASE_OUT)
        .loop();
  }
  for (auto _ : state) {
    scene.after(0.01, [] {});
    scene.defer([] {});
    scene.frame(1.0 / 60.0);
  }
  state.counters["nodes"] = nodes;
  state.counters["tweens"] = static_cast<double>(scene.tweens().running());
}
BENCHMARK(BM_SceneFrame)->Arg(36)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
