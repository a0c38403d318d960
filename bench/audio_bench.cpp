// What sound costs the main loop: decoding a one-shot at start-up, and one
// frame's update with a full pool of one-shots and two music streams, mixed
// on the loopback device (what a sound card's mixer thread would do) and on
// the null device (what a machine without one pays).

#include <benchmark/benchmark.h>

#include "audio/audio.h"
#include "audio/sound.h"
#include "audio/stream_decoder.h"
#include "test_sounds.h"

namespace {

// The sounds, written once and removed at exit.
struct Files {
  test_sounds::TempDir dir;
  Files() {
    test_sounds::write_ogg_tone(dir.path() / "one_second.ogg", 1.0);
    test_sounds::write_ogg_tone(dir.path() / "track.ogg", 30.0, 220.0, 0.5, 44100, 2);
  }
};

const test_sounds::TempDir& files() {
  static const Files made;
  return made.dir;
}

void BM_DecodeOneSecondSound(benchmark::State& state) {
  eng::Audio audio(eng::Audio::Device::Null);
  for (auto _ : state) benchmark::DoNotOptimize(audio.load_sound(files().path() / "one_second.ogg"));
}
BENCHMARK(BM_DecodeOneSecondSound)->Unit(benchmark::kMillisecond);

// One 60 Hz frame with 16 one-shots and two stereo streams playing.
void BM_FrameWithEverythingPlaying(benchmark::State& state) {
  const auto device = static_cast<eng::Audio::Device>(state.range(0));
  eng::Audio audio(device);
  const auto sound = audio.load_sound(files().path() / "one_second.ogg");
  std::vector<eng::Player*> pool;
  std::vector<eng::Player*> music;
  for (int i = 0; i < 16; ++i) pool.push_back(&audio.add_player());
  for (int i = 0; i < 2; ++i) music.push_back(&audio.add_player());
  for (auto _ : state) {
    for (eng::Player* p : pool)
      if (!p->busy()) p->play(sound);
    for (eng::Player* p : music)
      if (!p->busy()) p->play(eng::open_stream(files().path() / "track.ogg"));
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
