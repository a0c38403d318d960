#pragma once
// Photos: the fixed catalogue of the game's 46 pictures — their albums, their
// order, their titles in both languages — and the images derived from them:
// the full-size texture for the board, the thumbnail for menu and gallery,
// the blurred background and the accent colour.
//
// It has no instances. The lists are constants and the caches are
// class-level, shared by every caller for the whole run. Textures are made
// through an eng::TextureFactory that the renderer installs, so this unit
// stays free of any graphics API and its cache logic runs in tests with a
// factory that makes no GPU object. Until a factory is installed the texture
// operations give null references. A cached texture that can no longer be
// drawn (its GL context is gone) is made anew, as if it had not been cached.
//
// A key that is not in the list never reaches the file system: it gets the
// fallback image, so a damaged save file or a stray "--pic" cannot name a
// path.
//
// A picture whose file is still on its way (a web page fetches the full
// pictures after the game has started: files/pending_files.h) is asked for
// first and shows the fallback until it arrives; then its texture, cached
// or held, is filled in where it is, and its accent colour is not kept
// before that.
//
// The player's own photos (OwnPhotos, kept by Game) are pictures here too,
// under their own keys, in the album MY_ALBUM after the catalogue's four:
// their title, textures, blur and accent come as for any picture, from the
// copies the game keeps. They are not in all() nor in LIST, so the daily
// puzzle and the menu's attract loop keep to the catalogue.
//
// Not the player's record with the pictures (stars, best results): Game
// holds that, keyed by these keys.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "image/image.h"
#include "image/texture.h"

class Photos {
 public:
  // One row of the picture list.
  struct Entry {
    std::string_view key;    // names the image files and keys the progress records
    std::string_view album;  // one of ALBUMS
    std::string_view title_en;
    std::string_view title_ru;
  };

  static constexpr std::array<std::string_view, 4> ALBUMS{"nature", "travel", "animals", "bloom"};
  // The album of the player's own photos, shown after ALBUMS.
  static constexpr std::string_view MY_ALBUM = "mine";
  static const std::array<Entry, 46> LIST;

  // The most full-size textures kept at once.
  static constexpr std::size_t FULL_CACHE_SIZE = 4;

  // --- Catalogue ---
  static std::vector<std::string> all();
  // The keys of album in list order (MY_ALBUM: the own photos in the order
  // they came in); empty for an id that is no album.
  static std::vector<std::string> in_album(std::string_view album);
  static bool has(std::string_view key);
  // The position of key in LIST, or -1.
  static int position(std::string_view key);
  // The title in Game's language (an own photo's is its own); the first
  // picture's title for an unknown key.
  static std::string title(std::string_view key);
  // The title in the given language ("ru" Russian, anything else English).
  static std::string title(std::string_view key, std::string_view lang);

  // --- Images and their caches ---
  // The full-size texture with mipmaps; the four used last are kept.
  static eng::TextureRef texture(std::string_view key);
  // The thumbnail texture with mipmaps, kept for the whole run.
  static eng::TextureRef thumb(std::string_view key);
  // A freshly loaded thumbnail image (or the fallback), not cached.
  static eng::Image thumb_image(std::string_view key);
  // A 96×96 heavily blurred copy of the thumbnail, without mipmaps, kept.
  static eng::TextureRef blurred(std::string_view key);
  // An opaque colour that suits the picture, kept.
  static glm::vec4 accent(std::string_view key);

  // The accent colour of an image, as accent() derives it from a thumbnail.
  static glm::vec4 accent_of(const eng::Image& image);
  // The flat 8×8 blue-grey image that stands in for a missing or broken file.
  static eng::Image fallback_image();
  // A texture of an image that belongs to no picture (a photo being framed),
  // not cached; null without a factory.
  static eng::TextureRef texture_of(const eng::Image& image);
  // Drops everything cached of key (an own photo removed).
  static void forget(std::string_view key);

  // --- Set-up ---
  // The directory holding assets/photos/; empty (the default) means the
  // game's data directory, eng::data_dir().
  static void set_data_dir(std::filesystem::path dir);
  // How textures are made; the renderer installs its own.
  static void set_texture_factory(eng::TextureFactory factory);
  // Empties every cache (tests).
  static void clear_caches();
  // The keys of the full-texture cache from least to most recently used.
  static std::vector<std::string> full_cache_keys();

 private:
  // What a texture shows of the image loaded from its file: the image
  // itself, or the blur made from it.
  using Derive = eng::Image (*)(eng::Image);
  static eng::Image load_image(std::string_view key, bool full);
  // A texture of derive(load_image(key, full)) from the factory, filled in
  // again when its file, still on its way, arrives; null without a factory.
  static eng::TextureRef make_texture(std::string_view key, bool full, bool mipmaps, Derive derive);
};
