#pragma once
// MidiFile: a Standard MIDI File (format 1) built event by event, for the
// music scores that fluidsynth renders. Times are in ticks; the first track
// carries the tempo map and the others one instrument each.
//
// It writes only what the scores use: notes, program and controller
// changes, tempo and track names. It does not read MIDI.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class MidiFile {
 public:
  static constexpr int TICKS_PER_QUARTER = 480;

  MidiFile();

  // A new empty track; returns its index (the tempo track is 0).
  int add_track(const std::string& name);
  void tempo(int tick, double bpm);
  void program(int track, int channel, int tick, int program);
  void control(int track, int channel, int tick, int controller, int value);
  void note(int track, int channel, int tick, int length, int key, int velocity);
  // Makes the file last at least until 'tick', so a renderer keeps going
  // through the tails of the last notes.
  void end_at(int tick);

  // The same file with only the tempo track and one other, as long as the
  // whole: for rendering one part on its own.
  MidiFile only(int track) const;

  std::vector<std::uint8_t> bytes() const;
  bool write(const std::filesystem::path& path) const;

 private:
  struct Event {
    int tick;
    int order;  // at one tick: releases (0) before anything else (1)
    std::vector<std::uint8_t> data;
  };
  struct Track {
    std::string name;
    std::vector<Event> events;
  };

  void add(int track, int tick, int order, std::vector<std::uint8_t> data);
  // The events of one track, sorted, with overlapping notes of one key made consecutive.
  static std::vector<Event> retriggered(std::vector<Event> events);

  std::vector<Track> _tracks;
  int _end = 0;
};
