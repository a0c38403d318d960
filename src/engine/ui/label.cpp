#include "ui/label.h"

#include "ui/painter.h"

namespace eng {

Label::Label(std::string text) : _text(std::move(text)) { set_pointer_filter(PointerFilter::ignore); }

const TextLayout& Label::layout_at(float width) const {
  return _cache.get(font(), _text,
                    {.size = font_size(),
                     .max_width = width,
                     .wrap = _overflow == Overflow::wrap,
                     .ellipsis = _overflow == Overflow::ellipsis,
                     .align = _align});
}

const TextLayout& Label::layout() const { return layout_at(std::max(size().x, min_size().x)); }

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
  const float y = _v_centre ? (size().y - l.height()) / 2 : 0;
  const float outline = _outline ? _outline->first : theme().label_outline;
  const glm::vec4 outline_colour = _outline ? _outline->second : theme().label_outline_colour;
  painter.text(l, {0, y}, colour(), f->atlas(), outline, outline_colour, _material);
}

} // namespace eng
