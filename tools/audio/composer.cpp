#include "composer.h"

#include "core/pcg32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr int BAR = 4 * MidiFile::TICKS_PER_QUARTER;
constexpr int EIGHTH = MidiFile::TICKS_PER_QUARTER / 2;
constexpr std::array<int, 7> MAJOR{0, 2, 4, 5, 7, 9, 11};

// Channels, one per part (channel 9, the drums, is never used).
enum Part { MELODY, ARPEGGIO, PAD, BASS, PARTS };

// The parts' levels in the mix, their placement and their effect sends
// (reverb, chorus); the levels are applied to the rendered parts.
constexpr std::array<PartLevel, PARTS> LEVELS{
    {{"melody", 0.0}, {"arpeggio", -5.0}, {"pad", -7.0}, {"bass", -8.0}}};
struct Placement {
  int pan, reverb, chorus;
};
constexpr std::array<Placement, PARTS> PLACEMENT{{{76, 60, 0}, {44, 70, 10}, {64, 85, 40}, {60, 35, 0}}};

// Rhythms of one bar in eighths; a negative entry is a rest.
const std::vector<std::vector<int>> RHYTHMS{{2, 2, 4}, {4, 2, 2},     {3, 1, 2, 2}, {2, 2, 2, 2}, {6, 2},
                                            {4, 4},    {-2, 2, 2, 2}, {3, 1, 4},    {2, 4, 2}};
const std::vector<std::vector<int>> CADENCES{{8}, {4, -4}, {6, -2}};

// Arpeggio figures over five chord notes, one index per eighth.
constexpr std::array<std::array<int, 8>, 3> FIGURES{
    {{0, 1, 2, 3, 4, 3, 2, 1}, {0, 2, 1, 3, 2, 4, 3, 1}, {0, 1, 2, 4, 3, 2, 1, 2}}};

// The melody's range in scale steps above the lower tonic: from the tonic an
// octave up to the fourth above the next.
constexpr int MELODY_LOW = 7, MELODY_HIGH = 17;

struct Note {
  int tick, length, key, velocity;
};

class Composer {
 public:
  explicit Composer(const Song& song) : _song(song), _random(song.seed) {}

  MidiFile score();

 private:
  // Pitch of scale step 'step' counted from the tonic between F3 and E4,
  // which puts every key's melody range where the instruments sing.
  int scale_key(int step) const {
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int base = _song.tonic <= 4 ? 60 + _song.tonic : 48 + _song.tonic;
    return base + MAJOR[static_cast<std::size_t>(step - 7 * octave)] + 12 * octave;
  }
  // The chord on a scale degree as scale steps: a triad, coloured with the
  // ninth on I and the seventh on ii, IV and vi, which keeps it soft.
  std::vector<int> chord_steps(int degree) const;
  std::vector<int> voice(int degree);
  bool chance(double p) { return _random.below(1000) < static_cast<std::uint32_t>(p * 1000); }
  int jitter(int amount) { return _random.between(-amount, amount); }

  void setup();
  void bar(int index, int degree, int section);
  // The chord tone, as a melody step in range, nearest 'near' and other than 'avoid'.
  int nearest_tone(const std::vector<int>& tones, int near, int avoid);
  // Eight bars of rhythm: free bars, the first two repeated, a cadence last.
  std::vector<std::vector<int>> rhythms();
  std::vector<Note> phrase(const std::array<int, 8>& chords, bool cadence_on_tonic);
  void play_phrase(const std::vector<Note>& notes, int start_bar);
  void ending(int start_bar);
  // Moves the pad to a new chord at 'tick': notes the chords share are held
  // on rather than struck again, the others end with a slight overlap.
  void pad_chord(int tick, const std::vector<int>& keys, int velocity);
  void pad_release(int tick);
  // Moves a part's expression linearly between two values over a span of ticks.
  void swell(Part part, int from, int to, int from_value, int to_value);

  const Song& _song;
  eng::Pcg32 _random;
  MidiFile _midi;
  std::array<int, PARTS> _track{};
  std::vector<int> _voicing;  // the pad's last chord, for smooth voice leading
  struct Held {
    int start, velocity;
  };
  std::map<int, Held> _held;  // pad notes sounding, by key, written out when they end
};

std::vector<int> Composer::chord_steps(int degree) const {
  std::vector<int> steps{degree, degree + 2, degree + 4};
  if (degree == 0) steps.push_back(degree + 8);
  if (degree == 1 || degree == 3 || degree == 5) steps.push_back(degree + 6);
  return steps;
}

