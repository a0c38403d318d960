/*
 * Serves pictures by key as images, textures and accent colours, and caches the textures and
 * colours for the whole run. image_file() turns a key into a path, load_image() decodes that file
 * or gives a plain fallback, and make_texture() passes the result through a derive function to the
 * texture factory. A texture whose file is still on its way is updated when it arrives. All state
 * sits in one Store without a lock, so calls must not overlap. Until a factory is set, no texture
 * can be made and the texture functions return null.
 */
#include "rules/photos.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>

#include "files/file_io.h"
#include "files/paths.h"
#include "files/pending_files.h"
#include "rules/game.h"

namespace fs = std::filesystem;

// Each row holds the key, the album and the English and Russian titles. The key is also the file's
// name, so "forest" reads forest.jpg. The order matters: position() returns a row's place, albums
// list their pictures in this order, and title() falls back to the first row. The count in the
// type must change with the rows, as too few would leave empty entries at the end.
const std::array<Photos::Entry, 46> Photos::LIST{{
    {"forest", "nature", "Forest Path", "Лесная тропа"},
    {"clouds", "nature", "Sea of Clouds", "Море облаков"},
    {"milkyway", "nature", "Milky Way", "Млечный Путь"},
    {"aurora", "nature", "Northern Lights", "Северное сияние"},
    {"lake", "nature", "Misty Lake", "Туманное озеро"},
    {"pines", "nature", "Pine Valley", "Сосновая долина"},
    {"ridge", "nature", "Mountain Ridge", "Горный хребет"},
    {"fjord", "nature", "Fjord at Sunset", "Фьорд на закате"},
    {"river", "nature", "Winding River", "Извилистая река"},
    {"autumn", "nature", "Autumn Leaves", "Осенние листья"},
    {"spruce", "nature", "Spruce Cones", "Еловые шишки"},
    {"dunes", "nature", "Sunset Waves", "Закатные волны"},
    {"paris", "travel", "Eiffel Tower", "Эйфелева башня"},
    {"goldengate", "travel", "Golden Gate", "Золотые Ворота"},
    {"lagoon", "travel", "Turquoise Lagoon", "Бирюзовая лагуна"},
    {"cinque", "travel", "Cinque Terre", "Чинкве-Терре"},
    {"nyc", "travel", "New York", "Нью-Йорк"},
    {"beach", "travel", "Sunny Beach", "Солнечный пляж"},
    {"mumbai", "travel", "Gateway of India", "Ворота Индии"},
    {"milan", "travel", "Galleria, Milan", "Галерея, Милан"},
    {"palms", "travel", "Tropical Palms", "Тропические пальмы"},
    {"tubingen", "travel", "Riverside Town", "Городок у реки"},
    {"timber", "travel", "Timber Houses", "Фахверковые дома"},
    {"villas", "travel", "Old Villas", "Старые виллы"},
    {"belltower", "travel", "Bell Tower", "Колокольня"},
    {"skyline", "travel", "City Heights", "Город с высоты"},
    {"london", "travel", "London Evening", "Вечерний Лондон"},
    {"dogs", "animals", "Best Friends", "Лучшие друзья"},
    {"lorikeet", "animals", "Rainbow Lorikeet", "Радужный лорикет"},
    {"impala", "animals", "Impalas", "Импалы"},
    {"bee", "animals", "Bee & Sunflower", "Пчела и подсолнух"},
    {"butterfly", "animals", "Little Butterfly", "Бабочка"},
    {"jellyfish", "animals", "Jellyfish", "Медузы"},
    {"lizard", "animals", "Green Lizard", "Зелёная ящерица"},
    {"parrot", "animals", "King Parrot", "Королевский попугай"},
    {"walrus", "animals", "Walruses", "Моржи"},
    {"beefly", "animals", "Bee Fly", "Муха-жужжало"},
    {"beetle", "animals", "Shiny Beetle", "Блестящий жук"},
    {"rose", "bloom", "Pink Rose", "Розовая роза"},
    {"lotus", "bloom", "Water Lily", "Кувшинка"},
    {"coffee", "bloom", "Coffee Time", "Время кофе"},
    {"asters", "bloom", "Alpine Asters", "Альпийские астры"},
    {"orchid", "bloom", "Orchid", "Орхидея"},
    {"candle", "bloom", "Candle & Book", "Свеча и книга"},
    {"orchids", "bloom", "Wild Orchids", "Дикие орхидеи"},
    {"colors", "bloom", "Liquid Colours", "Жидкие краски"},
}};

