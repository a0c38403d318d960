#pragma once
// Label: a text in one face, size and colour, with an optional outline,
// aligned left, centred or right and centred vertically (or set at the top)
// in its rectangle. Too long a text may wrap at word boundaries (the label
// then needs its minimum width, and grows as high as its lines) or be cut
// with "…" to the label's width. Face, colour and outline come from the
// theme unless set on the label. Labels ignore the pointer by default, so
// a press reaches the button or board beneath.
//
// Not for editable or selectable text.

#include "text/text_layout.h"
#include "ui/control.h"
#include "ui/text_cache.h"

#include <optional>
#include <string>

namespace eng {

class Label : public Control {
 public:
  enum class Overflow { none, wrap, ellipsis };

  explicit Label(std::string text = {});

  const std::string& text() const { return _text; }
  // Setting the text it already shows changes nothing (readouts set theirs every frame).
  void set_text(std::string text);
  float font_size() const { return _font_size ? *_font_size : theme().font_size; }
  void set_font_size(float size);
  void set_font(FontRef font);
  const FontRef& font() const { return _font ? _font : theme().font; }
  glm::vec4 colour() const { return _colour ? *_colour : theme().label_colour; }
  void set_colour(glm::vec4 c);
  void set_outline(float size, glm::vec4 colour);
  // The outline's size and colour: the label's own, else the theme's.
  float outline_size() const { return _outline ? _outline->first : theme().label_outline; }
  glm::vec4 outline_colour() const { return _outline ? _outline->second : theme().label_outline_colour; }
  // The outline goes round the letters' filled shapes, and the narrow gaps
  // it would close into dark seams (a heavy "5"'s mouth) show in crease
  // instead (see Painter::text); none, the default, outlines each letter.
  void set_crease(std::optional<glm::vec4> crease);
  std::optional<glm::vec4> crease() const { return _crease; }
  HAlign align() const { return _align; }
  void set_align(HAlign a);
  // Ems added to every space: words with a heavy outline stay apart.
  float word_gap() const { return _word_gap; }
  void set_word_gap(float ems);
  bool centred_vertically() const { return _v_centre; }
  void set_centred_vertically(bool on);
  Overflow overflow() const { return _overflow; }
  void set_overflow(Overflow o);
  // Draws the text through a custom program (see Painter::text).
  void set_material(std::shared_ptr<MaterialParams> material);
  const std::shared_ptr<MaterialParams>& material() const { return _material; }

  // The text as laid out at the label's present width.
  const TextLayout& layout() const;

 protected:
  glm::vec2 content_min_size() const override;
  void draw(Painter& painter) override;

 private:
  const TextLayout& layout_at(float width) const;

  std::string _text;
  std::optional<glm::vec4> _crease;
  float _word_gap = 0;
  std::optional<float> _font_size;
  FontRef _font;
  std::optional<glm::vec4> _colour;
  std::optional<std::pair<float, glm::vec4>> _outline;
  HAlign _align = HAlign::left;
  bool _v_centre = true;
  Overflow _overflow = Overflow::none;
  std::shared_ptr<MaterialParams> _material;
  TextCache _cache;
};

}  // namespace eng