// Chooses, among the inversions of the chord stacked up from G3 or higher,
// the one that moves least from the last, so the pad glides between chords.
std::vector<int> Composer::voice(int degree) {
  const std::vector<int> steps = chord_steps(degree);
  std::vector<int> best;
  int best_cost = 1 << 30;
  for (std::size_t r = 0; r < steps.size(); ++r) {
    std::vector<int> keys;
    int floor = 55;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      int key = scale_key(steps[(r + i) % steps.size()] % 7);
      while (key < floor) key += 12;
      while (key - 12 >= floor) key -= 12;
      keys.push_back(key);
      floor = key + 1;
    }
    std::sort(keys.begin(), keys.end());
    int cost = 0;
    if (_voicing.size() == keys.size()) {
      for (std::size_t i = 0; i < keys.size(); ++i) cost += std::abs(keys[i] - _voicing[i]);
    } else {
      int sum = 0;
      for (int k : keys) sum += k;
      cost = std::abs(sum / static_cast<int>(keys.size()) - (_voicing.empty() ? 62 : _voicing[1]));
    }
    if (cost < best_cost) {
      best_cost = cost;
      best = keys;
    }
  }
  _voicing = best;
  return best;
}

void Composer::setup() {
  const std::array<int, PARTS> programs{_song.melody, _song.arpeggio, _song.pad, _song.bass};
  for (int p = 0; p < PARTS; ++p) {
    const auto& mix = PLACEMENT[static_cast<std::size_t>(p)];
    _track[static_cast<std::size_t>(p)] =
        _midi.add_track(std::string(LEVELS[static_cast<std::size_t>(p)].name));
    const int t = _track[static_cast<std::size_t>(p)];
    _midi.program(t, p, 0, programs[static_cast<std::size_t>(p)]);
    _midi.control(t, p, 0, 10, mix.pan);
    _midi.control(t, p, 0, 91, mix.reverb);
    _midi.control(t, p, 0, 93, mix.chorus);
    _midi.control(t, p, 0, 11, p == PAD ? 60 : 100);
  }
  _midi.tempo(0, _song.bpm);
}

// Pad, bass and arpeggio of one bar. Sections: 0 intro, 1 verse, 2 bridge, 3 outro.
void Composer::bar(int index, int degree, int section) {
  const int start = index * BAR;
  const std::vector<int> chord = voice(degree);
  const int pad_velocity = section == 2 ? 58 : 50;
  pad_chord(start, chord, pad_velocity);
  // The pad swells in over the intro.
  if (section == 0) swell(PAD, start, start + BAR, 60 + index * 10, 70 + index * 10);

  int root = scale_key(degree % 7);
  while (root >= 52) root -= 12;
  if (section == 0 || section == 3) {
    if (index >= 2) _midi.note(_track[BASS], BASS, start, BAR - 40, root, 70 + jitter(4));
  } else {
    _midi.note(_track[BASS], BASS, start, 3 * MidiFile::TICKS_PER_QUARTER - 30, root, 74 + jitter(4));
    _midi.note(_track[BASS], BASS, start + 3 * MidiFile::TICKS_PER_QUARTER, MidiFile::TICKS_PER_QUARTER - 30,
               root + 7, 62 + jitter(4));
  }

  // Five notes to arpeggiate: the pad's chord an octave (or two) up, topped
  // by the lowest note again.
  std::vector<int> notes;
  for (int key : chord) notes.push_back(key + 12 * _song.arpeggio_octave);
  notes.push_back(notes.front() + 12);
  while (notes.size() < 5) notes.push_back(notes[notes.size() - 3] + 12);
  const auto& figure = FIGURES[static_cast<std::size_t>(_song.figure)];
  // The bridge plays the figure in quarters for contrast; the outro thins out.
  const int every = section == 2 ? 2 : 1;
  const int fade = section == 3 ? (index % 4) * 8 : 0;
  for (int e = 0; e < 8; e += every) {
    const int key = notes[static_cast<std::size_t>(figure[static_cast<std::size_t>(e)]) % notes.size()];
    const int accent = e == 0 ? 10 : (e == 4 ? 4 : 0);
    _midi.note(_track[ARPEGGIO], ARPEGGIO, start + e * EIGHTH + jitter(6), EIGHTH * 2 * every, key,
               50 + accent + jitter(5) - fade);
  }
}

int Composer::nearest_tone(const std::vector<int>& tones, int near, int avoid) {
  int best = near, distance = 1 << 30;
  for (int tone : tones)
    for (int octave = 0; octave <= 21; octave += 7) {
      const int candidate = tone % 7 + octave;
      if (candidate == avoid || candidate < MELODY_LOW || candidate > MELODY_HIGH) continue;
      if (std::abs(candidate - near) < distance) {
        distance = std::abs(candidate - near);
        best = candidate;
      }
    }
  return best;
}

