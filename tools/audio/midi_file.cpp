#include "midi_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <fstream>

namespace {

void put_be(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// MIDI's variable-length quantity: seven bits a byte, high bit set on all but the last.
void put_varlen(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7Fu);
    value >>= 7;
  } while (value != 0);
  while (count-- > 0) out.push_back(static_cast<std::uint8_t>(groups[count] | (count > 0 ? 0x80u : 0u)));
}

std::uint8_t data7(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 127));
}
std::uint8_t status(int kind, int channel) {
  return static_cast<std::uint8_t>(kind | (channel & 0x0F));
}

}  // namespace

// A note that starts while the same key still sounds on its channel (a
// legato overlap, a repeated arpeggio note) would be silenced by the older
// note's release, since a release stops every voice of its key. So the
// older note is released just before the new one starts, and its own
// release, when it comes, is dropped.
std::vector<MidiFile::Event> MidiFile::retriggered(std::vector<Event> events) {
  std::array<std::array<int, 128>, 16> sounding{};  // notes started and not yet released
  std::array<std::array<int, 128>, 16> dropped{};   // releases still to skip
  std::vector<Event> out;
  out.reserve(events.size());
  for (Event& e : events) {
    const bool is_note = e.data.size() == 3 && (e.data[0] & 0xF0) == 0x90;
    if (!is_note) {
      out.push_back(std::move(e));
      continue;
    }
    int& live = sounding[e.data[0] & 0x0F][e.data[1]];
    int& skip = dropped[e.data[0] & 0x0F][e.data[1]];
    if (e.data[2] == 0) {
      if (skip > 0) {
        --skip;
        continue;
      }
      live = 0;
    } else if (live > 0) {
      out.push_back({e.tick, 0, {e.data[0], e.data[1], 0}});
      ++skip;
    } else {
      live = 1;
    }
    out.push_back(std::move(e));
  }
  return out;
}

MidiFile::MidiFile() {
  _tracks.push_back({"tempo", {}});
}

int MidiFile::add_track(const std::string& name) {
  _tracks.push_back({name, {}});
  return static_cast<int>(_tracks.size()) - 1;
}

void MidiFile::add(int track, int tick, int order, std::vector<std::uint8_t> data) {
  assert(track >= 0 && track < static_cast<int>(_tracks.size()) && "no such track");
  tick = std::max(tick, 0);
  _end = std::max(_end, tick);
  _tracks[static_cast<std::size_t>(track)].events.push_back({tick, order, std::move(data)});
}

void MidiFile::tempo(int tick, double bpm) {
  const auto micros = static_cast<std::uint32_t>(std::lround(60'000'000.0 / bpm));
  add(0, tick, 1,
      {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micros >> 16), static_cast<std::uint8_t>(micros >> 8),
       static_cast<std::uint8_t>(micros)});
}

void MidiFile::program(int track, int channel, int tick, int number) {
  add(track, tick, 1, {status(0xC0, channel), data7(number)});
}

void MidiFile::control(int track, int channel, int tick, int controller, int value) {
  add(track, tick, 1, {status(0xB0, channel), data7(controller), data7(value)});
}

void MidiFile::note(int track, int channel, int tick, int length, int key, int velocity) {
  add(track, tick, 1, {status(0x90, channel), data7(key), data7(std::max(velocity, 1))});
  // A release as a note-on of velocity 0, which every player reads as note-off.
  add(track, tick + std::max(length, 1), 0, {status(0x90, channel), data7(key), 0});
}

MidiFile MidiFile::only(int track) const {
  assert(track > 0 && track < static_cast<int>(_tracks.size()) && "no such part track");
  MidiFile part;
  part._tracks = {_tracks[0], _tracks[static_cast<std::size_t>(track)]};
  part._end = _end;
  return part;
}

void MidiFile::end_at(int tick) {
  _end = std::max(_end, tick);
}

std::vector<std::uint8_t> MidiFile::bytes() const {
  std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
  put_be(out, 6, 4);
  put_be(out, 1, 2);  // format 1: simultaneous tracks
  put_be(out, static_cast<std::uint32_t>(_tracks.size()), 2);
  put_be(out, TICKS_PER_QUARTER, 2);
  for (const Track& track : _tracks) {
    std::vector<Event> events = track.events;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    events = retriggered(std::move(events));
    std::vector<std::uint8_t> body;
    body.push_back(0);
    body.insert(body.end(), {0xFF, 0x03});
    put_varlen(body, static_cast<std::uint32_t>(track.name.size()));
    body.insert(body.end(), track.name.begin(), track.name.end());
    int now = 0;
    for (const Event& e : events) {
      put_varlen(body, static_cast<std::uint32_t>(e.tick - now));
      now = e.tick;
      body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // Every track ends together at the file's end, so the score's length is
    // the same whichever track a player follows.
    put_varlen(body, static_cast<std::uint32_t>(_end - now));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    put_be(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

bool MidiFile::write(const std::filesystem::path& path) const {
  const auto data = bytes();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(file);
}
