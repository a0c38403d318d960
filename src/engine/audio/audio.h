#pragma once
// Audio: the sound device and the game's fixed set of players.
//
// Three devices, one behaviour. Output is the system's sound card, mixed in
// real time. Loopback mixes only inside update(), exactly the frames the
// time given asks for, and keeps them for inspection: offline, exact and
// repeatable, for tests. Null has no device at all; its players only keep
// time. When the output asked for does not open (a machine without a sound
// card) Audio falls back to Null, so the game runs the same everywhere:
// players stay busy for the lengths of their sounds and report their ends.
//
// Everything happens on the caller's thread: update() is called once a
// frame with the time since the last call, and end callbacks run inside it.
// On the output device the time only paces the null and loopback modes;
// the sound card keeps its own.
//
// Not here: which player plays what, throttles, fades or music rules (the
// game's Sfx).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/player.h"

namespace eng {

class AlContext;
class Sound;

class Audio {
 public:
  enum class Device { Output, Loopback, Null };

  // Frames a second of the loopback and null devices.
  static constexpr int RATE = 44100;

  // Opens the device asked for, or Null when it does not open.
  explicit Audio(Device wanted = Device::Output);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The device actually in use.
  Device device() const { return _device; }
  // Its name: OpenAL's for a real device, "null" without one.
  const std::string& device_name() const { return _name; }

  // Makes one more player; the game makes its whole set at start-up.
  Player& add_player();
  std::size_t player_count() const { return _players.size(); }
  // Players in the order they were made.
  Player& player(std::size_t index) { return *_players.at(index); }

  // Decodes a short sound into memory for this device; nothing when the file
  // is missing or does not decode.
  std::shared_ptr<const Sound> load_sound(const std::filesystem::path& path) const;

  // Lets seconds pass: mixes (loopback) or counts (null) that much sound,
  // keeps every stream fed and runs the end callbacks of players whose sound
  // ended on its own, each as soon as the time of its end is reached.
  void update(double seconds);

  // Loopback only: the stereo frames the last update() mixed, two floats a
  // frame, left first; empty on the other devices.
  const std::vector<float>& mixed() const { return _mixed; }

  // While the application is in the background: the sound card stops,
  // sounds and music alike, and on the loopback and null devices update()
  // lets no time pass; the players keep what they play and go on from
  // there once it is lifted.
  void set_suspended(bool suspended);
  bool suspended() const { return _suspended; }

 private:
  // Advances every player by frames of the device's rate, then feeds and
  // checks them.
  void step(int frames);
  // Feeds every player and runs the callbacks of those that ended.
  void check_players();

  std::shared_ptr<AlContext> _context;  // none in the null mode
  Device _device = Device::Null;
  std::string _name;
  std::vector<std::unique_ptr<Player>> _players;
  std::vector<float> _mixed;
  double _carry = 0.0;  // the fraction of a frame that the last update left over
  bool _suspended = false;
};

}  // namespace eng
