#pragma once
// Game: the one shared instance that holds everything the player owns — the
// settings, the best results per picture and size, the daily records, the
// lifetime statistics and the one unfinished game — together with the
// command-line options, the interface texts and the daily puzzle.
//
// It is the only reader and writer of save.json. Its fields are public: the
// interface and the controller assign settings and records directly and then
// call save() themselves.
//
// Everything it would otherwise take from the system (the user arguments,
// the locale's language, the OS name, today's date, the save path, a random
// source and the device's vibrator) comes in through GameEnv, so tests set
// them. The application makes the instance with Game::create() before any
// other game unit; there is no static instance created behind its back.
//
// Not here: the board's rules (Puzzle), the picture list (Photos), anything
// on screen or any sound.

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "rules/own_photos.h"

// A calendar date as the local clock reads it.
struct CalendarDate {
  int year = 2025;
  int month = 1;
  int day = 1;
};

// What the platform tells the game about its surroundings.
struct GameEnv {
  std::vector<std::string> args;        // the user arguments, without the program name
  std::string locale_language;          // the system locale, e.g. "ru" or "uk_UA.UTF-8"
  std::string os_name;                  // "Linux", "Windows", "Android", "iOS", "Web", ...
  std::function<CalendarDate()> today;  // the local date now; when empty, the C library's local time
  std::function<std::time_t()> clock;   // the wall-clock time now; when empty, the system's
  std::filesystem::path save_path;      // the full path of save.json; empty: never read or written
  std::filesystem::path photos_dir;     // where the player's own photos are kept; empty: none
  // The one origin of every unseeded random choice of the game: units that
  // keep a source of their own seed it from here (Game::fresh_seed). When
  // empty, Game makes one, seeded by "--seed=N" when that is given and from
  // the system's entropy otherwise.
  std::function<std::uint32_t()> random;
  std::function<void(int ms)> vibrate;  // asks the device to vibrate; empty where it cannot
};

class Game {
 public:
  using Json = nlohmann::json;

  // Board sizes offered, in the order the interface lists them.
  static constexpr std::array<int, 4> SIZES{3, 4, 5, 6};

  // Makes the shared instance from env, replacing any earlier one (tests make
  // a fresh one per case), and runs the start-up: command line, language,
  // save file. Returns the new instance; references to an earlier one are
  // then dangling.
  static Game& create(GameEnv env);
  // The shared instance; create() must have run.
  static Game& get();
  // Whether create() has run (and destroy() has not since).
  static bool exists();
  // Drops the shared instance; the next get() is a programming error.
  static void destroy();

  // --- Settings and player records, each saved under the key in brackets ---
  std::string lang = "en";            // interface language; "ru" shows Russian ["lang"]
  double sfx_volume = 0.9;            // one-shot sounds, 0…1 ["sfx"]
  double music_volume = 0.6;          // music, 0…1 ["music"]
  bool vibration = true;              // whether vibrate() may vibrate ["vibration"]
  bool numbers = false;               // numbers printed on the tiles ["numbers"]
  bool ghost = true;                  // faint picture hint on the tray ["ghost"]
  int last_size = 4;                  // board size chosen last, 3…6 ["last_size"]
  std::string last_album = "nature";  // album shown last in the gallery ["last_album"]
  Json progress = Json::object();     // key → size text → {"stars","moves","time"} ["progress"]
  Json daily = Json::object();        // date key → {"stars","moves","time"} ["daily"]
  Json current = Json::object();      // the unfinished game, or {} ["current"]
  Json stats = initial_stats();       // "started","solved","moves","time" ["stats"]
  bool seen_tutorial = false;         // the first-game hint is no longer shown ["seen_tutorial"]
  // Where the window was when the game last ended, in the window system's
  // units, so that the next start opens it there ["window"]. The desktop
  // fits it to the screen as it is then.
  struct WindowPlace {
    std::optional<glm::ivec2> position;  // none: centred
    glm::ivec2 size{0, 0};
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
  };
  std::optional<WindowPlace> window;  // none: the window of a first start
  // The photos the player brought in: not in the save file, their own
  // directory is their record (none in test and capture runs).
  OwnPhotos own_photos;

  // --- Command line ---
  // Whether "--name" was given, with or without a value.
  bool flag(std::string_view name) const;
  // The value of "--name=value", or fallback when not given with "=".
  std::string arg(std::string_view name, std::string_view fallback = "") const;
  // A window dimension in pixels from "--name=value": fallback unless the value
  // is a whole number from 64 to 8192.
  int arg_pixels(std::string_view name, int fallback) const;
  // Any of the test or capture flags; these hand the game to the harness and
  // keep save() from writing.
  bool testing() const;
  // Whether the window opens at window and its place is kept there: not in
  // test runs, nor in runs given a window size (--w, --h), which leave the
  // stored place as it was.
  bool keeps_window_place() const;

  // Whether args hold one of them, for what is settled before Game is made
  // (a web page fetching every file before a scripted run).
  static bool asks_for_testing(const std::vector<std::string>& args);

  // --- Randomness ---
  // A seed for a unit's own random source, drawn from the origin (GameEnv::random).
  std::uint64_t fresh_seed();

