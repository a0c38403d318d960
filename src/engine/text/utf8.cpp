/*
 * Decodes in one forward pass: the lead byte sets the sequence length, the value bits it carries
 * and the smallest value allowed, then each continuation byte adds six bits. A sequence failing
 * any check yields U+FFFD, so decoding never stops early and offsets strictly increase.
 */
#include "text/utf8.h"

namespace eng {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}
}  // namespace

std::vector<CodePoint> decode_utf8(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t value = lead;
    char32_t smallest = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      // smallest is the lowest value that needs this length: E0 80 80 decodes to 0, below 0x800,
      // and is refused as overlong.
      length = 4, value = lead & 0x07, smallest = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0x80) {
      length = 0;  // a stray continuation or a byte that never leads
    }
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text is never
    // read past it.
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      ok = is_continuation(byte);
      value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms and surrogates are refused, as a decoder must.
    ok = ok && value >= smallest && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    out.push_back({ok ? value : REPLACEMENT, static_cast<std::uint32_t>(i)});
    // A failure skips one byte only, so a character after a broken lead survives: E2 41 gives
    // U+FFFD, then "A".
    i += ok ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

}  // namespace eng