namespace {

// The fallback's flat blue-grey, on the 0…1 scale.
constexpr std::array<float, 3> FALLBACK_COLOUR{0.3f, 0.3f, 0.35f};
constexpr int FALLBACK_SIDE = 8;
constexpr int BLUR_SMALL = 12;
constexpr int BLUR_SIDE = 96;
// The accent is picked from 4 × 4 = 16 colours.
constexpr int ACCENT_SAMPLE = 4;

// Everything Photos keeps between calls, for the whole run.
struct Store {
  fs::path data_dir;  // empty: the game's data directory
  eng::TextureFactory factory;
  // std::less<> lets a string_view be looked up without making a string of it.
  std::map<std::string, eng::TextureRef, std::less<>> full;
  // The keys of full, each once. Whatever changes one of the two must change the other, or
  // eviction would count textures that are not there.
  std::list<std::string> recency;  // least recently used first
  std::map<std::string, eng::TextureRef, std::less<>> thumbs;
  std::map<std::string, eng::TextureRef, std::less<>> blurred;
  std::map<std::string, glm::vec4, std::less<>> accents;
};

// Made at the first call, so it is ready even for code that runs while other statics are being set
// up.
Store& store() {
  static Store s;
  return s;
}

fs::path photo_dir() {
  const Store& s = store();
  return (s.data_dir.empty() ? eng::data_dir() : s.data_dir) / "assets" / "photos";
}

// The cached texture under key if it can still be drawn, else null: one made
// in a GL context that is gone is made anew in the current one.
eng::TextureRef cached(const std::map<std::string, eng::TextureRef, std::less<>>& cache,
                       std::string_view key) {
  // An unusable texture stays in the map as a miss until the caller stores its successor with
  // insert_or_assign(); emplace() would keep the old one.
  const auto it = cache.find(key);
  return it != cache.end() && it->second && it->second->usable() ? it->second : nullptr;
}

// The file of a picture: the full-size one or its thumbnail; empty for a
// key that names no picture, so that no other text reaches a path.
fs::path image_file(std::string_view key, bool full) {
  if (Photos::has(key)) return (full ? photo_dir() : photo_dir() / "thumbs") / (std::string(key) + ".jpg");
  // Catalogue pictures need no Game. The player's photos belong to it, so their path is empty
  // while there is none.
  if (OwnPhotos::is_key(key) && Game::exists()) return Game::get().own_photos.file(key, full);
  return {};
}

// For textures that show the picture unchanged, since make_texture() needs a derive function.
eng::Image as_loaded(eng::Image image) {
  return image;
}

// Shrinking to 12×12 throws the detail away; the cubic enlargement then
// smooths what is left into soft blobs of colour.
eng::Image blur_of(eng::Image image) {
  return image.resized(BLUR_SMALL, BLUR_SMALL, eng::Image::Filter::bilinear)
      .resized(BLUR_SIDE, BLUR_SIDE, eng::Image::Filter::cubic);
}

// Looks at the first three bytes, so a file of another kind gets the fallback whatever its name
// says.
bool is_jpeg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

struct Hsv {
  float h = 0;  // degrees, 0 … 360
  float s = 0;
  float v = 0;
};

// Takes channels from 0 to 1. The hue is counted from the strongest channel: (1, 0.5, 0) gives 60
// · 0.5 = 30 degrees. Adding 6 before fmod keeps reds that lean to blue positive: (1, 0, 0.5)
// gives 5.5 · 60 = 330, not −30.
Hsv to_hsv(float r, float g, float b) {
  const float hi = std::max({r, g, b});
  const float lo = std::min({r, g, b});
  const float d = hi - lo;
  Hsv out{0.0f, hi > 0.0f ? d / hi : 0.0f, hi};
  // A grey has no hue, and the divisions below would be by zero; it keeps hue 0.
  if (d <= 0.0f) return out;
  if (hi == r)
    out.h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
  else if (hi == g)
    out.h = 60.0f * ((b - r) / d + 2.0f);
  else
    out.h = 60.0f * ((r - g) / d + 4.0f);
  return out;
}

// The inverse of to_hsv(), with alpha 1. Hue 30 at full saturation and value lies in sector 0.5,
// so x is 1 − |0.5 − 1| = 0.5 and the colour is (1, 0.5, 0) again.
glm::vec4 from_hsv(const Hsv& c) {
  const float chroma = c.v * c.s;
  // fmod brings a hue of 360 back to sector 0.
  const float sector = std::fmod(c.h / 60.0f, 6.0f);
  const float x = chroma * (1.0f - std::abs(std::fmod(sector, 2.0f) - 1.0f));
  // Added to all three channels, this lifts the strongest one to v.
  const float m = c.v - chroma;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector)) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    default:
      r = chroma, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

