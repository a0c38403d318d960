// Game: best results, statistics, the daily puzzle and the choice of the next
// picture.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "rules/game.h"
#include "rules/json_read.h"
#include "rules/photos.h"

namespace {

// Stands for "no moves recorded", so any real solve is fewer.
constexpr long long NO_MOVES = 1LL << 30;
// Knuth's multiplicative hashing constant and a prime modulus: spreads
// consecutive dates over the picture list.
constexpr std::int64_t DAILY_MULTIPLIER = 2654435761;
constexpr std::int64_t DAILY_MODULUS = 1000003;

CalendarDate local_date() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

std::int64_t date_number(const CalendarDate& d) {
  return std::int64_t{d.year} * 10000 + std::int64_t{d.month} * 100 + d.day;
}

// The entry under key of an object record, made an object when it is
// missing or damaged.
Game::Json& object_at(Game::Json& record, const std::string& key) {
  if (!record.is_object()) record = Game::Json::object();
  Game::Json& entry = record[key];
  if (!entry.is_object()) entry = Game::Json::object();
  return entry;
}

}  // namespace

Game::Json Game::record(std::string_view key, int n) const {
  const Json& entry = JsonRead::at(JsonRead::at(progress, key), std::to_string(n));
  return entry.is_object() ? entry : Json::object();
}

int Game::stars(std::string_view key, int n) const {
  return JsonRead::whole_int(JsonRead::at(record(key, n), "stars"), 0);
}

int Game::best_stars(std::string_view key) const {
  int best = 0;
  const Json& entry = JsonRead::at(progress, key);
  if (!entry.is_object()) return 0;
  for (const auto& [size, result] : entry.items())
    best = std::max(best, JsonRead::whole_int(JsonRead::at(result, "stars"), 0));
  return best;
}

int Game::solved_count(std::string_view album) const {
  std::vector<std::string> keys = album.empty() ? Photos::all() : Photos::in_album(album);
  if (album.empty())
    for (const OwnPhotos::Entry& e : own_photos.list()) keys.push_back(e.key);
  return static_cast<int>(std::count_if(keys.begin(), keys.end(), [this](const std::string& k) {
    return progress.is_object() && progress.contains(k);
  }));
}

int Game::picture_count() const {
  return static_cast<int>(Photos::LIST.size() + own_photos.list().size());
}

int Game::total_stars() const {
  long long total = 0;
  if (!progress.is_object()) return 0;
  for (const auto& [key, entry] : progress.items()) {
    if (!entry.is_object()) continue;
    for (const auto& [size, result] : entry.items())
      total += JsonRead::whole_int(JsonRead::at(result, "stars"), 0);
  }
  return static_cast<int>(std::clamp<long long>(total, 0, INT_MAX));
}

Game::Json Game::book_solve(std::string_view key, int n, int moves, double time, int stars_earned,
                            bool is_daily) {
  using R = JsonRead;
  Json& entry = object_at(progress, std::string(key));
  const std::string size = std::to_string(n);
  const Json old = R::at(entry, size).is_object() ? entry[size] : Json();
  const bool had_old = old.is_object();
  const bool better = !had_old || moves < R::whole(R::at(old, "moves"), NO_MOVES);
  // Each field keeps its own best, so the best time may come from another
  // solve than the fewest moves.
  entry[size] = Json{
      {"stars", std::max<long long>(stars_earned, R::whole(R::at(old, "stars"), 0))},
      {"moves", std::min<long long>(moves, R::whole(R::at(old, "moves"), moves))},
      {"time", std::min(time, R::real(R::at(old, "time"), time))},
  };

  if (is_daily) {
    // The day keeps the solve with the fewest moves, whole, with its own
    // stars and time.
    if (!daily.is_object()) daily = Json::object();
    const std::string date = today();
    const Json& day = R::at(daily, date);
    if (!day.is_object() || moves < R::whole(R::at(day, "moves"), NO_MOVES))
      daily[date] = Json{{"stars", stars_earned}, {"moves", moves}, {"time", time}};
  }

  count("solved", 1);
  save();
  return {{"new_best", had_old && better}};
}

