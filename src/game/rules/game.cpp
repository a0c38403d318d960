// Game: start-up, command line, settings, the save file and vibration.
// Progress and the daily puzzle are in game_progress.cpp, the texts in
// game_texts.cpp.
#include "rules/game.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "core/random.h"
#include "files/file_io.h"
#include "rules/json_read.h"
#include "rules/photos.h"
#include "rules/puzzle.h"

namespace {

// Made by Game::create, never before: the instance needs its environment.
std::unique_ptr<Game> instance;

// Flags that hand the game to the self-test and capture harness.
constexpr std::array<std::string_view, 6> TEST_FLAGS{"autotest", "store", "trailer",
                                                     "card",     "icon",  "menushot"};
// The other options the game knows: flags, and arguments that take a value.
// help and version are answered before the game starts.
constexpr std::array<std::string_view, 4> PLAIN_FLAGS{"mute", "search-slices", "help", "version"};
constexpr std::array<std::string_view, 6> VALUE_ARGS{"lang", "w", "h", "pic", "seed", "photo"};
// Of those, the ones whose runs must not even read the player's save file;
// "menushot" reads it to show the player's own menu.
constexpr std::array<std::string_view, 5> NO_LOAD_FLAGS{"autotest", "store", "trailer", "card", "icon"};
// Locale languages whose speakers get the Russian texts.
constexpr std::array<std::string_view, 4> RUSSIAN_LOCALES{"ru", "uk", "be", "kk"};

constexpr int MIN_SIZE = 3;
constexpr int MAX_SIZE = 6;
// How deep values in the save file may nest. The format itself needs four
// levels; a damaged or hostile file nested far deeper would overflow the
// stack when the record is copied or written back.
constexpr int MAX_SAVE_DEPTH = 32;
// The entries of the save file that hold one record per key (a picture, a
// date, a statistic): damage inside one record costs only that record.
constexpr std::array<std::string_view, 3> RECORD_TABLES{"progress", "daily", "stats"};
// Copies of save files that were not read whole: save.json.bad-<date>-<time>.
constexpr std::string_view COPY_MARK = ".bad";
constexpr int MIN_WINDOW = 64;
constexpr int MAX_WINDOW = 8192;
constexpr int MAX_DESKTOP = 65536;

// "uk_UA.UTF-8" → "uk".
std::string language_part(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

// Reads text as a whole number into value; the whole text must be the
// number: "800x", "8.5" and "" are none.
template <class Number>
bool whole_number(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

Game& Game::create(GameEnv env) {
  instance.reset();
  instance.reset(new Game(std::move(env)));
  return *instance;
}

Game& Game::get() {
  assert(instance && "Game::get() before Game::create()");
  return *instance;
}

bool Game::exists() {
  return instance != nullptr;
}

void Game::destroy() {
  instance.reset();
}

Game::Game(GameEnv env) : _env(std::move(env)) {
  parse_args(_env.args);
  if (!_env.random) {
    std::uint64_t seed = 0;
    if (!whole_number(arg("seed"), seed)) seed = eng::entropy_seed();
    _env.random = eng::seeded_draws(seed);
  }
  lang = contains(RUSSIAN_LOCALES, language_part(_env.locale_language)) ? "ru" : "en";
  const bool may_load = std::none_of(NO_LOAD_FLAGS.begin(), NO_LOAD_FLAGS.end(),
                                     [this](std::string_view f) { return flag(f); });
  // Test and capture runs never see the player's photos, as they never see the save.
  if (may_load) own_photos = OwnPhotos(_env.photos_dir);
  if (may_load) load_save();
  if (_args.contains("lang")) lang = arg("lang");
  warn_about_args();
}

void Game::warn_about_args() const {
  const auto ignored = [](const std::string& option, const char* why) {
    std::fprintf(stderr, "varlo-quendra-15: %s ignored: %s\n", option.c_str(), why);
  };
  for (const std::string& a : _env.args) {
    if (!a.starts_with("--")) continue;
    const std::string_view rest = std::string_view(a).substr(2);
    const std::size_t eq = rest.find('=');
    const std::string_view name = rest.substr(0, eq);
    const bool has_value = eq != std::string_view::npos;
    if (contains(VALUE_ARGS, name)) {
      if (!has_value) {
        ignored(a, "it needs a value (--name=value)");
      } else if ((name == "w" || name == "h") && arg_pixels(name, 0) == 0) {
        ignored(a, "a window side is a whole number of pixels from 64 to 8192");
      } else if (name == "pic" && !Photos::has(arg("pic"))) {
        ignored(a, "no picture has that name");
      } else if (std::uint64_t seed = 0; name == "seed" && !whole_number(arg("seed"), seed)) {
        ignored(a, "a seed is a whole number");
      }
    } else if (contains(TEST_FLAGS, name) || contains(PLAIN_FLAGS, name)) {
      if (has_value && (name == "help" || name == "version")) ignored(a, "it takes no value");
    } else {
      ignored(a, "unknown option (--help lists them)");
    }
  }
}

void Game::parse_args(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (!a.starts_with("--")) continue;
    const std::string_view rest = std::string_view(a).substr(2);
    const std::size_t eq = rest.find('=');
    const std::string name(rest.substr(0, eq));
    _flags.insert(name);
    if (eq != std::string_view::npos) _args[name] = std::string(rest.substr(eq + 1));
  }
}

bool Game::flag(std::string_view name) const {
  return _flags.contains(name);
}

std::string Game::arg(std::string_view name, std::string_view fallback) const {
  const auto it = _args.find(name);
  return it == _args.end() ? std::string(fallback) : it->second;
}

int Game::arg_pixels(std::string_view name, int fallback) const {
  const auto it = _args.find(name);
  if (it == _args.end()) return fallback;
  int value = 0;
  if (!whole_number(it->second, value)) return fallback;
  return value >= MIN_WINDOW && value <= MAX_WINDOW ? value : fallback;
}

std::uint64_t Game::fresh_seed() {
  const std::uint64_t high = _env.random();
  return (high << 32u) | _env.random();
}

bool Game::testing() const {
  return std::any_of(TEST_FLAGS.begin(), TEST_FLAGS.end(), [this](std::string_view f) { return flag(f); });
}

bool Game::keeps_window_place() const {
  return !testing() && !flag("w") && !flag("h");
}

bool Game::asks_for_testing(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) {
    if (!a.starts_with("--")) return false;
    const std::string_view rest = std::string_view(a).substr(2);
    return contains(TEST_FLAGS, rest.substr(0, rest.find('=')));
  });
}

