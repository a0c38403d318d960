// What sound costs the main loop: decoding one of the game's one-shots at
// start-up, and one frame's update with a full pool of one-shots and both
// music players streaming (as during a cross-fade), mixed on the loopback
// device (what a sound card's mixer thread would do) and on the null device
// (what a machine without one pays). The sounds are the game's own files.

#include <benchmark/benchmark.h>

#include "audio/audio.h"
#include "audio/sound.h"
#include "audio/stream_decoder.h"

#include <array>
#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path ASSETS = std::filesystem::path(VQ_SOURCE_DIR) / "assets";
// The longest of the one-shots.
const std::filesystem::path ONE_SHOT = ASSETS / "audio/record.ogg";
const std::array<std::filesystem::path, 2> TRACKS{ASSETS / "music/menu_morning.ogg",
                                                  ASSETS / "music/game_tiles.ogg"};

void BM_DecodeOneShot(benchmark::State& state) {
  eng::Audio audio(eng::Audio::Device::Null);
  if (!audio.load_sound(ONE_SHOT)) return state.SkipWithError("the game's sounds are not there");
  for (auto _ : state) benchmark::DoNotOptimize(audio.load_sound(ONE_SHOT));
  state.SetLabel(ONE_SHOT.filename().string());
}
BENCHMARK(BM_DecodeOneShot)->Unit(benchmark::kMillisecond);

// One 60 Hz frame with 16 one-shots and two music tracks playing.
void BM_FrameWithEverythingPlaying(benchmark::State& state) {
  const auto device = static_cast<eng::Audio::Device>(state.range(0));
  eng::Audio audio(device);
  const auto sound = audio.load_sound(ONE_SHOT);
  if (!sound) return state.SkipWithError("the game's sounds are not there");
  std::vector<eng::Player*> pool;
  std::vector<eng::Player*> music;
  for (int i = 0; i < 16; ++i) pool.push_back(&audio.add_player());
  for (std::size_t i = 0; i < TRACKS.size(); ++i) music.push_back(&audio.add_player());
  for (auto _ : state) {
    for (eng::Player* p : pool)
      if (!p->busy()) p->play(sound);
    for (std::size_t i = 0; i < music.size(); ++i)
      if (!music[i]->busy()) music[i]->play(eng::open_stream(TRACKS[i]));
    audio.update(1.0 / 60);
  }
  state.SetLabel(audio.device_name());
}
BENCHMARK(BM_FrameWithEverythingPlaying)
    ->Arg(static_cast<int>(eng::Audio::Device::Loopback))
    ->Arg(static_cast<int>(eng::Audio::Device::Null))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
