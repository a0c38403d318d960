#include "sound/sfx.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "audio/sound.h"
#include "audio/stream_decoder.h"
#include "core/random.h"
#include "files/file_io.h"
#include "files/pending_files.h"
#include "rules/game.h"

namespace {

std::unique_ptr<Sfx> g_instance;

// A name never played counts as started at this time, so a first call at
// any moment from program start passes the throttle.
constexpr std::int64_t NEVER_PLAYED_MS = -100;

// Levels are in decibels of a linear factor; no factor means silence.
double to_db(double factor) {
  return factor > 0.0 ? 20.0 * std::log10(factor) : -std::numeric_limits<double>::infinity();
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

const std::vector<std::string> NO_TRACKS;

}  // namespace

Sfx& Sfx::create(SfxEnv env) {
  assert(Game::exists() && "Sfx reads Game's flags and volumes: create Game first");
  // The old instance goes first, so that two devices never overlap.
  g_instance.reset();
  g_instance.reset(new Sfx(std::move(env)));
  return *g_instance;
}

Sfx& Sfx::get() {
  assert(g_instance && "Sfx::create() has not run");
  return *g_instance;
}

bool Sfx::exists() {
  return g_instance != nullptr;
}

void Sfx::destroy() {
  g_instance.reset();
}

Sfx::Sfx(SfxEnv env)
    : _data_dir(std::move(env.data_dir)),
      _clock_ms(std::move(env.clock_ms)),
      _random(std::move(env.random)),
      _web(env.web),
      _packaging_suffixes(std::move(env.packaging_suffixes)),
      _audio(std::move(env.audio)) {
  if (!_clock_ms) {
    const auto start = std::chrono::steady_clock::now();
    _clock_ms = [start] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count();
    };
  }
  if (!_random) _random = eng::seeded_draws(eng::entropy_seed());
  if (!_audio) _audio = std::make_unique<eng::Audio>();
  _last_update_ms = _clock_ms();

  for (int i = 0; i < POOL; ++i) _pool.push_back(&_audio->add_player());
  for (eng::Player*& player : _music) {
    player = &_audio->add_player();
    player->on_end([this, player] { track_ended(*player); });
  }
  scan_music();
  apply_volume();
  if (!env.defer_loading) finish_start_up();
}

void Sfx::finish_start_up() {
  if (_started) return;
  _started = true;
  load_sounds();
  if (!_web) start_music();
}

Sfx::~Sfx() = default;

void Sfx::load_sounds() {
  const auto dir = _data_dir / "assets" / "audio";
  std::string missing;
  const auto load = [this, &missing](const std::filesystem::path& file, const std::string& name,
                                     SoundSlot slot) {
    // A file still on its way (a web page fetching it) is loaded when it
    // arrives, by the Sfx there is then; until then its sound is mute.
    if (eng::on_its_way(file)) {
      eng::when_arrived(file, [file, slot] {
        if (!Sfx::exists()) return;
        if (!Sfx::get().keep_sound(file, slot))
          std::fprintf(stderr, "varlo-quendra-15: sound unreadable (it stays mute): %s\n",
                       file.string().c_str());
      });
    } else if (!keep_sound(file, slot) && !name.empty()) {
      missing += (missing.empty() ? "" : ", ") + name;
    }
  };
  for (std::string_view name : SOUNDS) load(dir / (std::string(name) + ".ogg"), std::string(name), name);
  if (!missing.empty())
    std::fprintf(stderr, "varlo-quendra-15: sounds missing or unreadable in %s (they stay mute): %s\n",
                 dir.string().c_str(), missing.c_str());
  // A note that does not load stays in its place, empty, so the ladder keeps
  // its order.
  for (int i = 0; i < NOTES; ++i) {
    char file[16];
    std::snprintf(file, sizeof file, "home_%02d.ogg", i + 1);
    load(dir / file, "", i);
  }
}

bool Sfx::keep_sound(const std::filesystem::path& file, const SoundSlot& slot) {
  std::shared_ptr<const eng::Sound> sound = _audio->load_sound(file);
  if (!sound) return false;
  if (const auto* name = std::get_if<std::string_view>(&slot))
    _sounds.insert_or_assign(std::string(*name), std::move(sound));
  else
    _notes[static_cast<std::size_t>(std::get<int>(slot))] = std::move(sound);
  return true;
}

void Sfx::scan_music() {
  const auto dir = _data_dir / "assets" / "music";
  auto& menu = _tracks["menu"];
  auto& game = _tracks["game"];
  // Tracks still on their way (a web page fetching them) are listed too;
  // the first to arrive starts the music, if it may start (in a browser,
  // after the first input) and none plays.
  std::vector<std::string> names = eng::list_files(dir);
  for (const std::string& name : eng::files_on_their_way(dir)) {
    names.push_back(name);
    eng::when_arrived(dir / name, [] {
      if (Sfx::exists() && Sfx::get().music_allowed(true)) Sfx::get().start_music();
    });
  }
  for (std::string name : names) {
    for (const std::string& suffix : _packaging_suffixes) {
      if (!suffix.empty() && ends_with(name, suffix)) {
        name.resize(name.size() - suffix.size());
        break;
      }
    }
    if (!ends_with(name, ".ogg") && !ends_with(name, ".mp3")) continue;
    const std::string path = (dir / name).string();
    auto* list = name.starts_with("menu") ? &menu : name.starts_with("game") ? &game : nullptr;
    if (list != nullptr && std::find(list->begin(), list->end(), path) == list->end()) list->push_back(path);
  }
  // One kind serves for both when the other has no tracks.
  if (menu.empty()) menu = game;
  if (game.empty()) game = menu;
}