// The catalogue only; the player's photos come from in_album() with MY_ALBUM.
std::vector<std::string> Photos::all() {
  std::vector<std::string> keys;
  for (const Entry& e : LIST) keys.emplace_back(e.key);
  return keys;
}

// An album that no row names gives an empty list, as does the player's own while there is no Game.
std::vector<std::string> Photos::in_album(std::string_view album) {
  if (album == MY_ALBUM) return Game::exists() ? Game::get().own_photos.keys() : std::vector<std::string>{};
  std::vector<std::string> keys;
  for (const Entry& e : LIST)
    if (e.album == album) keys.emplace_back(e.key);
  return keys;
}

int Photos::position(std::string_view key) {
  // Built once, at the first call. LIST is constant, so the places stay right for the whole run.
  static const std::unordered_map<std::string_view, int> positions = [] {
    std::unordered_map<std::string_view, int> map;
    for (std::size_t i = 0; i < LIST.size(); ++i) map.emplace(LIST[i].key, static_cast<int>(i));
    return map;
  }();
  const auto it = positions.find(key);
  return it == positions.end() ? -1 : it->second;
}

bool Photos::has(std::string_view key) {
  return position(key) >= 0;
}

// The language comes from the Game, so this form is for calls made while there is one.
std::string Photos::title(std::string_view key) {
  return title(key, Game::get().lang);
}

std::string Photos::title(std::string_view key, std::string_view lang) {
  // A photo the player brought in has one title, whatever the language.
  if (OwnPhotos::is_key(key) && Game::exists() && Game::get().own_photos.has(key))
    return Game::get().own_photos.title(key);
  // An unknown key has position −1, which is raised to 0: it gets the first row's title instead of
  // an index outside the list. A key of a photo no longer kept ends here too.
  const Entry& e = LIST[static_cast<std::size_t>(std::max(0, position(key)))];
  return std::string(lang == "ru" ? e.title_ru : e.title_en);
}

eng::Image Photos::fallback_image() {
  eng::Image image(FALLBACK_SIDE, FALLBACK_SIDE, 3);
  image.fill(FALLBACK_COLOUR);
  return image;
}

// Has no failure to report: a key without a file, a failed read, bytes that are no JPEG and a
// broken picture all end in the fallback, so callers always have an image to work with.
eng::Image Photos::load_image(std::string_view key, bool full) {
  const fs::path file = image_file(key, full);
  if (file.empty()) return fallback_image();
  const auto bytes = eng::read_bytes(file);
  if (!bytes || !is_jpeg(*bytes)) return fallback_image();
  std::optional<eng::Image> image = eng::Image::decode(*bytes, 3);
  return image ? std::move(*image) : fallback_image();
}

eng::Image Photos::thumb_image(std::string_view key) {
  return load_image(key, false);
}

eng::TextureRef Photos::make_texture(std::string_view key, bool full, bool mipmaps, Derive derive) {
  const Store& s = store();
  // Tested first, so that no picture is read and decoded for nothing.
  if (!s.factory) return nullptr;
  // For a file that cannot be read yet this is the fallback's picture, put through derive like any
  // other.
  eng::TextureRef tex = s.factory(derive(load_image(key, full)), mipmaps);
  const fs::path file = image_file(key, full);
  if (!tex || file.empty() || !eng::on_its_way(file)) return tex;
  // Wanted now: before the files nobody is waiting for.
  eng::hurry_file(file);
  // The weak pointer keeps a waiting file from holding an evicted texture alive; if it is gone by
  // then, nothing is loaded. The key is copied because the caller's view may not last that long.
  // The texture is updated in place, so whoever holds it gets the picture without asking again.
  eng::when_arrived(file, [held = std::weak_ptr<eng::Texture>(tex), k = std::string(key), full, derive] {
    if (const eng::TextureRef t = held.lock()) t->update(derive(load_image(k, full)));
  });
  return tex;
}

eng::TextureRef Photos::texture(std::string_view key) {
  Store& s = store();
  eng::TextureRef tex = cached(s.full, key);
  if (!tex) {
    tex = make_texture(key, true, true, as_loaded);
    // A null texture is not stored, so a later call tries again, for example once a factory is
    // set.
    if (!tex) return nullptr;
    s.full.insert_or_assign(std::string(key), tex);
  }
  // Removing the key before adding it at the back keeps it in the list once and makes it the most
  // recent, on a hit as well as after loading.
  s.recency.remove(std::string(key));
  s.recency.emplace_back(key);
  // Eviction starts at the front, so the key just used would be the last to go.
  while (s.recency.size() > FULL_CACHE_SIZE) {
    // A board still showing the evicted picture keeps its own reference.
    s.full.erase(s.recency.front());
    s.recency.pop_front();
  }
  return tex;
}

