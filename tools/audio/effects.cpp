#include "effects.h"

#include "mastering.h"
#include "voices.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Timbres, as partial tables. A short wooden knock: the inharmonic modes of a
// small block, dying within a few milliseconds.
constexpr std::array WOOD{Partial{1.0, 1.0, 0.010}, Partial{2.31, 0.5, 0.006}, Partial{3.9, 0.25, 0.004}};
// The low body of a tile meeting the tray: a fundamental and a weak overtone.
constexpr std::array THUMP{Partial{1.0, 1.0, 0.035}, Partial{2.4, 0.3, 0.012}};
// A tuned bar, as of a marimba (the first overtone tuned two octaves up).
constexpr std::array BAR{Partial{1.0, 1.0, 0.12}, Partial{3.99, 0.3, 0.03}, Partial{9.9, 0.08, 0.01}};
// A warm bell for the solve: harmonic, so chords built of it stay sweet,
// with a slightly sharp twin of the fundamental whose slow beating makes
// the ring shimmer instead of standing still.
constexpr std::array WARM_BELL{Partial{1.0, 1.0, 0.45}, Partial{1.004, 0.35, 0.5}, Partial{2.0, 0.35, 0.28},
                               Partial{3.0, 0.15, 0.15}, Partial{4.0, 0.07, 0.08}};
// A chime: the inharmonic spectrum of a struck tube gives it its shimmer.
constexpr std::array CHIME{Partial{1.0, 1.0, 0.22}, Partial{2.76, 0.4, 0.11}, Partial{5.40, 0.2, 0.05},
                           Partial{8.93, 0.08, 0.025}};
// A brassy tone: harmonics falling off as 1/n, for the fanfare.
// A twin a few cents sharp, as of a second player, thickens it.
constexpr std::array BRASS{Partial{1.0, 1.0, 0.5},  Partial{1.003, 0.5, 0.5}, Partial{2.0, 0.5, 0.4},
                           Partial{3.0, 0.33, 0.3}, Partial{4.0, 0.25, 0.2},  Partial{5.0, 0.2, 0.15},
                           Partial{6.0, 0.15, 0.1}};
// A plain soft tone with a touch of octave, for quiet interface ticks.
constexpr std::array SOFT{Partial{1.0, 1.0, 0.02}, Partial{2.0, 0.2, 0.01}};

double note_hz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// One tile sliding across the tray: a band of noise for the wood rubbing,
// a low rumble for the tray, and a soft thump with a small knock where it stops.
struct SlideShape {
  double at, length, band_hz, thump_hz, knock_hz, level;
};

void add_slide(Wave& clip, Noise& noise, const SlideShape& s) {
  add_hiss(clip,
           {.at = s.at,
            .length = s.length,
            .attack = 0.02,
            .release = s.length * 0.45,
            .from_hz = s.band_hz,
            .to_hz = s.band_hz * 0.78,
            .q = 1.1,
            .level = 1.6 * s.level,
            .roughness = 0.6},
           noise);
  add_hiss(clip,
           {.at = s.at,
            .length = s.length,
            .attack = 0.03,
            .release = s.length * 0.5,
            .from_hz = 320,
            .to_hz = 260,
            .q = 0.7,
            .level = 0.6 * s.level,
            .filter = Hiss::Filter::lowpass},
           noise);
  const double stop = s.at + s.length - 0.025;
  add_strike(clip, {.at = stop, .freq = s.thump_hz, .level = 0.45 * s.level, .attack = 0.004, .bend = 1.4},
             THUMP);
  add_strike(clip, {.at = stop, .freq = s.knock_hz, .level = 0.18 * s.level, .attack = 0.001}, WOOD);
}

void slide(Wave& clip, Noise& noise) {
  add_slide(clip, noise, {0, 0.16, 1100, 125, 540, 1});
}
void slide2(Wave& clip, Noise& noise) {
  add_slide(clip, noise, {0, 0.14, 1280, 135, 610, 1});
}
void slide3(Wave& clip, Noise& noise) {
  add_slide(clip, noise, {0, 0.18, 960, 116, 500, 1});
}

// Many small tiles scattering at once: short slides that crowd together and
// thin out, each a little different.
void shuffle(Wave& clip, Noise& noise) {
  constexpr int COUNT = 18;
  for (int i = 0; i < COUNT; ++i) {
    const double t = 0.52 * (i / double(COUNT)) * (i / double(COUNT)) + noise.between(0, 0.02);
    add_slide(clip, noise,
              {t, noise.between(0.045, 0.09), noise.between(900, 1700), noise.between(150, 220),
               noise.between(520, 900), noise.between(0.35, 0.8) * (1.0 - 0.5 * i / COUNT)});
  }
}

