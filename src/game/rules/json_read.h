#pragma once
// JsonRead: the one way the game's units read values back from JSON (the
// save file, snapshot records, records passed between units). Every read
// names its default, and a value of the wrong kind gives that default rather
// than an exception, since the save file comes from outside and may be
// damaged or hand-edited.
//
// Conversions: a whole number accepts integers and reals (truncated toward
// zero); a real accepts any number; a boolean accepts true/false and numbers
// (true when not zero); text accepts only strings.
//
// Reading a whole text that comes from outside: parse_bounded, which keeps
// values that nest too deep from ever being built.
//
// Not for writing: units build their JSON with nlohmann::json directly.

#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct JsonRead {
  using Json = nlohmann::json;

  // The member key of v, or null when v is no object or lacks it.
  static const Json& at(const Json& v, std::string_view key) {
    static const Json missing;
    if (!v.is_object()) return missing;
    const auto it = v.find(key);
    return it == v.end() ? missing : *it;
  }

  // Any number truncates toward zero; one beyond the range of long long
  // (a hand-edited 1e300) stops at its nearest end, so a range check after
  // the read still sees how far out it was.
  static long long whole(const Json& v, long long fallback) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<long long>();
    if (!v.is_number_float()) return fallback;
    const double d = v.get<double>();
    if (std::isnan(d)) return fallback;
    // 2^63 is exact as a double; anything at or past it does not fit.
    if (d >= 9223372036854775808.0) return LLONG_MAX;
    if (d <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<long long>(d);
  }

  // A whole number that fits an int, clamped into its range.
  static int whole_int(const Json& v, int fallback) {
    const long long w = whole(v, fallback);
    return static_cast<int>(w < INT_MIN ? INT_MIN : (w > INT_MAX ? INT_MAX : w));
  }

  static double real(const Json& v, double fallback) { return v.is_number() ? v.get<double>() : fallback; }

  static bool boolean(const Json& v, bool fallback) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    return fallback;
  }

  static std::string text(const Json& v, std::string_view fallback) {
    return v.is_string() ? v.get<std::string>() : std::string(fallback);
  }

  // Where a value sits in a document: object keys and array indices (as
  // text) from the top down.
  using Path = std::vector<std::string>;
  struct Bounded {
    Json value;              // discarded when the text is no JSON document
    std::vector<Path> deep;  // where an object or array was left out
  };
  // Parses text whole, leaving out every object or array that would open at
  // a depth of max_depth or more (the top-level value is at depth 0) with
  // all it holds. Copying, writing or freeing a document recurses once per
  // level, so a hostile file nested a hundred thousand levels deep would
  // otherwise overflow the stack. Linear in the size of text.
  static Bounded parse_bounded(std::string_view text, int max_depth);
};
