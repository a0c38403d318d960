// vq_audio_gen: the command-line front of the sound generator.
//
//   vq_audio_gen sounds <dir>          every one-shot and home note as <dir>/<name>.wav
//   vq_audio_gen scores <dir>          every music track's parts as <dir>/<name>/<part>.mid
//   vq_audio_gen mix <dir> <out> <lufs>
//                                      the rendered parts <dir>/<part>.wav balanced,
//                                      summed and mastered to <lufs> as one track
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
  for (const Song& song : songs()) {
    const MidiFile score = compose(song);
    const auto song_dir = dir / song.name;
    std::filesystem::create_directories(song_dir);
    for (std::size_t p = 0; p < parts().size(); ++p) {
      const auto path = song_dir / (std::string(parts()[p].name) + ".mid");
      if (!score.only(static_cast<int>(p) + 1).write(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
    std::printf("%s\n", song_dir.c_str());
  }
  return 0;
}

// The tail fade of a track: long enough to sound like the music settling.
constexpr double TAIL_FADE = 3.0;
// Peaks stay this far below full scale before encoding, leaving room for
// the codec's small overshoots.
constexpr double CEILING_DB = -2.5;

int mix(const std::filesystem::path& dir, const std::filesystem::path& out, double target) {
  Wave track;
  std::string levels;
  for (const PartLevel& part : parts()) {
    const auto path = dir / (std::string(part.name) + ".wav");
    auto stem = Wave::read(path);
    if (!stem || (!track.samples.empty() && (stem->rate != track.rate || stem->channels != track.channels))) {
      std::fprintf(stderr, "cannot read %s, or it does not match the other parts\n", path.c_str());
      return 1;
    }
    const double rendered = integrated_loudness(*stem);
    if (std::isfinite(rendered)) apply_gain(*stem, part.level - rendered);
    levels += " " + std::string(part.name) + " " + std::to_string(static_cast<int>(std::lround(rendered)));
    mix_into(track, *stem);
  }
  trim_silence(track, -60.0);
  fade_edges(track, 0.01, TAIL_FADE);
  // Levelling and limiting pull against each other (the limiter takes a
  // little loudness away), so they alternate until the level settles.
  double after = integrated_loudness(track), reduced = 0.0;
  for (int pass = 0; pass < 4 && std::abs(after - target) > 0.05; ++pass) {
    normalize_loudness(track, target);
    reduced += limit_peaks(track, CEILING_DB, 0.25);  // the passes together, at most
    after = integrated_loudness(track);
  }
  std::printf(
      "%-14s %6.2f s  parts rendered at (LUFS)%s  mastered %6.2f LUFS  peak %6.2f dBFS  limiter %5.2f dB\n",
      out.stem().c_str(), track.seconds(), levels.c_str(), after, peak_db(track), reduced);
  return save(track, out) ? 0 : 1;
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
               "       vq_audio_gen mix <parts dir> <out.wav> <lufs>\n"
               "       vq_audio_gen loudness <file.wav>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "sounds") return sounds(args[1]);
  if (args.size() == 2 && args[0] == "scores") return scores(args[1]);
  if (args.size() == 4 && args[0] == "mix") return mix(args[1], args[2], std::atof(args[3].c_str()));
  if (args.size() >= 2 && args[0] == "loudness") return loudness({args.begin() + 1, args.end()});
  return usage();
}
