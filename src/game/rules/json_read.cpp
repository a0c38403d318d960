#include "rules/json_read.h"

#include <optional>

namespace {

using Json = nlohmann::json;

// Builds the document as the parser reads it, as the library's own builder
// does, but skips what opens too deep instead of building it: the library's
// filtering callback would build it and then search each object for what to
// throw away, which makes big files cost the square of their size.
class BoundedBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit BoundedBuilder(int max_depth) : _max_depth(max_depth) {}

  JsonRead::Bounded take() { return {std::move(_root), std::move(_deep)}; }

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override { return put(v); }
  bool string(string_t& v) override { return put(std::move(v)); }
  bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (_skipping == 0) _key = std::move(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    _root = Json(Json::value_t::discarded);
    _deep.clear();
    return false;
  }

 private:
  // Where the next value goes in the innermost open container.
  std::string next_step() const {
    const Json& top = *_open.back();
    return top.is_object() ? _key : std::to_string(top.size());
  }
  // Adds a value where the parser stands; the place it took.
  Json* place(Json&& v) {
    if (_open.empty()) {
      _root = std::move(v);
      return &_root;
    }
    Json& top = *_open.back();
    if (top.is_object()) return &(top[_key] = std::move(v));
    top.push_back(std::move(v));
    return &top.back();
  }
  bool put(Json&& v) {
    if (_skipping == 0) place(std::move(v));
    return true;
  }
  bool open(Json&& container) {
    if (_skipping > 0 || static_cast<int>(_open.size()) >= _max_depth) {
      if (_skipping++ == 0) {
        JsonRead::Path where = _path;
        if (!_open.empty()) where.push_back(next_step());
        _deep.push_back(std::move(where));
      }
      return true;
    }
    if (!_open.empty()) _path.push_back(next_step());
    _open.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    if (_skipping > 0) {
      --_skipping;
      return true;
    }
    // Every open container but the top one has its step in the path.
    _open.pop_back();
    if (!_path.empty()) _path.pop_back();
    return true;
  }

  int _max_depth;
  Json _root;
  std::vector<Json*> _open;  // the containers being filled, outermost first
  JsonRead::Path _path;      // the steps from the top to the innermost one
  std::string _key;          // the key of the value that comes next in an object
  int _skipping = 0;         // levels open inside a container left out
  std::vector<JsonRead::Path> _deep;
};

}  // namespace

JsonRead::Bounded JsonRead::parse_bounded(std::string_view text, int max_depth) {
  BoundedBuilder builder(max_depth);
  if (!Json::sax_parse(text, &builder)) return {Json(Json::value_t::discarded), {}};
  return builder.take();
}