Game::Json Game::initial_stats() {
  return {{"started", 0}, {"solved", 0}, {"moves", 0}, {"time", 0.0}};
}

void Game::load_save() {
  if (_env.save_path.empty()) return;
  // A kill in the middle of a save, or of keeping a copy, leaves its
  // temporary file behind.
  eng::remove_stale_temporaries(_env.save_path);
  std::optional<std::string> text = eng::read_text(_env.save_path);
  if (!text) return;
  JsonRead::Bounded parsed = JsonRead::parse_bounded(*text, MAX_SAVE_DEPTH);
  if (!parsed.value.is_object()) {
    // The next save replaces the file; until then it is kept to be copied
    // aside, so that a record damaged by one flipped byte is not lost.
    if (text->find_first_not_of(" \t\r\n") != std::string::npos) _damaged_save = std::move(text);
    return;
  }
  Json& data = parsed.value;
  std::string dropped;
  for (const JsonRead::Path& deep : parsed.deep) {
    if (deep.empty()) continue;
    Json& entry = data[deep[0]];
    const bool in_table = contains(RECORD_TABLES, deep[0]) && deep.size() >= 2 && entry.is_object();
    if (in_table)
      entry.erase(deep[1]);
    else
      data.erase(deep[0]);
    dropped += (dropped.empty() ? "" : ", ") + deep[0] + (in_table ? "/" + deep[1] : "");
  }
  if (!dropped.empty()) {
    std::fprintf(stderr, "varlo-quendra-15: %s holds values nested too deep; left out: %s\n",
                 _env.save_path.c_str(), dropped.c_str());
    _damaged_save = std::move(text);
  }
  read_settings(data);
}

// Each key keeps the field's value when it is missing or of the wrong kind.
void Game::read_settings(const Json& data) {
  using R = JsonRead;
  lang = R::text(R::at(data, "lang"), lang);
  sfx_volume = R::real(R::at(data, "sfx"), sfx_volume);
  music_volume = R::real(R::at(data, "music"), music_volume);
  vibration = R::boolean(R::at(data, "vibration"), vibration);
  numbers = R::boolean(R::at(data, "numbers"), numbers);
  ghost = R::boolean(R::at(data, "ghost"), ghost);
  last_size = static_cast<int>(
      std::clamp<long long>(R::whole(R::at(data, "last_size"), last_size), MIN_SIZE, MAX_SIZE));
  last_album = R::text(R::at(data, "last_album"), last_album);
  if (!contains(Photos::ALBUMS, last_album) && last_album != Photos::MY_ALBUM) last_album = "nature";
  if (const Json& v = R::at(data, "progress"); v.is_object()) progress = v;
  if (const Json& v = R::at(data, "daily"); v.is_object()) daily = v;
  if (const Json& v = R::at(data, "current"); v.is_object()) {
    // An unfinished game the controller could not rebuild counts as none; a
    // damaged or unsolvable board reads back solved.
    const long long n = R::whole(R::at(v, "n"), 4);
    const Json& board = R::at(v, "puzzle");
    const bool usable = board.is_object() && n >= MIN_SIZE && n <= MAX_SIZE &&
                        is_picture(R::text(R::at(v, "key"), "")) && !Puzzle::from_snapshot(board).is_solved();
    current = usable ? v : Json::object();
  }
  if (const Json& v = R::at(data, "stats"); v.is_object()) {
    for (const auto& [key, value] : v.items()) stats[key] = value;
  }
  seen_tutorial = R::boolean(R::at(data, "seen_tutorial"), seen_tutorial);
  window = read_window(R::at(data, "window"));
}

