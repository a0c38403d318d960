// Figures for the board's rules: one 6×6 shuffle (up to 200 attempts of
// Fisher–Yates plus the solvability and distance scans) and the restore of
// a saved board; and the player's data: a save file of about 10 MB parsed
// by the JSON library alone, by the game's depth-bounded parser, and loaded
// whole by Game (read, parsed, checked), whose time should stay within ten
// times the plain parse.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/random.h"
#include "files/file_io.h"
#include "rules/game.h"
#include "rules/json_read.h"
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

// A save file far beyond any player's: 60 000 picture keys at four sizes.
const std::string& big_save() {
  static const std::string text = [] {
    nlohmann::json progress = nlohmann::json::object();
    for (int i = 0; i < 60000; ++i)
      for (const char* size : {"3", "4", "5", "6"})
        progress["picture" + std::to_string(i)][size] = {
            {"stars", i % 3 + 1}, {"moves", 100 + i}, {"time", 61.5}};
    return nlohmann::json{{"sfx", 0.5}, {"progress", progress}}.dump();
  }();
  return text;
}

void save_parse_plain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(big_save()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big_save().size()));
}
BENCHMARK(save_parse_plain)->Unit(benchmark::kMillisecond);

void save_parse_bounded(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(JsonRead::parse_bounded(big_save(), 32));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big_save().size()));
}
BENCHMARK(save_parse_bounded)->Unit(benchmark::kMillisecond);

void save_load_whole(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vq-rules-bench-" + std::to_string(::getpid()));
  GameEnv env;
  env.save_path = dir / "save.json";
  env.random = eng::seeded_draws(15);
  eng::replace_file(env.save_path, big_save());
  for (auto _ : state) benchmark::DoNotOptimize(Game::create(env).sfx_volume);
  Game::destroy();
  std::filesystem::remove_all(dir);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big_save().size()));
}
BENCHMARK(save_load_whole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