const std::vector<std::string>& Sfx::tracks(std::string_view kind) const {
  const auto it = _tracks.find(kind);
  return it != _tracks.end() ? it->second : NO_TRACKS;
}

double Sfx::music_db(double music_volume) {
  return to_db(std::max(music_volume, 0.0001) * 0.7);
}

bool Sfx::music_allowed(bool browser_rule) const {
  const Game& game = Game::get();
  if (game.testing() && !game.flag("trailer")) return false;
  if (game.flag("mute") || !_started) return false;
  return !(browser_rule && _web && !_unlocked);
}

bool Sfx::pass_throttle(const std::string& name) {
  const std::int64_t now = _clock_ms();
  const auto [it, fresh] = _last_play.try_emplace(name, NEVER_PLAYED_MS);
  if (now - it->second < THROTTLE_MS) return false;
  // Recorded before a player is sought: a sound dropped for want of one
  // still holds its name back.
  it->second = now;
  return true;
}

eng::Player* Sfx::idle_player() const {
  for (eng::Player* player : _pool)
    if (!player->busy()) return player;
  return nullptr;
}

double Sfx::random_between(double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(_random()) / 4294967296.0);
}

void Sfx::play(const Cue& cue, double pitch) {
  const auto sound = _sounds.find(cue.sound);
  const double sfx_volume = Game::get().sfx_volume;
  if (sound == _sounds.end() || sfx_volume <= 0.01) return;
  if (!pass_throttle(std::string(cue.sound))) return;
  eng::Player* player = idle_player();
  if (player == nullptr) return;  // no playing sound is cut short for a new one
  player->set_level_db(to_db(cue.volume * sfx_volume));
  player->set_pitch(pitch * random_between(1.0 - cue.detune, 1.0 + cue.detune));
  player->play(sound->second);
}

void Sfx::home(int step, double volume) {
  const double sfx_volume = Game::get().sfx_volume;
  if (sfx_volume <= 0.01) return;
  const int note = std::clamp(step, 0, NOTES - 1);
  if (!pass_throttle("m" + std::to_string(note))) return;
  eng::Player* player = idle_player();
  const auto& sound = _notes[static_cast<std::size_t>(note)];
  if (player == nullptr || !sound) return;
  player->set_level_db(to_db(volume * sfx_volume));
  player->set_pitch(1.0);
  player->play(sound);
}

std::optional<std::string> Sfx::next_track() {
  const auto& list = tracks(_kind);
  if (list.empty()) return std::nullopt;
  if (_order.empty()) {
    _order = list;
    // Fisher–Yates; the draw's slight bias toward low indices (under 2^-32
    // for any list of tracks) is of no account here.
    for (std::size_t i = _order.size(); i > 1; --i) {
      const auto j = static_cast<std::size_t>((std::uint64_t{_random()} * i) >> 32u);
      std::swap(_order[i - 1], _order[j]);
    }
  }
  std::string track = std::move(_order.back());
  _order.pop_back();
  return track;
}

void Sfx::start_track(eng::Player& player, const std::optional<std::string>& track, eng::Player* out) {
  if (!track) return;
  // Our streams never loop, so every end is reported.
  auto stream = eng::open_stream(*track);
  if (!stream) return;  // whatever plays goes on
  const double level = music_db(Game::get().music_volume);
  player.set_level_db(out != nullptr ? SILENT_DB : level);
  player.play(std::move(stream));
  if (out == nullptr) return;
  // A fade already running stops where it stands: its players keep their
  // present levels and the stop it had pending is dropped.
  const auto level_of = [](eng::Player* p) {
    return eng::prop(p, &eng::Player::level_db, &eng::Player::set_level_db);
  };
  _fade = std::make_unique<eng::Tween>();
  _fade_out = out;
  _fade->from_to(level_of(&player), SILENT_DB, level, FADE_SECONDS);
  if (out->busy()) _fade->with().to(level_of(out), SILENT_DB, FADE_SECONDS);
  _fade->call([out] { out->stop(); });
}

void Sfx::start_music() {
  if (!music_allowed(false)) return;
  if (!_music[0]->busy() && !_music[1]->busy()) start_track(*_music[0], next_track(), nullptr);
}

void Sfx::music(std::string_view kind) {
  if (kind == _kind && (_music[0]->busy() || _music[1]->busy())) return;
  _kind = kind;
  _order.clear();
  if (!music_allowed(true)) return;
  eng::Player* out = _music[0]->busy() ? _music[0] : _music[1];
  eng::Player* in = out == _music[0] ? _music[1] : _music[0];
  start_track(*in, next_track(), out);
}

void Sfx::track_ended(eng::Player& player) {
  // The outgoing player of a fade is about to be stopped: starting the next
  // track there would only cut it off and lose it from the shuffle.
  if (fading() && _fade_out == &player) return;
  start_track(player, next_track(), nullptr);
}

void Sfx::apply_volume() {
  const double volume = Game::get().music_volume;
  // A running fade keeps the target it was given.
  if (!fading())
    for (eng::Player* player : _music)
      if (player->busy()) player->set_level_db(music_db(volume));
  for (eng::Player* player : _music) player->set_paused(volume <= 0.01);
}

void Sfx::on_input() {
  if (_unlocked) return;
  _unlocked = true;
  start_music();
}

void Sfx::set_away(bool away) {
  _audio->set_suspended(away);
}

void Sfx::update() {
  const std::int64_t now = _clock_ms();
  const double seconds = static_cast<double>(std::max<std::int64_t>(now - _last_update_ms, 0)) / 1000.0;
  _last_update_ms = now;
  // Away, the time passes without the sound.
  if (_audio->suspended()) return;
  _audio->update(seconds);
  if (_fade) _fade->advance(seconds);
}