void click(Wave& clip, Noise& noise) {
  constexpr std::array tick{Partial{1.0, 1.0, 0.006}, Partial{1.5, 0.4, 0.004}};
  add_strike(clip, {.freq = 2400, .attack = 0.0005}, tick);
  add_hiss(clip,
           {.length = 0.012,
            .attack = 0.0005,
            .release = 0.01,
            .from_hz = 3500,
            .to_hz = 3500,
            .level = 0.5,
            .filter = Hiss::Filter::highpass},
           noise);
}

void hover(Wave& clip, Noise&) {
  add_strike(clip, {.freq = 1760, .attack = 0.006}, SOFT);
}

void back(Wave& clip, Noise& noise) {
  add_strike(clip, {.freq = 880, .attack = 0.002, .bend = 1.3, .bend_time = 0.01}, SOFT);
  add_hiss(clip,
           {.length = 0.012,
            .attack = 0.001,
            .release = 0.01,
            .from_hz = 1800,
            .to_hz = 1800,
            .level = 0.3,
            .filter = Hiss::Filter::lowpass},
           noise);
}

void toggle(Wave& clip, Noise&) {
  constexpr std::array tick{Partial{1.0, 1.0, 0.013}, Partial{2.0, 0.15, 0.006}};
  add_strike(clip, {.freq = 1320, .attack = 0.001}, tick);
  add_strike(clip, {.at = 0.05, .freq = 1980, .level = 0.85, .attack = 0.001}, tick);
}

void confirm(Wave& clip, Noise&) {
  add_strike(clip, {.freq = note_hz(79), .attack = 0.002}, BAR);               // G5
  add_strike(clip, {.at = 0.075, .freq = note_hz(86), .attack = 0.002}, BAR);  // D6, a fifth up
}

void bump(Wave& clip, Noise& noise) {
  add_strike(clip, {.freq = 95, .attack = 0.003, .bend = 1.5, .bend_time = 0.015},
             std::array{Partial{1.0, 1.0, 0.04}, Partial{2.3, 0.4, 0.015}});
  add_strike(clip, {.freq = 300, .level = 0.4, .attack = 0.001}, WOOD);
  add_hiss(clip,
           {.length = 0.03,
            .attack = 0.001,
            .release = 0.025,
            .from_hz = 500,
            .to_hz = 400,
            .level = 0.5,
            .filter = Hiss::Filter::lowpass},
           noise);
}

void lift(Wave& clip, Noise& noise) {
  add_strike(clip, {.freq = 720, .attack = 0.01, .bend = 0.6, .bend_time = 0.03},
             std::array{Partial{1.0, 1.0, 0.035}, Partial{2.0, 0.3, 0.02}});
  add_hiss(clip,
           {.length = 0.05,
            .attack = 0.01,
            .release = 0.035,
            .from_hz = 2500,
            .to_hz = 4000,
            .level = 0.15,
            .filter = Hiss::Filter::highpass},
           noise);
}

void whoosh(Wave& clip, Noise& noise) {
  add_hiss(
      clip,
      {.length = 0.45, .attack = 0.2, .release = 0.22, .from_hz = 300, .to_hz = 2400, .q = 1.5, .level = 2.0},
      noise);
  add_hiss(clip,
           {.length = 0.45,
            .attack = 0.18,
            .release = 0.25,
            .from_hz = 500,
            .to_hz = 1300,
            .level = 0.5,
            .filter = Hiss::Filter::lowpass},
           noise);
}

void drop(Wave& clip, Noise& noise) {
  add_strike(clip, {.freq = 70, .attack = 0.003, .bend = 2.0, .bend_time = 0.02},
             std::array{Partial{1.0, 1.0, 0.07}, Partial{2.0, 0.3, 0.03}});
  add_strike(clip, {.freq = 380, .level = 0.55, .attack = 0.001}, WOOD);
  add_hiss(clip,
           {.length = 0.04,
            .attack = 0.001,
            .release = 0.035,
            .from_hz = 1200,
            .to_hz = 700,
            .level = 0.35,
            .filter = Hiss::Filter::lowpass},
           noise);
  // A small bright tone on top: the click of a piece that fits.
  add_strike(clip, {.at = 0.004, .freq = note_hz(84), .level = 0.12, .attack = 0.001}, BAR);
}

