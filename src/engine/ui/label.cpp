/*
 * Holds a text with its style and turns them into a cached layout on demand. Setters store a value
 * and ask for either a layout pass or just a redraw; set_text() decides between the two by
 * measuring before and after. content_min_size() and draw() both reach the text through
 * layout_at(), so measuring and drawing use the same options.
 */
#include "ui/label.h"

#include "ui/painter.h"

namespace eng {

Label::Label(std::string text) : _text(std::move(text)) {
  set_pointer_filter(PointerFilter::ignore);
}

void Label::set_text(std::string text) {
  if (text == _text) return;
  // A readout whose new text needs the same room (a clock ticking) changes
  // only the picture; anything else moves its neighbours too.
  const glm::vec2 before = combined_min_size();
  _text = std::move(text);
  if (combined_min_size() == before)
    queue_redraw();
  else
    queue_layout();
}

void Label::set_font_size(float size) {
  change(_font_size, size, Change::layout);
}

void Label::set_font(FontRef font) {
  change(_font, std::move(font), Change::layout);
}

void Label::set_colour(glm::vec4 c) {
  change(_colour, c, Change::redraw);
}

void Label::set_crease(std::optional<glm::vec4> crease) {
  change(_crease, crease, Change::redraw);
}

// Size and colour are set as a pair, so a size of 0 hides the theme's outline rather than falling
// back to it.
void Label::set_outline(float size, glm::vec4 colour) {
  change(_outline, std::optional<std::pair<float, glm::vec4>>{{size, colour}}, Change::redraw);
}

// A redraw is enough because draw() asks for the layout again with the new alignment.
void Label::set_align(HAlign a) {
  change(_align, a, Change::redraw);
}

void Label::set_word_gap(float ems) {
  change(_word_gap, ems, Change::layout);
}

void Label::set_centred_vertically(bool on) {
  change(_v_centre, on, Change::redraw);
}

void Label::set_overflow(Overflow o) {
  change(_overflow, o, Change::layout);
}

void Label::set_material(std::shared_ptr<MaterialParams> material) {
  change(_material, std::move(material), Change::redraw);
}

const TextLayout& Label::layout_at(float width) const {
  return _cache.get(font(), _text,
                    {.size = font_size(),
                     .max_width = width,
                     .wrap = _overflow == Overflow::wrap,
                     .ellipsis = _overflow == Overflow::ellipsis,
                     .align = _align,
                     .word_gap = _word_gap});
}

const TextLayout& Label::layout() const {
  // While the label is narrower than its minimum width, the text is laid out at that minimum
  // instead.
  return layout_at(std::max(size().x, min_size().x));
}

glm::vec2 Label::content_min_size() const {
  if (_overflow == Overflow::none) {
    const TextLayout& natural = layout_at(0);
    return {natural.width(), natural.height()};
  }
  // Wrapped and cut text take the width they are given; their height
  // follows from it (one line when cut).
  const TextLayout& at_width = layout();
  return {0, at_width.height()};
}

void Label::draw(Painter& painter) {
  const FontRef& f = font();
  if (!f || _text.empty()) return;
  const TextLayout& l = layout();
  // Text taller than the label gets a negative y and sticks out equally above and below: 40 high
  // in 30 starts at −5.
  const float y = _v_centre ? (size().y - l.height()) / 2 : 0;
  painter.text(l, {0, y}, colour(), f->atlas(), outline_size(), outline_colour(), _material, _crease);
}

}  // namespace eng