std::vector<std::vector<int>> Composer::rhythms() {
  std::vector<std::vector<int>> bars(8);
  for (std::size_t b = 0; b < 8; ++b) {
    if (b == 7)
      bars[b] = CADENCES[_random.below(static_cast<std::uint32_t>(CADENCES.size()))];
    else if (b == 2 || b == 3)
      bars[b] = bars[b - 2];  // the sequence repeats the motif's rhythm
    else
      bars[b] = RHYTHMS[_random.below(static_cast<std::uint32_t>(RHYTHMS.size()))];
  }
  return bars;
}

std::vector<Note> Composer::phrase(const std::array<int, 8>& chords, bool cadence_on_tonic) {
  // The phrase arches: it climbs toward its fifth bar and comes back down.
  constexpr std::array<int, 8> CONTOUR{9, 10, 11, 12, 13, 12, 10, 9};
  const std::vector<std::vector<int>> rhythm = rhythms();
  std::vector<Note> notes;
  std::vector<int> motif;  // the steps of bars 0-1, replayed as a sequence in bars 2-3
  std::size_t motif_at = 0;
  int shift = 0;
  int step = 7 + 2 * static_cast<int>(_random.below(3));  // the tonic, its third or its fifth
  for (std::size_t b = 0; b < 8; ++b) {
    const std::vector<int> tones = chord_steps(chords[b]);
    const int goal = CONTOUR[b];
    // The sequence moves the motif to the chord tone nearest its first note.
    if (b == 2) shift = nearest_tone(tones, motif.front(), -1) - motif.front();
    int position = 0;
    for (int length : rhythm[b]) {
      const bool rest = length < 0;
      length = std::abs(length);
      const bool strong = position % 4 == 0;
      if (!rest) {
        if (b == 2 || b == 3) {
          step = std::clamp(motif[motif_at++] + shift, MELODY_LOW, MELODY_HIGH);
        } else if (b == 7 && position == 0) {
          // A full close on the tonic, or a half close on a chord tone.
          step = cadence_on_tonic ? nearest_tone({0}, step, -1) : nearest_tone(tones, goal, -1);
        } else if (strong) {
          // A chord tone between where the tune is and where it is heading,
          // not the same note again when it can help it.
          step = nearest_tone(tones, (step + goal + 1) / 2, chance(0.6) ? step : -1);
        } else {
          const int toward = goal > step ? 1 : (goal < step ? -1 : (chance(0.5) ? 1 : -1));
          step += chance(0.7) ? toward : -toward;
          step = std::clamp(step, MELODY_LOW, MELODY_HIGH);
        }
        if (b < 2) motif.push_back(step);
        const int ticks = length * EIGHTH;
        const int arch = CONTOUR[b] - CONTOUR[0];
        // Long notes are held to the end; short ones are slightly detached.
        notes.push_back({static_cast<int>(b) * BAR + position * EIGHTH, ticks >= BAR / 2 ? ticks : ticks - 30,
                         scale_key(step), 62 + 2 * arch + (strong ? 4 : 0) + jitter(4)});
      }
      position += length;
    }
  }
  return notes;
}

void Composer::play_phrase(const std::vector<Note>& notes, int start_bar) {
  for (const Note& n : notes)
    _midi.note(_track[MELODY], MELODY, start_bar * BAR + n.tick + jitter(5), n.length, n.key, n.velocity);
}

// Two bars of the tonic chord under a slowing tempo, the arpeggio rolled
// once and left to ring.
void Composer::ending(int start_bar) {
  const int start = start_bar * BAR;
  constexpr int HELD = 3 * BAR / 2;
  const std::vector<int> chord = voice(0);
  pad_chord(start, chord, 48);
  pad_release(start + HELD);
  int root = scale_key(0);
  while (root >= 52) root -= 12;
  _midi.note(_track[BASS], BASS, start, HELD, root, 66);
  for (std::size_t i = 0; i < chord.size(); ++i)
    _midi.note(_track[ARPEGGIO], ARPEGGIO, start + static_cast<int>(i) * 90, HELD,
               chord[i] + 12 * _song.arpeggio_octave, 52 - static_cast<int>(i) * 2);
  _midi.note(_track[MELODY], MELODY, start, BAR, scale_key(7), 56);
  // The sustained parts fade while they are held, so the music dies away by
  // itself before the notes are let go.
  for (Part part : {PAD, BASS, MELODY}) swell(part, start, start + HELD, 100, 35);
  _midi.tempo((start_bar - 2) * BAR, _song.bpm * 0.95);
  _midi.tempo((start_bar - 1) * BAR, _song.bpm * 0.88);
  _midi.tempo(start, _song.bpm * 0.78);
  // Room for the release and the reverb's tail, about five seconds.
  _midi.end_at(start + HELD + static_cast<int>(5.0 * _song.bpm * 0.78 / 60.0 * MidiFile::TICKS_PER_QUARTER));
}

