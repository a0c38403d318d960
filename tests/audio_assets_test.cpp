// Checks the sound files the game ships, decoded the way the game decodes
// them (libvorbisfile): every one-shot and home note the game asks for is
// there, short and clean at both ends with headroom under full scale; the
// home notes climb a scale; the music tracks are named so the game's scan
// finds them, last 60-150 s, sit at the loudness they were mastered to and
// die away at the end, since the game chains one after another.
//
// The loudness is read with the generator's own meter, which is itself
// checked here against the reference readings of BS.1770, and the score
// writer is checked for the one thing a listener would miss silently: a
// note struck again while it still sounds must not be cut off by the
// earlier note's release.

#include "loudness.h"
#include "midi_file.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path AUDIO = fs::path(VQ_SOURCE_DIR) / "assets/audio";
const fs::path MUSIC = fs::path(VQ_SOURCE_DIR) / "assets/music";

// 1 dB under full scale: room for the game's detune and for the player's mixing.
constexpr float HEADROOM = 0.891f;

std::optional<Wave> decode(const fs::path& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&file, -1);
  Wave wave;
  wave.rate = static_cast<int>(info->rate);
  wave.channels = info->channels;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames < 0) {
      ov_clear(&file);
      return std::nullopt;  // a damaged stream
    }
    if (frames == 0) break;
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < wave.channels; ++c) wave.samples.push_back(pcm[c][f]);
  }
  ov_clear(&file);
  return wave;
}

// The largest absolute sample among the frames [from, to) (seconds, clamped).
// The interleaved samples from one time to another, clamped to the clip.
std::span<const float> samples_between(const Wave& wave, double from, double to) {
  const auto ch = static_cast<std::size_t>(wave.channels);
  const auto first = std::min(wave.frames(), static_cast<std::size_t>(std::max(from, 0.0) * wave.rate));
  const auto last = std::min(wave.frames(), static_cast<std::size_t>(std::max(to, 0.0) * wave.rate));
  if (last <= first) return {};
  return std::span<const float>(wave.samples).subspan(first * ch, (last - first) * ch);
}

float peak_between(const Wave& wave, double from, double to) {
  float top = 0.0f;
  for (float s : samples_between(wave, from, to)) top = std::max(top, std::abs(s));
  return top;
}

double rms_between(const Wave& wave, double from, double to) {
  const std::span<const float> part = samples_between(wave, from, to);
  double sum = 0.0;
  for (float s : part) sum += double{s} * s;
  return part.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(part.size()));
}

// A one-shot starts from silence and rises without a step, and it has died
// away when it stops, so neither end clicks however it is cut or mixed.
void expect_clean_edges(const Wave& wave, const std::string& name) {
  const float peak = wave.peak();
  EXPECT_LT(std::abs(wave.samples.front()), 0.01f) << name;
  EXPECT_LT(peak_between(wave, 0.0, 0.0005), 0.3f * peak) << name << " starts with a step";
  EXPECT_LT(peak_between(wave, wave.seconds() - 0.005, wave.seconds()), 0.01f) << name << " is cut off";
}

// The fundamental of a tone, from the first strong peak of its normalised
// autocorrelation between 150 Hz and 2.5 kHz, refined between samples.
double fundamental(const Wave& wave) {
  const auto start = static_cast<std::size_t>(0.02 * wave.rate);
  constexpr std::size_t WINDOW = 2048;
  const auto min_lag = static_cast<std::size_t>(wave.rate / 2500);
  const auto max_lag = static_cast<std::size_t>(wave.rate / 150);
  const auto& x = wave.samples;  // mono
  if (x.size() < start + WINDOW + max_lag + 2) return 0.0;
  std::vector<double> r(max_lag + 2, 0.0);
  for (std::size_t lag = min_lag - 1; lag <= max_lag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t n = start; n < start + WINDOW; ++n) {
      xy += double{x[n]} * x[n + lag];
      xx += double{x[n]} * x[n];
      yy += double{x[n + lag]} * x[n + lag];
    }
    r[lag] = xy / std::sqrt(xx * yy + 1e-30);
  }
  const double best = *std::max_element(r.begin() + static_cast<std::ptrdiff_t>(min_lag),
                                        r.begin() + static_cast<std::ptrdiff_t>(max_lag + 1));
  for (std::size_t lag = min_lag; lag <= max_lag; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      const double curve = r[lag - 1] - 2 * r[lag] + r[lag + 1];
      const double offset = curve != 0.0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / curve : 0.0;
      return wave.rate / (static_cast<double>(lag) + offset);
    }
  }
  return 0.0;
}

