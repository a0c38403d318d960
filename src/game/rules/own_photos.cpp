/*
 * Keeps photos as groups of three files in one directory, with a list in memory that answers the
 * lookups without reading the disk. reload() fills the list, from the constructor and on demand.
 * add() and remove() change the disk first and the list only after that, so a write or removal
 * that fails leaves the list as it was. A key has to be found in the list before file() or
 * remove() turns it into a path, and all paths are put together by _path().
 */
#include "rules/own_photos.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "files/file_io.h"
#include "rules/json_read.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view RECORD = ".json";
constexpr std::string_view FULL = ".jpg";
constexpr std::string_view THUMB = ".thumb.jpg";
// Sixteen hex digits hold any value of the 64-bit number that add() counts with.
constexpr std::size_t ID_DIGITS_MAX = 16;

// Dots, slashes and upper-case letters are refused, so an id that passes cannot lead out of the
// directory when _path() joins it.
bool is_id(std::string_view id) {
  return !id.empty() && id.size() <= ID_DIGITS_MAX && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// The length of the UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  // The top bits of the first byte give the length: 0xD0 >> 5 is 6, so two bytes; a continuation
  // byte such as 0x90 fits no case and gives 0.
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is refused here, before the loop would read past it.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

OwnPhotos::OwnPhotos(fs::path dir) : _dir(std::move(dir)) {
  reload();
}

bool OwnPhotos::is_key(std::string_view key) {
  return key.starts_with(KEY_PREFIX) && is_id(key.substr(KEY_PREFIX.size()));
}

std::string OwnPhotos::title_of(const fs::path& file) {
  const std::string name = file.stem().string();
  std::string title;
  std::size_t characters = 0;
  // The limit counts characters, not bytes: forty Cyrillic letters take 80 bytes, and none is cut
  // in half. Each branch moves i on by its own amount.
  for (std::size_t i = 0; i < name.size() && characters < TITLE_LENGTH;) {
    const std::size_t n = utf8_length(name, i);
    // A byte that is no UTF-8 (a name from another system's encoding) is
    // left out; control characters too.
    if (n == 0 || (n == 1 && static_cast<unsigned char>(name[i]) < 0x20)) {
      ++i;
      continue;
    }
    title.append(name, i, n);
    i += n;
    ++characters;
  }
  // Spaces are trimmed after the cut, so a title may end up shorter than the limit. A name of
  // spaces alone finds no first character and becomes "Photo".
  const auto first = title.find_first_not_of(' '), last = title.find_last_not_of(' ');
  return first == std::string::npos ? "Photo" : title.substr(first, last - first + 1);
}

fs::path OwnPhotos::_path(std::string_view id, std::string_view suffix) const {
  return _dir / (std::string(id) + std::string(suffix));
}

// Starts from an empty list, so a second call doubles nothing. Pictures without a record, or a
// record without both pictures, are passed over and stay on the disk.
void OwnPhotos::reload() {
  _list.clear();
  if (_dir.empty()) return;
  // Names sort as their ids do: the same number of digits until 2106.
  for (const std::string& name : eng::list_files(_dir)) {
    if (!name.ends_with(RECORD)) continue;
    const std::string id = name.substr(0, name.size() - RECORD.size());
    if (!is_id(id)) continue;
    std::error_code error;
    if (!fs::is_regular_file(_path(id, FULL), error) || !fs::is_regular_file(_path(id, THUMB), error))
      continue;
    const auto text = eng::read_text(_path(id, RECORD));
    // With exceptions off, text that is not JSON, the empty text of a failed read included, gives
    // a discarded value instead of throwing.
    const nlohmann::json record = nlohmann::json::parse(text.value_or(""), nullptr, false);
    std::string title = JsonRead::text(JsonRead::at(record, "title"), "");
    if (title.empty()) title = "Photo";
    _list.push_back({std::string(KEY_PREFIX) + id, std::move(title)});
  }
}

std::vector<std::string> OwnPhotos::keys() const {
  std::vector<std::string> out;
  for (const Entry& e : _list) out.push_back(e.key);
  return out;
}

bool OwnPhotos::has(std::string_view key) const {
  return std::any_of(_list.begin(), _list.end(), [key](const Entry& e) { return e.key == key; });
}

std::string OwnPhotos::title(std::string_view key) const {
  for (const Entry& e : _list)
    if (e.key == key) return e.title;
  return {};
}

// The prefix can be cut off unchecked: has() found the key, and listed keys are built with it.
fs::path OwnPhotos::file(std::string_view key, bool full) const {
  if (!has(key)) return {};
  return _path(key.substr(KEY_PREFIX.size()), full ? FULL : THUMB);
}

std::optional<std::string> OwnPhotos::add(const eng::Image& square, const std::string& title, std::time_t now,
                                          const std::function<bool(std::string_view)>& taken,
                                          std::error_code* why) {
  if (_dir.empty()) {
    if (why) *why = std::make_error_code(std::errc::operation_not_permitted);
    return std::nullopt;
  }
  // Ids are the time in hex; two photos within one second take the next ones.
  auto number = static_cast<std::uint64_t>(std::max<std::time_t>(now, 0));
  std::string id, key;
  // All three names are tested, so a picture left without its record is not overwritten; its
  // number is skipped.
  for (;; ++number) {
    char text[24];
    // Padding to eight digits keeps the names in the order of their numbers: 255 becomes 000000ff.
    // The longest id, 16 digits and the terminator, fits the buffer.
    std::snprintf(text, sizeof text, "%08llx", static_cast<unsigned long long>(number));
    id = text;
    key = std::string(KEY_PREFIX) + id;
    std::error_code error;
    const bool exists = fs::exists(_path(id, RECORD), error) || fs::exists(_path(id, FULL), error) ||
                        fs::exists(_path(id, THUMB), error);
    if (!exists && !(taken && taken(key))) break;
  }
  // Both sides get the same length, so a picture that is not square is stretched, not cropped; the
  // crop must be made before add().
  const auto jpeg = [&square](int side) {
    const std::vector<std::uint8_t> bytes =
        square.resized(side, side, eng::Image::Filter::cubic).encode_jpeg(JPEG_QUALITY);
    return std::string(bytes.begin(), bytes.end());
  };
  // Bytes in the title that are not UTF-8 are replaced; by default dump() would throw on them.
  const std::string record =
      nlohmann::json{{"title", title}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The record last: until it is there the photo is not.
  const std::pair<fs::path, std::string> files[] = {
      {_path(id, THUMB), jpeg(THUMB_SIDE)}, {_path(id, FULL), jpeg(FULL_SIDE)}, {_path(id, RECORD), record}};
  for (const auto& [path, data] : files) {
    if (eng::replace_file(path, data, why)) continue;
    std::error_code error;
    // All three names are removed, written or not, since removing a missing file is no error. The
    // local error keeps why as the failed write set it.
    for (const auto& [written, unused] : files) fs::remove(written, error);
    return std::nullopt;
  }
  _list.push_back({key, title});
  return key;
}

bool OwnPhotos::remove(std::string_view key) {
  if (!has(key)) return false;
  const std::string id(key.substr(KEY_PREFIX.size()));
  std::error_code error;
  // The record first: without it the pictures are no photo, whatever
  // happens to them.
  if (!fs::remove(_path(id, RECORD), error) && error) return false;
  fs::remove(_path(id, FULL), error);
  fs::remove(_path(id, THUMB), error);
  std::erase_if(_list, [key](const Entry& e) { return e.key == key; });
  return true;
}
