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

namespace {

// Made by Game::create, never before: the instance needs its environment.
std::unique_ptr<Game> instance;

// Flags that hand the game to the self-test and capture harness.
constexpr std::array<std::string_view, 6> TEST_FLAGS{"autotest", "store", "trailer",
                                                     "card",     "icon",  "menushot"};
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
constexpr int MIN_WINDOW = 64;
constexpr int MAX_WINDOW = 8192;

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
  if (may_load) load_save();
  if (_args.contains("lang")) lang = arg("lang");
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

Game::Json Game::initial_stats() {
  return {{"started", 0}, {"solved", 0}, {"moves", 0}, {"time", 0.0}};
}

void Game::load_save() {
  if (_env.save_path.empty()) return;
  // A kill in the middle of a save leaves its temporary file behind.
  eng::remove_stale_temporaries(_env.save_path);
  std::optional<std::string> text = eng::read_text(_env.save_path);
  if (!text) return;
  Json data = parse_save(*text);
  if (!data.is_object()) {
    // The next save replaces the file; until then it is kept to be copied
    // aside, so that a record damaged by one flipped byte is not lost.
    if (text->find_first_not_of(" \t\r\n") != std::string::npos) _unread_save = std::move(text);
    return;
  }
  read_settings(data);
}

// A top-level entry holding values nested deeper than MAX_SAVE_DEPTH is
// dropped whole, so its field keeps its initial value.
Game::Json Game::parse_save(const std::string& text) {
  std::string top_key;
  std::set<std::string> too_deep;
  const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (event == E::key && depth == 1) top_key = parsed.is_string() ? parsed.get<std::string>() : "";
    if ((event == E::object_start || event == E::array_start) && depth >= MAX_SAVE_DEPTH) {
      too_deep.insert(top_key);
      return false;
    }
    return true;
  };
  Json data = Json::parse(text, limit, /*allow_exceptions=*/false);
  if (data.is_object())
    for (const std::string& key : too_deep) data.erase(key);
  return data;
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
  if (!contains(Photos::ALBUMS, last_album)) last_album = "nature";
  if (const Json& v = R::at(data, "progress"); v.is_object()) progress = v;
  if (const Json& v = R::at(data, "daily"); v.is_object()) daily = v;
  if (const Json& v = R::at(data, "current"); v.is_object()) {
    // An unfinished game the controller could not rebuild counts as none.
    const long long n = R::whole(R::at(v, "n"), 4);
    const bool usable = R::at(v, "puzzle").is_object() && n >= MIN_SIZE && n <= MAX_SIZE &&
                        Photos::has(R::text(R::at(v, "key"), ""));
    current = usable ? v : Json::object();
  }
  if (const Json& v = R::at(data, "stats"); v.is_object()) {
    for (const auto& [key, value] : v.items()) stats[key] = value;
  }
  seen_tutorial = R::boolean(R::at(data, "seen_tutorial"), seen_tutorial);
}

void Game::save() {
  if (testing() || _env.save_path.empty()) return;
  const Json data{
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
  // "lang" comes from the command line unchecked; text that is not UTF-8
  // is written with replacement characters instead of failing the save.
  const std::string text = data.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (_unread_save) {
    const std::filesystem::path kept = _env.save_path.string() + ".bad";
    if (eng::replace_file(kept, *_unread_save))
      std::fprintf(stderr, "varlo-quendra-15: %s could not be read; it was kept as %s\n",
                   _env.save_path.c_str(), kept.c_str());
    _unread_save.reset();
  }
  // A failed write leaves the previous file whole; the next save tries again.
  eng::replace_file(_env.save_path, text);
}

void Game::vibrate(int ms) {
  if (!vibration || _env.os_name != "Android" || !_env.vibrate) return;
  _env.vibrate(ms);
}
