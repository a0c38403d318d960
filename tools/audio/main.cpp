// vq_audio_gen: the command-line front of the sound generator.
//
//   vq_audio_gen sounds <dir>          every one-shot and home note as <dir>/<name>.wav
//   vq_audio_gen scores <dir>          every music track's score as <dir>/<name>.mid
//   vq_audio_gen master <in> <out> <lufs> [seconds]
//                                      a rendered music track levelled to <lufs>,
//                                      its ends cleaned and, with [seconds], cut
//                                      there with a fade to silence
//   vq_audio_gen loudness <wav>...     integrated loudness and peak of each file
//
// It prints what it measured, so the figures can be checked and reported.

#include "composer.h"
#include "effects.h"
#include "home_notes.h"
#include "loudness.h"
#include "mastering.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

double peak_db(const Wave& wave) {
  return 20.0 * std::log10(std::max(wave.peak(), 1e-9f));
}

bool save(const Wave& wave, const std::filesystem::path& path) {
  if (wave.write(path)) {
    std::printf("%-14s %5.3f s  peak %6.2f dBFS\n", path.stem().c_str(), wave.seconds(), peak_db(wave));
    return true;
  }
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

int sounds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (const Effect& effect : effects())
    ok = save(render(effect), dir / (std::string(effect.name) + ".wav")) && ok;
  for (int i = 0; i < HOME_NOTES; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "home_%02d.wav", i + 1);
    ok = save(render_home_note(i), dir / name) && ok;
  }
  return ok ? 0 : 1;
}

int scores(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (const Song& song : songs()) {
    const auto path = dir / (std::string(song.name) + ".mid");
    if (!compose(song).write(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

// The tail fade of a track: long enough to sound like the music settling.
constexpr double TAIL_FADE = 3.0;
// Peaks stay this far below full scale before encoding, leaving room for
// the codec's small overshoots.
constexpr double CEILING_DB = -2.0;

int master(const std::filesystem::path& in, const std::filesystem::path& out, double target, double seconds) {
  auto wave = Wave::read(in);
  if (!wave) {
    std::fprintf(stderr, "cannot read %s\n", in.c_str());
    return 1;
  }
  trim_silence(*wave, -60.0, 0.0);
  if (seconds > 0.0 && wave->seconds() > seconds)
    wave->samples.resize(static_cast<std::size_t>(seconds * wave->rate) *
                         static_cast<std::size_t>(wave->channels));
  fade_edges(*wave, 0.01, TAIL_FADE);
  // Levelling and limiting pull against each other (the limiter takes a
  // little loudness away), so they alternate until the level settles.
  const double before = integrated_loudness(*wave);
  double after = before, reduced = 0.0;
  for (int pass = 0; pass < 4 && std::abs(after - target) > 0.05; ++pass) {
    normalize_loudness(*wave, target);
    reduced += limit_peaks(*wave, CEILING_DB, 0.25);  // the passes together, at most
    after = integrated_loudness(*wave);
  }
  std::printf("%-14s %6.2f s  rendered %6.2f LUFS  mastered %6.2f LUFS  peak %6.2f dBFS  limiter %5.2f dB\n",
              out.stem().c_str(), wave->seconds(), before, after, peak_db(*wave), reduced);
  return save(*wave, out) ? 0 : 1;
}

int loudness(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const auto wave = Wave::read(file);
    if (!wave) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      return 1;
    }
    std::printf("%s: %.2f LUFS, peak %.2f dBFS, %.2f s\n", file.c_str(), integrated_loudness(*wave),
                peak_db(*wave), wave->seconds());
  }
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: vq_audio_gen sounds <dir>\n"
               "       vq_audio_gen scores <dir>\n"
               "       vq_audio_gen master <in.wav> <out.wav> <lufs> [seconds]\n"
               "       vq_audio_gen loudness <file.wav>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "sounds") return sounds(args[1]);
  if (args.size() == 2 && args[0] == "scores") return scores(args[1]);
  if ((args.size() == 4 || args.size() == 5) && args[0] == "master")
    return master(args[1], args[2], std::atof(args[3].c_str()),
                  args.size() == 5 ? std::atof(args[4].c_str()) : 0.0);
  if (args.size() >= 2 && args[0] == "loudness") return loudness({args.begin() + 1, args.end()});
  return usage();
}
