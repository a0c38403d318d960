/*
 * Searches the entries for equal font, text and options; a miss lays the text out into the slot at
 * _next.
 */
#include "ui/text_cache.h"

namespace eng {

namespace {
bool same(const TextOptions& a, const TextOptions& b) {
  return a.size == b.size && a.max_width == b.max_width && a.wrap == b.wrap && a.ellipsis == b.ellipsis &&
         a.align == b.align && a.word_gap == b.word_gap;
}
}  // namespace

const TextLayout& TextCache::get(const FontRef& font, const std::string& text,
                                 const TextOptions& options) const {
  for (const Entry& e : _entries)
    if (e.used && e.font == font.get() && same(e.options, options) && e.text == text) return e.layout;
  Entry& e = _entries[_next];
  // Hits leave _next alone, so the older fill is replaced, and references returned for it then see
  // the new layout.
  _next = (_next + 1) % _entries.size();
  e = {font.get(), text, options, true, font ? TextLayout(*font, text, options) : TextLayout()};
  return e.layout;
}

}  // namespace eng