// Unlike the full-size textures these have no limit; they stay until forget() or clear_caches()
// drops them or an unusable one is replaced.
eng::TextureRef Photos::thumb(std::string_view key) {
  Store& s = store();
  if (auto tex = cached(s.thumbs, key)) return tex;
  eng::TextureRef made = make_texture(key, false, true, as_loaded);
  if (made) s.thumbs.insert_or_assign(std::string(key), made);
  return made;
}

// Made from the thumbnail, since a blur by way of 12 × 12 pixels gains nothing from the full-size
// picture. It is made without mipmaps.
eng::TextureRef Photos::blurred(std::string_view key) {
  Store& s = store();
  if (auto tex = cached(s.blurred, key)) return tex;
  eng::TextureRef made = make_texture(key, false, false, blur_of);
  if (made) s.blurred.insert_or_assign(std::string(key), made);
  return made;
}

glm::vec4 Photos::accent(std::string_view key) {
  Store& s = store();
  // A colour does not depend on a GL context, so it needs no usable() test as the textures do.
  if (const auto it = s.accents.find(key); it != s.accents.end()) return it->second;
  const glm::vec4 colour = accent_of(thumb_image(key));
  // The fallback's colour is not the picture's: it is worked out again once
  // the thumbnail is there.
  if (!eng::on_its_way(image_file(key, false))) s.accents.emplace(std::string(key), colour);
  return colour;
}

glm::vec4 Photos::accent_of(const eng::Image& image) {
  const eng::Image small = image.resized(ACCENT_SAMPLE, ACCENT_SAMPLE, eng::Image::Filter::bilinear);
  Hsv best;
  // Below any real score, so the first pixel is taken even when it is black and scores 0.
  float best_score = -1.0f;
  for (int y = 0; y < ACCENT_SAMPLE; ++y) {
    for (int x = 0; x < ACCENT_SAMPLE; ++x) {
      const auto p = small.pixel(x, y);
      // A grey image (one or two channels) gives its grey for all three.
      const auto channel = [&p](std::size_t c) { return (p.size() >= 3 ? p[c] : p[0]) / 255.0f; };
      const Hsv c = to_hsv(channel(0), channel(1), channel(2));
      // Vivid, bright pixels win; strictly higher, so the first of equals stays.
      const float score = c.s * (0.4f + c.v);
      // A pale bright colour with s 0.5 and v 1 scores 0.7 and beats a dark vivid one with s 0.8
      // and v 0.4, which scores 0.64.
      if (score > best_score) {
        best_score = score;
        best = c;
      }
    }
  }
  // The hue stays while saturation and value are raised and held in a range: s 0.9 and v 0.5
  // become 0.75 and 0.75. A grey has hue 0 and is lifted to s 0.25, so it comes out as a soft red.
  return from_hsv({best.h, std::clamp(best.s * 1.1f, 0.25f, 0.75f), std::clamp(best.v * 1.3f, 0.75f, 1.0f)});
}

// There is no key to cache it under, so each call asks the factory for a texture again.
eng::TextureRef Photos::texture_of(const eng::Image& image) {
  const Store& s = store();
  return s.factory ? s.factory(image, true) : nullptr;
}

// Drops a key from every cache, so the next request reads its file again. A texture still held
// elsewhere lives on there.
void Photos::forget(std::string_view key) {
  Store& s = store();
  // The maps are searched with the view and erased by iterator, as erasing by key would need a
  // std::string.
  for (auto* cache : {&s.full, &s.thumbs, &s.blurred})
    if (const auto it = cache->find(key); it != cache->end()) cache->erase(it);
  if (const auto it = s.accents.find(key); it != s.accents.end()) s.accents.erase(it);
  // Without this a key that has no texture would still take up one of the full-size places.
  s.recency.remove(std::string(key));
}

// What is cached from the former directory stays until clear_caches().
void Photos::set_data_dir(fs::path dir) {
  store().data_dir = std::move(dir);
}

// Only textures made from now on use the new factory; cached ones are kept.
void Photos::set_texture_factory(eng::TextureFactory factory) {
  store().factory = std::move(factory);
}

// The data directory and the factory stay set, so pictures can be loaded again at once.
void Photos::clear_caches() {
  Store& s = store();
  s.full.clear();
  s.recency.clear();
  s.thumbs.clear();
  s.blurred.clear();
  s.accents.clear();
}

// A copy of the keys, least recently used first: the front one is the next to be evicted.
std::vector<std::string> Photos::full_cache_keys() {
  const Store& s = store();
  return {s.recency.begin(), s.recency.end()};
}