// Each one-shot the game plays, with the longest it may last: most are
// short interface and board sounds; the celebrations may ring longer.
struct OneShot {
  const char* name;
  double max_seconds;
};
const OneShot ONE_SHOTS[] = {
    {"click", 0.4},  {"hover", 0.4},  {"back", 0.4}, {"toggle", 0.4}, {"confirm", 0.4}, {"slide", 0.4},
    {"slide2", 0.4}, {"slide3", 0.4}, {"bump", 0.4}, {"lift", 0.4},   {"shuffle", 0.8}, {"whoosh", 0.6},
    {"drop", 0.4},   {"solve", 2.0},  {"star", 0.8}, {"record", 2.0}, {"peek", 0.6},    {"sparkle", 0.6},
};

TEST(AudioAssets, EveryOneShotIsShortCleanAndBelowFullScale) {
  for (const OneShot& shot : ONE_SHOTS) {
    const auto wave = decode(AUDIO / (std::string(shot.name) + ".ogg"));
    ASSERT_TRUE(wave) << shot.name << ".ogg does not decode";
    EXPECT_GT(wave->seconds(), 0.02) << shot.name;
    EXPECT_LE(wave->seconds(), shot.max_seconds) << shot.name;
    EXPECT_GT(wave->peak(), 0.05f) << shot.name << " is nearly silent";
    EXPECT_LT(wave->peak(), HEADROOM) << shot.name;
    expect_clean_edges(*wave, shot.name);
  }
}

// The three slide sounds alternate on every move, so they must not be one
// file three times: their lengths or their waveforms differ.
TEST(AudioAssets, TheThreeSlidesDiffer) {
  std::vector<Wave> slides;
  for (const char* name : {"slide", "slide2", "slide3"}) {
    auto wave = decode(AUDIO / (std::string(name) + ".ogg"));
    ASSERT_TRUE(wave) << name;
    slides.push_back(std::move(*wave));
  }
  for (std::size_t a = 0; a < slides.size(); ++a)
    for (std::size_t b = a + 1; b < slides.size(); ++b) {
      const std::size_t n = std::min(slides[a].samples.size(), slides[b].samples.size());
      double difference = 0.0;
      for (std::size_t i = 0; i < n; ++i)
        difference = std::max(difference, double{std::abs(slides[a].samples[i] - slides[b].samples[i])});
      EXPECT_GT(difference, 0.05) << "slides " << a << " and " << b << " sound alike";
    }
}

TEST(AudioAssets, HomeNotesClimbAScale) {
  std::vector<double> pitches;
  for (int i = 1; i <= 12; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "home_%02d", i);
    const auto wave = decode(AUDIO / (std::string(name) + ".ogg"));
    ASSERT_TRUE(wave) << name << ".ogg does not decode";
    ASSERT_EQ(wave->channels, 1) << name;
    EXPECT_LT(wave->seconds(), 1.2) << name;
    EXPECT_LT(wave->peak(), HEADROOM) << name;
    expect_clean_edges(*wave, name);
    pitches.push_back(fundamental(*wave));
    EXPECT_GT(pitches.back(), 0.0) << name << " has no clear pitch";
  }
  // Each note a whole or a half tone above the last, as in a scale, so a
  // run of homes plays a tune rather than a slide or a jump.
  for (std::size_t i = 1; i < pitches.size(); ++i) {
    const double semitones = 12.0 * std::log2(pitches[i] / pitches[i - 1]);
    EXPECT_GT(semitones, 0.7) << "home_" << i + 1 << " does not rise above home_" << i;
    EXPECT_LT(semitones, 2.3) << "home_" << i + 1 << " leaps from home_" << i;
  }
}

// The game takes a music file when its name starts with "menu" or "game"
// and ends in ".ogg" or ".mp3"; everything here must be such a file, and
// each kind needs two tracks so its shuffle has somewhere to go.
TEST(AudioAssets, MusicTracksAreFoundLastAndEndInSilence) {
  int menu = 0, game = 0;
  for (const auto& entry : fs::directory_iterator(MUSIC)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_EQ(entry.path().extension(), ".ogg");
    const bool is_menu = name.starts_with("menu"), is_game = name.starts_with("game");
    ASSERT_TRUE(is_menu || is_game) << "the game's scan would skip it";
    menu += is_menu;
    game += is_game;

    const auto wave = decode(entry.path());
    ASSERT_TRUE(wave) << "does not decode";
    EXPECT_EQ(wave->channels, 2);
    EXPECT_GE(wave->seconds(), 60.0);
    EXPECT_LE(wave->seconds(), 150.0);
    EXPECT_LT(wave->peak(), HEADROOM);
    EXPECT_NEAR(integrated_loudness(*wave), -16.0, 0.5);
    EXPECT_LT(std::abs(wave->samples.front()), 0.01f);
    // Ending by dying away: the last second is far below the track's level
    // (30 dB), and the final 100 ms are next to silence (−50 dBFS).
    EXPECT_LT(rms_between(*wave, wave->seconds() - 1.0, wave->seconds()),
              0.0316 * rms_between(*wave, 0.0, wave->seconds()));
    EXPECT_LT(peak_between(*wave, wave->seconds() - 0.1, wave->seconds()), 0.00316f);
  }
  EXPECT_GE(menu, 2);
  EXPECT_GE(game, 2);
}