  // --- Save file ---
  // Reads save.json into the fields; a missing or unreadable file changes
  // nothing. A record holding values nested too deep is left out (that
  // picture's, that day's, that statistic, or the unfinished game), and the
  // file is then kept aside as an unreadable one is.
  void load_save();
  // Writes every field to save.json, replacing it atomically; does nothing
  // while testing(). A file that was not read whole is first copied aside as
  // save.json.bad-<date>-<time> (the last KEPT_COPIES stay); while no copy
  // can be made nothing is written over it. A failed save changes nothing
  // on disk, is said on standard error once until a save succeeds again,
  // runs on_save_failure, and is tried again at the next save. Returns
  // whether the fields reached the disk (true while testing).
  bool save();
  // Whether the last save failed.
  bool save_failing() const { return _save_failing; }
  // Run when saving starts to fail (once until a save succeeds again): the
  // interface tells the player.
  std::function<void()> on_save_failure;
  static constexpr int KEPT_COPIES = 3;

  // --- Device ---
  // Vibrates for ms milliseconds, with vibration on, where the device can
  // (the environment gave a vibrator: a handheld, a phone's browser).
  void vibrate(int ms);
  bool can_vibrate() const { return static_cast<bool>(_env.vibrate); }
  // The operating system's name as the platform gave it ("Android", "iOS", ...).
  const std::string& os_name() const { return _env.os_name; }

  // --- Texts ---
  // The text of key in the current language, or the key itself when unknown.
  std::string t(std::string_view key) const;
  // lang reduced to a form safe in a file name: lower-case letters only, else "en".
  std::string file_safe_lang() const;
  // "4×4" for 4.
  static std::string size_label(int n);
  // count with the word its number takes in the current language: the text
  // of stem + "_one", "_few" or "_many" filled with it ("44 moves", "44 хода").
  std::string counted(std::string_view stem, int count) const;
  // The line a player shares after today's daily puzzle:
  // "Varlo Quendra 15 · 2026-12-30 · 4×4 · 44 moves · 1:12 · ★★★".
  std::string daily_share_text(int n, int moves, double time, int stars) const;
  // "m:ss" below an hour, else "h:mm:ss"; the fraction of a second is cut off.
  static std::string format_time(double seconds);
  // A text whose printf placeholders take numbers or names ("%d / %d").
  template <class... Args>
  static std::string fill(const std::string& pattern, Args... args) {
    char out[256];
    std::snprintf(out, sizeof out, pattern.c_str(), args...);
    return out;
  }

  // --- Progress and statistics ---
  // The result record of key at size n, or {}.
  Json record(std::string_view key, int n) const;
  // The stars of that record, 0 when none.
  int stars(std::string_view key, int n) const;
  // The most stars of key over all sizes, 0 when never solved.
  int best_stars(std::string_view key) const;
  // Adds amount to the statistic, stopping at the largest whole number
  // instead of wrapping round.
  void count(std::string_view stat, long long amount);
  // Pictures of album (of the catalogue and the own photos when empty) solved at any size.
  int solved_count(std::string_view album = "") const;
  // The pictures there are: the catalogue's and the own photos.
  int picture_count() const;
  // The stars of every record in progress.
  int total_stars() const;
  // Books one solve into progress (and today's daily record when daily),
  // counts it, saves, and returns {"new_best": bool}.
  Json book_solve(std::string_view key, int n, int moves, double time, int stars, bool is_daily);

  // --- The player's own photos ---
  // Whether key names a picture to play: the catalogue's or an own photo that is here.
  bool is_picture(std::string_view key) const;
  // Keeps square as a new own photo, its id from the clock; its key, or
  // nothing when its files could not be written (why says why). No record
  // is touched.
  std::optional<std::string> add_photo(const eng::Image& square, const std::string& title,
                                       std::error_code* why = nullptr);
  // Removes an own photo's copy and its records (its results, and the
  // unfinished game when it is of it), and saves; false when it is no own
  // photo here or its files could not be removed, and nothing changed.
  bool remove_photo(std::string_view key);

  // --- The unfinished game ---
  // Whether an unfinished game is saved (current names a picture of the
  // catalogue or an own photo that is here), and its picture and size.
  bool has_unfinished() const;
  std::string unfinished_key() const;
  int unfinished_size() const;
  // Whether starting key at size n (daily or not) would replace the saved
  // unfinished game instead of resuming it: it is a game of another
  // picture, size or kind, or yesterday's daily.
  bool would_drop_unfinished(std::string_view key, int n, bool is_daily) const;

  // --- Daily puzzle and the next picture ---
  // Today's date key, "%04d%02d%02d".
  std::string today() const;
  // The picture of today's daily puzzle.
  std::string daily_key() const;
  // The shuffle seed of today's daily puzzle.
  std::int64_t daily_seed() const;
  // Whether today's daily puzzle has a record.
  bool daily_done() const;
  // The picture to play after key at size n: the next one without stars at n,
  // or a random other one when every other picture has them. After an own
  // photo, the next own photo without stars comes first.
  std::string next_key(std::string_view key = "", int n = 4);

  // The statistics a fresh save file starts with.
  static Json initial_stats();

  // One entry of the text table: the English and the Russian text.
  struct Text {
    std::string_view en;
    std::string_view ru;
  };
  // The interface texts by key.
  static const std::map<std::string_view, Text>& STR();

 private:
  explicit Game(GameEnv env);
  void parse_args(const std::vector<std::string>& args);
  // One line on standard error for each option that is ignored.
  void warn_about_args() const;
  void read_settings(const Json& data);
  static std::optional<WindowPlace> read_window(const Json& v);
  // Copies the file that was not read whole aside; false when that failed.
  bool keep_damaged_copy();
  // Books the outcome of a save; returns ok.
  bool saved(bool ok, const std::error_code& why);
  CalendarDate date() const;

  GameEnv _env;
  std::set<std::string, std::less<>> _flags;
  std::map<std::string, std::string, std::less<>> _args;
  // The text of a save file that could not be read whole, until a save
  // copies it aside.
  std::optional<std::string> _damaged_save;
  bool _save_failing = false;
};