bool Game::has_unfinished() const {
  return !unfinished_key().empty();
}

std::string Game::unfinished_key() const {
  if (current.empty()) return {};
  std::string key = JsonRead::text(JsonRead::at(current, "key"), "");
  return is_picture(key) ? key : std::string();
}

bool Game::is_picture(std::string_view key) const {
  return Photos::has(key) || own_photos.has(key);
}

std::optional<std::string> Game::add_photo(const eng::Image& square, const std::string& title,
                                           std::error_code* why) {
  const std::time_t now = _env.clock ? _env.clock() : std::time(nullptr);
  // A key whose records outlived its photo (its copy went by other hands)
  // is not given to a new one.
  return own_photos.add(
      square, title, now,
      [this](std::string_view key) { return progress.is_object() && progress.contains(key); }, why);
}

bool Game::remove_photo(std::string_view key) {
  if (!own_photos.remove(key)) return false;
  if (progress.is_object()) progress.erase(std::string(key));
  if (JsonRead::text(JsonRead::at(current, "key"), "") == key) current = Json::object();
  save();
  return true;
}

int Game::unfinished_size() const {
  return JsonRead::whole_int(JsonRead::at(current, "n"), 0);
}

bool Game::would_drop_unfinished(std::string_view key, int n, bool is_daily) const {
  if (!has_unfinished()) return false;
  // The controller resumes a saved game of the same picture, size and kind;
  // a daily one only on its own date.
  const bool saved_daily = JsonRead::boolean(JsonRead::at(current, "daily"), false);
  const bool same = unfinished_key() == key && unfinished_size() == n && saved_daily == is_daily &&
                    (!is_daily || JsonRead::text(JsonRead::at(current, "date"), "") == today());
  return !same;
}

void Game::count(std::string_view stat, long long amount) {
  if (!stats.is_object()) stats = initial_stats();
  // A count already near the top of its range (a hand-edited file) stops there.
  const long long now = JsonRead::whole(JsonRead::at(stats, stat), 0);
  long long sum = 0;
  if (__builtin_add_overflow(now, amount, &sum)) sum = amount > 0 ? LLONG_MAX : LLONG_MIN;
  stats[std::string(stat)] = sum;
}

CalendarDate Game::date() const {
  return _env.today ? _env.today() : local_date();
}

std::string Game::today() const {
  const CalendarDate d = date();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
  return text;
}

std::string Game::daily_key() const {
  const std::int64_t d = date_number(date());
  const std::int64_t h = (d * DAILY_MULTIPLIER) % DAILY_MODULUS;
  const auto count = static_cast<std::int64_t>(Photos::LIST.size());
  return std::string(Photos::LIST[static_cast<std::size_t>(((h % count) + count) % count)].key);
}

std::int64_t Game::daily_seed() const {
  return date_number(date()) * 7919 + 15;
}

bool Game::daily_done() const {
  return daily.is_object() && daily.contains(today());
}

std::string Game::next_key(std::string_view key, int n) {
  if (own_photos.has(key)) {
    const std::vector<std::string> own = own_photos.keys();
    const auto at = std::find(own.begin(), own.end(), key);
    for (auto it = std::next(at); it != own.end(); ++it)
      if (stars(*it, n) == 0) return *it;
  }
  const int count = static_cast<int>(Photos::LIST.size());
  const int start = Photos::position(key) + 1;  // 0 for the empty or an unknown key
  for (int i = 0; i < count; ++i) {
    const std::string_view candidate = Photos::LIST[static_cast<std::size_t>((start + i) % count)].key;
    if (candidate != key && stars(candidate, n) == 0) return std::string(candidate);
  }
  // Everything else is solved at this size: any other picture will do.
  int pick = static_cast<int>(_env.random() % static_cast<std::uint32_t>(count));
  if (Photos::LIST[static_cast<std::size_t>(pick)].key == key) pick = (pick + 1) % count;
  return std::string(Photos::LIST[static_cast<std::size_t>(pick)].key);
}
