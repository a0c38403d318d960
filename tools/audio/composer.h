#pragma once
// The music's composer: turns a Song (key, tempo, two chord progressions
// and four General MIDI instruments) into a full score for fluidsynth.
//
// Every song has the same calm shape: an intro of pad and arpeggio, a verse
// with the melody, a bridge on the second progression with a new melody,
// the verse again ending on the tonic, a plagal outro that thins out and a
// final held chord under a slowing tempo, so the track settles into
// silence and the game can chain the next one. The melody is drawn from
// the song's seed (chord tones on strong beats, steps between them, the
// second pair of bars a sequence of the first), so a song is the same
// every time it is composed.
//
// It writes notes, not sound: mastering the rendered audio is mastering.h's.

#include "midi_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct Song {
  std::string_view name;  // the file stem: menu… or game…, as the game scans them
  std::uint64_t seed;
  double bpm;
  int tonic;                 // pitch class of the major key, 0 = C
  std::array<int, 8> verse;  // scale degree of each bar's chord, 0 = I … 5 = vi
  std::array<int, 8> bridge;
  int melody, arpeggio, pad, bass;  // General MIDI programs, 0-based
  int arpeggio_octave;              // 0 or 1: where the arpeggio sits above the pad
  int figure;                       // which arpeggio figure (0 … 2)
};

// The game's tracks, two for the menu and two for play.
std::span<const Song> songs();
// The score; track 0 holds the tempo, tracks 1 … 4 the parts in the order of parts().
MidiFile compose(const Song& song);

// A part of every score and its place in the mix: its integrated loudness
// relative to the melody's, in LU. General MIDI instruments differ widely
// in level (a pad can drown a vibraphone by 10 dB), so the parts are
// rendered one by one and levelled to these figures before they are summed.
struct PartLevel {
  std::string_view name;
  double level;
};
std::span<const PartLevel> parts();