void Composer::pad_chord(int tick, const std::vector<int>& keys, int velocity) {
  for (auto it = _held.begin(); it != _held.end();) {
    if (std::find(keys.begin(), keys.end(), it->first) != keys.end()) {
      ++it;
      continue;
    }
    _midi.note(_track[PAD], PAD, it->second.start, tick + 40 - it->second.start, it->first,
               it->second.velocity);
    it = _held.erase(it);
  }
  for (int key : keys)
    if (!_held.contains(key)) _held[key] = {tick, velocity + jitter(3)};
}

void Composer::pad_release(int tick) {
  for (const auto& [key, held] : _held)
    _midi.note(_track[PAD], PAD, held.start, tick - held.start, key, held.velocity);
  _held.clear();
}

void Composer::swell(Part part, int from, int to, int from_value, int to_value) {
  for (int tick = from; tick <= to; tick += EIGHTH / 2) {
    const int value = from_value + (to_value - from_value) * (tick - from) / std::max(to - from, 1);
    _midi.control(_track[part], part, tick, 11, value);
  }
}

MidiFile Composer::score() {
  setup();
  int at = 0;
  for (int b = 0; b < 4; ++b) bar(at++, _song.verse[static_cast<std::size_t>(b)], 0);
  const std::vector<Note> verse = phrase(_song.verse, false);
  const std::vector<Note> bridge = phrase(_song.bridge, false);
  std::vector<Note> reprise = verse;
  // The reprise keeps the verse's melody but closes on the tonic.
  std::array<int, 8> closing = _song.verse;
  closing[7] = 0;
  const std::vector<Note> close = phrase(closing, true);
  std::erase_if(reprise, [](const Note& n) { return n.tick >= 6 * BAR; });
  for (const Note& n : close)
    if (n.tick >= 6 * BAR) reprise.push_back(n);

  play_phrase(verse, at);
  for (int degree : _song.verse) bar(at++, degree, 1);
  play_phrase(bridge, at);
  for (int degree : _song.bridge) bar(at++, degree, 2);
  play_phrase(reprise, at);
  for (int degree : closing) bar(at++, degree, 1);
  for (int degree : {3, 0, 3, 0}) bar(at++, degree, 3);
  ending(at);
  return std::move(_midi);
}

// Four calm songs in different keys, tempi and colours. Programs: 0 piano,
// 4 electric piano, 10 music box, 11 vibraphone, 12 marimba,
// 24 nylon guitar, 32 acoustic bass, 35 fretless bass, 46 harp, 48/49
// strings, 73 flute, 88/89 new-age and warm pads.
constexpr std::array<Song, 4> SONGS{{
    {.name = "menu_morning",
     .seed = 0x6d656e75'01,
     .bpm = 80,
     .tonic = 5,  // F major
     .verse = {0, 5, 3, 4, 0, 5, 1, 4},
     .bridge = {3, 4, 2, 5, 1, 4, 0, 4},
     .melody = 73,
     .arpeggio = 46,
     .pad = 89,
     .bass = 32,
     .arpeggio_octave = 0,
     .figure = 0},
    {.name = "menu_window",
     .seed = 0x6d656e75'02,
     .bpm = 72,
     .tonic = 2,  // D major
     .verse = {0, 4, 5, 3, 0, 4, 3, 3},
     .bridge = {5, 3, 0, 4, 5, 3, 4, 4},
     .melody = 4,
     .arpeggio = 10,
     .pad = 49,
     .bass = 35,
     .arpeggio_octave = 1,
     .figure = 1},
    {.name = "game_tiles",
     .seed = 0x67616d65'01,
     .bpm = 86,
     .tonic = 0,  // C major
     .verse = {0, 3, 5, 4, 0, 3, 4, 4},
     .bridge = {5, 2, 3, 0, 1, 4, 2, 5},
     .melody = 11,
     .arpeggio = 12,
     .pad = 88,
     .bass = 32,
     .arpeggio_octave = 0,
     .figure = 2},
    {.name = "game_cranes",
     .seed = 0x67616d65'02,
     .bpm = 78,
     .tonic = 7,  // G major
     .verse = {0, 2, 3, 0, 5, 3, 1, 4},
     .bridge = {3, 0, 1, 5, 3, 4, 0, 4},
     .melody = 0,
     .arpeggio = 24,
     .pad = 48,
     .bass = 32,
     .arpeggio_octave = 0,
     .figure = 1},
}};

}  // namespace

std::span<const PartLevel> parts() {
  return LEVELS;
}

std::span<const Song> songs() {
  return SONGS;
}

MidiFile compose(const Song& song) {
  return Composer(song).score();
}
