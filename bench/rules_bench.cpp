// Figures for the board's rules: one 6×6 shuffle (up to 200 attempts of
// Fisher–Yates plus the solvability and distance scans) and the restore of
// a saved board.
#include <benchmark/benchmark.h>

#include "rules/puzzle.h"

namespace {

void shuffle_6x6(benchmark::State& state) {
  Puzzle p(6, 2025);
  for (auto _ : state) {
    p.shuffle();
    benchmark::DoNotOptimize(p.cells.data());
  }
}
BENCHMARK(shuffle_6x6);

void from_snapshot_6x6(benchmark::State& state) {
  Puzzle p(6, 2025);
  p.shuffle();
  const nlohmann::json snapshot = p.snapshot();
  for (auto _ : state) {
    Puzzle back = Puzzle::from_snapshot(snapshot);
    benchmark::DoNotOptimize(back.cells.data());
  }
}
BENCHMARK(from_snapshot_6x6);

}  // namespace

BENCHMARK_MAIN();