// The meter the music is mastered with, against the standard's reference:
// a 1 kHz sine at full scale in one channel reads −3.01 LUFS at 48 kHz, the
// same at 44.1 kHz, and 20 dB lower when 20 dB quieter in both channels
// (+3 dB). A quiet stretch 40 dB down falls under the relative gate and
// does not pull the reading down (ungated it would read 3 dB lower).
// Silence passes no gate.
TEST(AudioAssets, LoudnessMeterMatchesTheReferenceTone) {
  struct Case {
    int rate, channels;
    double amplitude, quiet_tail, lufs, tolerance;
  };
  // With the quiet tail, the few blocks that straddle the drop still pass
  // the gate and read a little low.
  const Case cases[] = {{48000, 1, 1.0, 0.0, -3.01, 0.05},
                        {44100, 1, 1.0, 0.0, -3.01, 0.05},
                        {44100, 2, 0.1, 0.0, -20.0, 0.05},
                        {44100, 1, 1.0, 0.01, -3.01, 0.2}};
  for (const Case& c : cases) {
    Wave tone;
    tone.rate = c.rate;
    tone.channels = c.channels;
    const int loud = 5 * c.rate;
    const int frames = c.quiet_tail > 0.0 ? 2 * loud : loud;
    for (int n = 0; n < frames; ++n) {
      const double level = n < loud ? c.amplitude : c.quiet_tail;
      for (int ch = 0; ch < c.channels; ++ch)
        tone.samples.push_back(
            static_cast<float>(level * std::sin(2 * std::numbers::pi * 997.0 * n / c.rate)));
    }
    EXPECT_NEAR(integrated_loudness(tone), c.lufs, c.tolerance)
        << c.rate << " Hz, " << c.channels << " channels, quiet tail " << c.quiet_tail;
  }
  Wave silence;
  silence.samples.assign(44100 * 2, 0.0f);
  EXPECT_TRUE(std::isinf(integrated_loudness(silence)));
}

// Note events of one track of a score, as (tick, key, velocity), velocity 0
// being a release; other events are skipped.
struct NoteEvent {
  int tick, key, velocity;
  bool operator==(const NoteEvent&) const = default;
};

std::vector<NoteEvent> note_events(const std::vector<std::uint8_t>& smf, int wanted) {
  std::vector<NoteEvent> events;
  std::size_t at = 14;  // past the header chunk
  for (int track = 0; at + 8 <= smf.size(); ++track) {
    const std::size_t length = std::size_t{smf[at + 4]} << 24 | std::size_t{smf[at + 5]} << 16 |
                               std::size_t{smf[at + 6]} << 8 | smf[at + 7];
    std::size_t i = at + 8;
    const std::size_t end = i + length;
    int tick = 0;
    while (track == wanted && i < end) {
      int delta = 0;
      do delta = (delta << 7) | (smf[i] & 0x7F);
      while (smf[i++] & 0x80);
      tick += delta;
      const std::uint8_t status = smf[i];
      if (status == 0xFF) {
        i += 3 + smf[i + 2];
      } else if ((status & 0xF0) == 0x90) {
        events.push_back({tick, smf[i + 1], smf[i + 2]});
        i += 3;
      } else {
        i += (status & 0xF0) == 0xC0 ? 2 : 3;
      }
    }
    at = end;
  }
  return events;
}

TEST(AudioAssets, ScoresRestrikeANoteThatStillSounds) {
  MidiFile score;
  const int track = score.add_track("pad");
  score.note(track, 0, 0, 960, 60, 50);    // held over the next one's start
  score.note(track, 0, 480, 960, 60, 70);  // the same key, struck again
  score.note(track, 0, 0, 480, 64, 40);    // another key, untouched
  const std::vector<NoteEvent> expected{{0, 60, 50},  {0, 64, 40},   {480, 64, 0},
                                        {480, 60, 0}, {480, 60, 70}, {1440, 60, 0}};
  EXPECT_EQ(note_events(score.bytes(), track), expected);
}

}  // namespace
