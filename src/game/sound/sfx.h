#pragma once
// Sfx: the one shared instance that makes every sound of the game — the
// one-shot sounds of the cue table (sound/cues.h), the ladder of twelve home notes for tiles reaching their
// cells, and the background music, shuffled tracks for the menu and for
// play that cross-fade when the kind changes.
//
// It reads the volumes and the command-line flags from Game on every call,
// so Game must exist first. The application makes the instance with
// Sfx::create() after Game::create() and before the scene; tests make their
// own with a null or loopback device, an injected clock and a temporary
// data directory. It keeps running while the game is paused: the
// application calls update() every frame, paused or not, and on_input() for
// every button, touch or key event before the interface sees it.
//
// No failure stops play: a sound of the table whose file is missing is mute
// (and named once on standard error, since the game ships every one), a
// missing music directory means no music, an exhausted pool drops the new
// sound. A sound or track whose file is still on its way (a web page
// fetches them after the first frame: files/pending_files.h) is loaded, or
// may start, when it arrives.
//
// Not here: the players and decoders themselves (eng::Audio), or when each
// sound is played (the callers).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "audio/audio.h"
#include "core/tween.h"
#include "sound/cues.h"

// What the platform gives the sound unit.
struct SfxEnv {
  std::filesystem::path data_dir;          // holds assets/audio/ and assets/music/
  std::function<std::int64_t()> clock_ms;  // ms since the program started; when empty, a steady clock
  std::function<std::uint32_t()> random;   // unseeded draws for detune and shuffles; when empty, seeded here
  bool web = false;                        // in a web browser music waits for the first input
  // The sounds are decoded and the music started by finish_start_up(), not
  // at creation, so that the game's first frame is not kept waiting for
  // what it does not show. Until then play() and home() are silent and the
  // music kind asked for is remembered.
  bool defer_loading = false;
  std::unique_ptr<eng::Audio> audio;  // the device; when empty, the system's output (null without one)
  // A packaged build may list a file under its name with one of these
  // appended; the name without it is the file to open.
  std::vector<std::string> packaging_suffixes{".packaged"};
};

class Sfx {
 public:
  static constexpr int NOTES = 12;                 // assets/audio/home_01.ogg … home_12.ogg
  static constexpr int POOL = 16;                  // one-shot players, made at start-up and never more
  static constexpr std::int64_t THROTTLE_MS = 30;  // one name starts at most once in this time
  static constexpr double FADE_SECONDS = 1.8;      // the cross-fade between music kinds
  static constexpr double SILENT_DB = -40.0;       // where a cross-fade starts and ends

  // Makes the shared instance, replacing any earlier one, and runs its
  // start-up: sounds, players, the music scan, the volume and, outside a
  // browser, the music. Game must exist.
  static Sfx& create(SfxEnv env);
  // The shared instance; create() must have run.
  static Sfx& get();
  static bool exists();
  // Drops the shared instance and closes its device; the application calls
  // it before leaving main, so the device never outlives the game.
  static void destroy();

  ~Sfx();
  Sfx(const Sfx&) = delete;
  Sfx& operator=(const Sfx&) = delete;

  // Plays the cue's sound once, at its volume × the effects volume and at
  // pitch times a random factor within ± its detune.
  void play(const Cue& cue, double pitch = 1.0);
  // Plays the home note of step, clamped to 0 … 11, at exactly pitch 1.
  void home(int step, double volume = 0.55);
  // Makes the music of kind ("menu" or "game") play, cross-fading from what
  // plays; nothing changes while that kind already plays.
  void music(std::string_view kind);
  // Starts the music if none plays and music may start.
  void start_music();
  // With defer_loading: decodes the sounds and starts the music now; does
  // nothing the second time, or when nothing was deferred.
  void finish_start_up();
  // Brings the music in line with Game's music_volume; pauses it at 0.01 or
  // less. The effects volume needs no call: it is read at each sound.
  void apply_volume();

  // Every mouse-button, touch or key event, pressed or released; the first
  // one lets music start in a browser.
  void on_input();
  // Every frame, whether or not the game is paused: advances the players and
  // the cross-fade to the clock's present time.
  void update();
  // The application went to the background (a page hidden, a phone's app
  // switched away from) or came back: every sound stops where it is, the
  // music's fade too, and goes on from there on return.
  void set_away(bool away);

  // The current music kind.
  const std::string& kind() const { return _kind; }
  // The track paths of kind found by the music scan.
  const std::vector<std::string>& tracks(std::string_view kind) const;
  // The music level for a music volume: 20 × log10(max(volume, 0.0001) × 0.7).
  static double music_db(double music_volume);

 private:
  explicit Sfx(SfxEnv env);

  // A sound of the cue table (by its name) or a home note (by its index).
  using SoundSlot = std::variant<std::string_view, int>;
  void load_sounds();
  // Loads file into slot; false when it is missing or does not decode.
  bool keep_sound(const std::filesystem::path& file, const SoundSlot& slot);
  void scan_music();
  // Whether music may start now; the browser's first-input rule only when asked.
  bool music_allowed(bool browser_rule) const;
  // Whether name may start now, and if so records now as its last start.
  bool pass_throttle(const std::string& name);
  eng::Player* idle_player() const;
  double random_between(double lo, double hi);
  // The next track of the current kind from the shuffled queue, if any.
  std::optional<std::string> next_track();
  // Starts track on player: at the music level, or when out is given
  // cross-fading from it over FADE_SECONDS.
  void start_track(eng::Player& player, const std::optional<std::string>& track, eng::Player* out);
  void track_ended(eng::Player& player);
  bool fading() const { return _fade && _fade->running(); }

  std::filesystem::path _data_dir;
  std::function<std::int64_t()> _clock_ms;
  std::function<std::uint32_t()> _random;
  bool _web;
  std::vector<std::string> _packaging_suffixes;

  // The sounds are listed before the device so that the players, which may
  // still hold them, go first.
  std::map<std::string, std::shared_ptr<const eng::Sound>, std::less<>> _sounds;
  std::array<std::shared_ptr<const eng::Sound>, NOTES> _notes;
  std::unique_ptr<eng::Audio> _audio;
  std::vector<eng::Player*> _pool;
  std::array<eng::Player*, 2> _music{};  // A, then B

  std::map<std::string, std::int64_t, std::less<>> _last_play;  // name or "m<i>" → ms of its last start
  std::string _kind = "menu";
  std::map<std::string, std::vector<std::string>, std::less<>> _tracks;  // "menu", "game" → paths
  std::vector<std::string> _order;  // the shuffled tracks still to play, the next at the back
  // The running cross-fade, levels moving linearly in decibels, and the
  // player it stops at its end.
  std::unique_ptr<eng::Tween> _fade;
  eng::Player* _fade_out = nullptr;
  bool _unlocked = false;
  bool _started = false;  // the sounds are loaded and music may start
  std::int64_t _last_update_ms = 0;
};
