#pragma once
// UTF-8 decoding for the text layer: turns interface strings into code points
// with the byte offset each one starts at, so that layout can cut a string
// between characters. Broken sequences become U+FFFD instead of being
// trusted; nothing here encodes or normalises.

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

struct CodePoint {
  char32_t value = 0;
  std::uint32_t offset = 0;  // where the character starts in the string
};

std::vector<CodePoint> decode_utf8(std::string_view text);

}  // namespace eng
