#include "text/text_layout.h"

#include "text/utf8.h"

#include <hb.h>

#include <algorithm>

namespace eng {

namespace {

const std::string ELLIPSIS = "\xE2\x80\xA6";  // …

struct Shaped {
  const FontFace* face;
  std::uint32_t index;
  float advance, dx, dy;  // design pixels
};

// Shapes one line: consecutive characters drawn by the same face form a
// run, and each run is shaped on its own so that kerning and ligatures
// apply inside a script while fallback faces still fill the gaps. Spaces
// advance gap design pixels further.
std::vector<Shaped> shape(const Font& font, std::string_view text, float gap) {
  std::vector<Shaped> out;
  const auto chars = decode_utf8(text);
  hb_buffer_t* buffer = hb_buffer_create();
  std::size_t start = 0;
  while (start < chars.size()) {
    const FontFace* face = font.face_for(chars[start].value);
    std::size_t end = start + 1;
    // Spaces join whichever run they sit in, so a fallback face is not
    // started for them.
    while (end < chars.size() && (chars[end].value == U' ' || font.face_for(chars[end].value) == face)) ++end;
    hb_buffer_clear_contents(buffer);
    for (std::size_t i = start; i < end; ++i)
      hb_buffer_add(buffer, static_cast<hb_codepoint_t>(chars[i].value), static_cast<unsigned>(i));
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->hb_font(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned g = 0; g < count; ++g) {
      const bool space = chars[info[g].cluster].value == U' ';
      out.push_back(
          {face, info[g].codepoint, static_cast<float>(pos[g].x_advance) / 64.0f + (space ? gap : 0.0f),
           static_cast<float>(pos[g].x_offset) / 64.0f, static_cast<float>(pos[g].y_offset) / 64.0f});
    }
    start = end;
  }
  hb_buffer_destroy(buffer);
  return out;
}

float width_of(const std::vector<Shaped>& shaped, float scale) {
  float sum = 0;
  for (const auto& glyph : shaped) sum += glyph.advance;
  return sum * scale;
}

std::string_view trim_end(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Greedy breaking at spaces, and after a hyphen within a word, where a
// compound ("Подсказка-картинка") may break: each line takes as many pieces
// as fit; a piece wider than the box alone gets a line of its own.
std::vector<std::string> wrap_paragraph(const Font& font, std::string_view paragraph, float scale,
                                        float max_width, float gap) {
  std::vector<std::string> lines;
  std::string line;
  bool after_space = false;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    if (paragraph[at] == ' ') {
      after_space = true;
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < paragraph.size() && paragraph[end] != ' ') {
      const bool hyphen = paragraph[end] == '-' && end > at;
      ++end;
      if (hyphen && end < paragraph.size() && paragraph[end] != ' ') break;
    }
    const std::string_view piece = paragraph.substr(at, end - at);
    at = end;
    std::string candidate =
        line.empty() ? std::string(piece) : line + (after_space ? " " : "") + std::string(piece);
    after_space = false;
    if (!line.empty() && width_of(shape(font, candidate, gap), scale) > max_width) {
      lines.push_back(std::move(line));
      candidate = std::string(piece);
    }
    line = std::move(candidate);
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

// The longest prefix, whole characters only, that fits with "…" after it.
// Nothing at all when not even the ellipsis fits.
std::string cut_with_ellipsis(const Font& font, std::string_view text, float scale, float max_width,
                              float gap) {
  const auto chars = decode_utf8(text);
  auto fits = [&](std::size_t count) {
    const std::size_t bytes = count < chars.size() ? chars[count].offset : text.size();
    return width_of(shape(font, std::string(trim_end(text.substr(0, bytes))) + ELLIPSIS, gap), scale) <=
           max_width;
  };
  if (!fits(0)) return {};
  std::size_t lo = 0, hi = chars.size();  // fits(lo) holds; find the largest
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  const std::size_t bytes = lo < chars.size() ? chars[lo].offset : text.size();
  return std::string(trim_end(text.substr(0, bytes))) + ELLIPSIS;
}

}  // namespace

float TextLayout::measure(const Font& font, std::string_view text, float size, float word_gap) {
  if (!font.primary()) return 0;
  return width_of(shape(font, text, word_gap * static_cast<float>(FontFace::DESIGN_SIZE)),
                  size / static_cast<float>(FontFace::DESIGN_SIZE));
}

TextLayout::TextLayout(const Font& font, std::string_view text, const TextOptions& options)
    : _size(options.size) {
  const FontFace* primary = font.primary();
  if (!primary) return;
  const float scale = options.size / static_cast<float>(FontFace::DESIGN_SIZE);
  _line_height = primary->line_gap() * scale;
  const bool bounded = options.max_width > 0;
  const float gap = options.word_gap * static_cast<float>(FontFace::DESIGN_SIZE);

  std::vector<std::string> texts;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(at, end - at);
    if (options.wrap && bounded) {
      for (auto& line : wrap_paragraph(font, paragraph, scale, options.max_width, gap))
        texts.push_back(std::move(line));
    } else {
      texts.emplace_back(paragraph);
    }
    at = end + 1;
  }

  for (auto& line_text : texts) {
    auto shaped = shape(font, line_text, gap);
    if (options.ellipsis && bounded && width_of(shaped, scale) > options.max_width) {
      line_text = cut_with_ellipsis(font, line_text, scale, options.max_width, gap);
      shaped = shape(font, line_text, gap);
    }
    TextLine line{std::move(line_text), width_of(shaped, scale), _glyphs.size(), shaped.size()};
    const float baseline = static_cast<float>(_lines.size()) * _line_height + primary->ascent() * scale;
    float pen = 0;
    for (const auto& glyph : shaped) {
      _glyphs.push_back({glyph.face, glyph.index, pen + glyph.dx * scale, baseline - glyph.dy * scale});
      pen += glyph.advance * scale;
    }
    _width = std::max(_width, line.width);
    _lines.push_back(std::move(line));
  }

  // Alignment moves each line within the box: the given width, or the
  // widest line when unbounded.
  const float box = bounded ? options.max_width : _width;
  for (const auto& line : _lines) {
    const float shift = options.align == HAlign::left     ? 0
                        : options.align == HAlign::center ? (box - line.width) / 2
                                                          : box - line.width;
    for (std::size_t g = line.first; g < line.first + line.count; ++g) _glyphs[g].x += shift;
  }
}

}  // namespace eng
