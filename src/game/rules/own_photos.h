#pragma once
// OwnPhotos: the pictures the player brought in, kept in a directory of the
// game's own beside the save file, so that the original file may move or
// vanish. Each photo is three files named by its id: the square picture at
// the catalogue's full size (<id>.jpg), its thumbnail (<id>.thumb.jpg) and
// a small record of its title (<id>.json), written last when a photo is
// added and removed first when it goes, so that a photo is there exactly
// when its record and both pictures are.
//
// A photo's picture key is KEY_PREFIX followed by its id, lower-case hex
// digits: the colon never appears in a catalogue key, so no photo can take
// a catalogue picture's records, and only such keys become file names. Ids
// follow the time of adding, so the list is in the order photos came in.
//
// Not for decoding or checking what the player brings (PhotoImport), the
// textures (Photos) or the records kept under the keys (Game).

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "image/image.h"

class OwnPhotos {
 public:
  static constexpr std::string_view KEY_PREFIX = "my:";
  // The sides of the two copies, as the catalogue's pictures have them.
  static constexpr int FULL_SIDE = 1024;
  static constexpr int THUMB_SIDE = 256;
  static constexpr int JPEG_QUALITY = 90;
  // A title is cut to this many characters.
  static constexpr std::size_t TITLE_LENGTH = 40;

  struct Entry {
    std::string key;
    std::string title;
  };

  // Photos in dir (read at once); an empty dir holds none and takes none.
  explicit OwnPhotos(std::filesystem::path dir = {});

  // Whether key has the form of a photo's key (whether or not it is here).
  static bool is_key(std::string_view key);
  // The title a file's name gives: its name without the extension, as
  // valid UTF-8, cut to TITLE_LENGTH characters; "Photo" when nothing is left.
  static std::string title_of(const std::filesystem::path& file);

  const std::filesystem::path& dir() const { return _dir; }
  // The photos, in the order they came in.
  const std::vector<Entry>& list() const { return _list; }
  std::vector<std::string> keys() const;
  bool has(std::string_view key) const;
  // The title of a photo here; empty for one that is not.
  std::string title(std::string_view key) const;
  // The full-size picture or the thumbnail of a photo here; empty for one that is not.
  std::filesystem::path file(std::string_view key, bool full) const;

  // Keeps square (any size; it is scaled to both sides) under title, the
  // id taken from now and moved on past one that exists or that taken
  // says is in use (a key whose records remain). Nothing is kept when a
  // file cannot be written (a full disk): what was written is removed, why
  // says what went wrong, and nothing is returned.
  std::optional<std::string> add(const eng::Image& square, const std::string& title, std::time_t now,
                                 const std::function<bool(std::string_view key)>& taken = {},
                                 std::error_code* why = nullptr);
  // Removes a photo's files; false when it is not here or its record could
  // not be removed (it then stays whole).
  bool remove(std::string_view key);
  // Reads the directory again.
  void reload();

 private:
  std::filesystem::path _path(std::string_view id, std::string_view suffix) const;

  std::filesystem::path _dir;
  std::vector<Entry> _list;
};