// A rising C major arpeggio that lands on the whole chord, over a soft low
// fifth that swells in underneath.
void solve(Wave& clip, Noise&) {
  const std::array arpeggio{72, 76, 79, 84};
  for (std::size_t i = 0; i < arpeggio.size(); ++i)
    add_strike(clip, {.at = 0.08 * static_cast<double>(i), .freq = note_hz(arpeggio[i]), .level = 0.55},
               WARM_BELL);
  for (int midi : {72, 76, 79, 84, 88})
    add_strike(clip, {.at = 0.36, .freq = note_hz(midi), .level = 0.4, .attack = 0.004}, WARM_BELL);
  for (int midi : {48, 55, 60})
    add_strike(clip, {.at = 0.2, .freq = note_hz(midi), .level = 0.3, .attack = 0.25},
               std::array{Partial{1.0, 1.0, 0.6}, Partial{2.0, 0.3, 0.4}});
  add_strike(clip, {.at = 0.42, .freq = note_hz(96), .level = 0.12}, CHIME);
}

void star(Wave& clip, Noise&) {
  add_strike(clip, {.freq = note_hz(91), .attack = 0.001}, CHIME);  // G6
  add_strike(clip, {.freq = note_hz(79), .level = 0.25, .attack = 0.003}, WARM_BELL);
}

// A quick run up to a bright G major chord, brass over bells.
void record(Wave& clip, Noise&) {
  const std::array run{79, 81, 83, 86};
  for (std::size_t i = 0; i < run.size(); ++i)
    add_strike(
        clip, {.at = 0.065 * static_cast<double>(i), .freq = note_hz(run[i]), .level = 0.35, .attack = 0.008},
        std::array{Partial{1.0, 1.0, 0.09}, Partial{2.0, 0.5, 0.07}, Partial{3.0, 0.3, 0.05}});
  for (int midi : {67, 74, 79, 83, 91})
    add_strike(clip, {.at = 0.27, .freq = note_hz(midi), .level = 0.22, .attack = 0.025}, BRASS);
  for (int midi : {91, 95, 98})
    add_strike(clip, {.at = 0.27 + 0.05 * (midi - 91) / 3.5, .freq = note_hz(midi), .level = 0.12}, CHIME);
}

void peek(Wave& clip, Noise& noise) {
  add_hiss(clip,
           {.length = 0.5,
            .attack = 0.22,
            .release = 0.26,
            .from_hz = 2500,
            .to_hz = 4500,
            .q = 0.9,
            .level = 1.2},
           noise);
  for (double hz : {880.0, 1320.0})
    add_strike(clip, {.freq = hz, .level = 0.08, .attack = 0.2}, std::array{Partial{1.0, 1.0, 0.3}});
}

// A cloud of tiny high pings, dense at first and thinning, over a faint hiss.
void sparkle(Wave& clip, Noise& noise) {
  constexpr int COUNT = 24;
  for (int i = 0; i < COUNT; ++i) {
    const double share = i / double(COUNT);
    add_strike(clip,
               {.at = 0.38 * share * share + noise.between(0, 0.01),
                .freq = noise.between(3000, 7500),
                .level = noise.between(0.4, 1.0) * (1.0 - 0.6 * share),
                .attack = 0.001},
               std::array{Partial{1.0, 1.0, 0.03}, Partial{2.01, 0.2, 0.015}});
  }
  add_hiss(clip,
           {.length = 0.4,
            .attack = 0.01,
            .release = 0.3,
            .from_hz = 6000,
            .to_hz = 8000,
            .level = 0.15,
            .filter = Hiss::Filter::highpass},
           noise);
}

// Peaks are set by ear for each sound's place in the game: interface ticks
// soft, game events fuller; the callers scale them further by their volumes.
constexpr std::array<Effect, 18> EFFECTS{{
    {"click", -4.0, 0.4, click},
    {"hover", -12.0, 0.4, hover},
    {"back", -5.0, 0.4, back},
    {"toggle", -5.0, 0.4, toggle},
    {"confirm", -4.0, 0.4, confirm},
    {"slide", -4.0, 0.4, slide},
    {"slide2", -4.0, 0.4, slide2},
    {"slide3", -4.0, 0.4, slide3},
    {"bump", -4.0, 0.4, bump},
    {"lift", -6.0, 0.4, lift},
    {"shuffle", -4.0, 0.7, shuffle},
    {"whoosh", -5.0, 0.5, whoosh},
    {"drop", -2.0, 0.4, drop},
    {"solve", -2.0, 2.0, solve},
    {"star", -4.0, 0.8, star},
    {"record", -2.0, 2.0, record},
    {"peek", -9.0, 0.6, peek},
    {"sparkle", -6.0, 0.6, sparkle},
}};

// FNV-1a of the name: a recipe's draws depend on nothing but its own name.
std::uint64_t seed_of(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace

std::span<const Effect> effects() {
  return EFFECTS;
}

Wave render(const Effect& effect) {
  Wave clip = make_clip();
  Noise noise(seed_of(effect.name));
  effect.recipe(clip, noise);
  finish_one_shot(clip, effect.peak_db, effect.max_seconds);
  return clip;
}
