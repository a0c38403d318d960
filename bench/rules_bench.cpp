// Figures for the board's rules: one 6×6 shuffle (up to 200 attempts of
// Fisher–Yates plus the solvability and distance scans) and the restore of
// a saved board; and the player's data: a save file of about 10 MB parsed
// by the JSON library alone, by the game's depth-bounded parser, and loaded
// whole by Game (read, parsed, checked), whose time should stay within ten
// times the plain parse. A photo brought in: a phone's 12-megapixel JPEG
// read upright (decoded, scaled to the working size), its square kept at
// both sizes, and how alike the tiles of its thumbnail look at 6×6.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/random.h"
#include "files/file_io.h"
#include "rules/game.h"
#include "rules/json_read.h"
#include "rules/photo_import.h"
#include "rules/puzzle.h"
#include "rules/tile_look.h"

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

// A 4000 × 3000 photo with detail everywhere (as a camera's is, for the
// encoder and the decoder), as JPEG bytes.
const std::vector<std::uint8_t>& phone_photo() {
  static const std::vector<std::uint8_t> bytes = [] {
    eng::Image image(4000, 3000, 3);
    for (int y = 0; y < 3000; ++y)
      for (int x = 0; x < 4000; ++x) {
        auto p = image.pixel(x, y);
        p[0] = static_cast<std::uint8_t>((x * 7) ^ (y * 3)), p[1] = static_cast<std::uint8_t>(x + y),
        p[2] = static_cast<std::uint8_t>((x * y) >> 6);
      }
    return image.encode_jpeg(90);
  }();
  return bytes;
}

void photo_read_12mp(benchmark::State& state) {
  phone_photo();  // made before the clock runs
  for (auto _ : state) benchmark::DoNotOptimize(PhotoImport::decode(phone_photo()).image.data());
  state.counters["file_mb"] = static_cast<double>(phone_photo().size()) / 1e6;
}
BENCHMARK(photo_read_12mp)->Unit(benchmark::kMillisecond);

void photo_keep(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vq-rules-bench-photos-" + std::to_string(::getpid()));
  const eng::Image square = PhotoImport::decode(phone_photo()).image.cropped(500, 0, 3000, 3000);
  OwnPhotos photos(dir);
  std::time_t now = 1'750'000'000;
  for (auto _ : state) benchmark::DoNotOptimize(photos.add(square, "Photo", now++));
  std::filesystem::remove_all(dir);
}
BENCHMARK(photo_keep)->Unit(benchmark::kMillisecond);

void tiles_alike_6x6(benchmark::State& state) {
  const eng::Image thumb =
      PhotoImport::decode(phone_photo()).image.resized(256, 256, eng::Image::Filter::bilinear);
  for (auto _ : state) benchmark::DoNotOptimize(TileLook::alike_share(thumb, 6));
}
BENCHMARK(tiles_alike_6x6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