// A place without a size is none; a position without both parts is centred.
std::optional<Game::WindowPlace> Game::read_window(const Json& v) {
  using R = JsonRead;
  const Json &w = R::at(v, "w"), &h = R::at(v, "h"), &x = R::at(v, "x"), &y = R::at(v, "y");
  if (!w.is_number() || !h.is_number()) return std::nullopt;
  const auto side = [](const Json& n) { return std::clamp(R::whole_int(n, 0), MIN_WINDOW, MAX_WINDOW); };
  WindowPlace place{.size = {side(w), side(h)}, .fullscreen = R::boolean(R::at(v, "fullscreen"), false)};
  // Beyond any desktop's reach, as a far corner of one stays within it.
  const auto coordinate = [](const Json& n) {
    return std::clamp(R::whole_int(n, 0), -MAX_DESKTOP, MAX_DESKTOP);
  };
  if (x.is_number() && y.is_number()) place.position = glm::ivec2(coordinate(x), coordinate(y));
  return place;
}

bool Game::save() {
  if (testing() || _env.save_path.empty()) return true;
  Json data{
      {"lang", lang},
      {"sfx", sfx_volume},
      {"music", music_volume},
      {"vibration", vibration},
      {"numbers", numbers},
      {"ghost", ghost},
      {"last_size", last_size},
      {"last_album", last_album},
      {"progress", progress},
      {"daily", daily},
      {"current", current},
      {"stats", stats},
      {"seen_tutorial", seen_tutorial},
  };
  if (window) {
    Json& place =
        data["window"] = {{"w", window->size.x}, {"h", window->size.y}, {"fullscreen", window->fullscreen}};
    if (window->position) {
      place["x"] = window->position->x;
      place["y"] = window->position->y;
    }
  }
  // "lang" comes from the command line unchecked; text that is not UTF-8
  // is written with replacement characters instead of failing the save.
  const std::string text = data.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Never over the only copy of a record that was not read.
  if (_damaged_save && !keep_damaged_copy()) return saved(false, {});
  // A failed write leaves the previous file whole; the next save tries again.
  std::error_code why;
  const bool ok = eng::replace_file(_env.save_path, text, &why);
  return saved(ok, why);
}

bool Game::keep_damaged_copy() {
  namespace fs = std::filesystem;
  const std::time_t now = _env.clock ? _env.clock() : std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &parts);
  const std::string stem = _env.save_path.string() + std::string(COPY_MARK);
  fs::path copy = stem + stamp;
  std::error_code error;
  for (int again = 2; fs::exists(fs::symlink_status(copy, error)); ++again)
    copy = stem + stamp + "-" + std::to_string(again);
  std::error_code why;
  if (!eng::replace_file(copy, *_damaged_save, &why)) {
    if (!_save_failing)
      std::fprintf(stderr,
                   "varlo-quendra-15: %s was not read whole and no copy of it could be kept (%s); it stays "
                   "as it is, unsaved, until a copy can be made\n",
                   _env.save_path.c_str(), why.message().c_str());
    return false;
  }
  std::fprintf(stderr, "varlo-quendra-15: %s was not read whole; it was kept as %s\n", _env.save_path.c_str(),
               copy.c_str());
  _damaged_save.reset();
  // The newest copies stay; their names sort by the time they were made,
  // the plain .bad of older versions first.
  const std::string prefix = _env.save_path.filename().string() + std::string(COPY_MARK);
  std::vector<std::string> copies;
  for (const std::string& name : eng::list_files(_env.save_path.parent_path()))
    if (name.starts_with(prefix)) copies.push_back(name);
  for (std::size_t i = 0; i + KEPT_COPIES < copies.size(); ++i)
    fs::remove(_env.save_path.parent_path() / copies[i], error);
  return true;
}

bool Game::saved(bool ok, const std::error_code& why) {
  if (ok) {
    if (_save_failing) std::fprintf(stderr, "varlo-quendra-15: progress is saved again\n");
    _save_failing = false;
    return true;
  }
  if (!_save_failing) {
    if (why)
      std::fprintf(
          stderr, "varlo-quendra-15: progress could not be saved to %s (%s); trying again at the next save\n",
          _env.save_path.c_str(), why.message().c_str());
    if (on_save_failure) on_save_failure();
  }
  _save_failing = true;
  return false;
}

void Game::vibrate(int ms) {
  if (!vibration || !_env.vibrate) return;
  _env.vibrate(ms);
}
