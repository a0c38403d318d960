#pragma once
// Player: one of the fixed set of sound players. It plays one thing at a
// time — a decoded Sound or a stream it decodes as it goes — at a level in
// decibels and a pitch factor, never looping, and can be paused.
//
// When what it plays ends on its own, the player's end callback runs on the
// main loop, inside Audio::update(); stop() and starting something new never
// call it. Pause is a setting of the player: something started on a paused
// player waits, busy, until the player is resumed.
//
// Players are made by Audio, which advances them; a Player is not copied
// or moved, so references to it stay good for the life of the Audio.
//
// Not here: choosing a player (the game's pools), fades (the caller sets
// levels over time), or the device (Audio).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Sound;
class StreamDecoder;
class Voice;

class Player {
 public:
  explicit Player(std::unique_ptr<Voice> voice);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Plays sound from its start, replacing whatever played; a null sound
  // just stops the player.
  void play(std::shared_ptr<const Sound> sound);
  // Plays stream from where it stands, decoding it piece by piece; the
  // player owns it from now on. A null stream just stops the player.
  void play(std::unique_ptr<StreamDecoder> stream);
  // Silences the player at once, without an end callback.
  void stop();

  // Whether the player holds something not yet played to its end, paused
  // or not.
  bool busy() const { return _busy; }
  // The file of what it plays, or empty when idle.
  const std::string& playing_name() const { return _name; }

  // Pausing keeps the place; resuming goes on from it.
  void set_paused(bool paused);
  bool paused() const { return _paused; }

  // The level in decibels: 20 × log10 of the linear gain; 0 plays the sound
  // as recorded, and −infinity is silence.
  void set_level_db(double db);
  double level_db() const { return _level_db; }

  // The playback speed factor (2 plays an octave up, in half the time);
  // values at or below 0 are taken as a very slow 0.001.
  void set_pitch(double pitch);
  double pitch() const { return _pitch; }

  // Called when what plays ends on its own; replaces any earlier callback.
  void on_end(std::function<void()> callback) { _on_end = std::move(callback); }

 private:
  friend class Audio;
  // Lets seconds of playing time pass on a device that does not keep time.
  void advance(double seconds);
  // Keeps the stream's queue filled and notices an end; true when what
  // played has just ended on its own.
  bool update();
  // Queues decoded chunks while the voice takes them.
  void feed();
  void finish();

  std::unique_ptr<Voice> _voice;
  std::shared_ptr<const Sound> _sound;     // held while it plays
  std::unique_ptr<StreamDecoder> _stream;  // held while it plays
  std::vector<std::int16_t> _chunk;        // one decoded piece of the stream
  bool _stream_done = false;               // the decoder has nothing more
  bool _busy = false;
  bool _paused = false;
  double _level_db = 0.0;
  double _pitch = 1.0;
  std::string _name;
  std::function<void()> _on_end;
};

}  // namespace eng
