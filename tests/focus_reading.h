#pragma once
// What a player reads on the control that has the keyboard's focus, so
// tests of journeys by keys say where the focus is in the game's words: a
// button's text, a round button's icon ("icon gear"), the first text on a
// card, a size chip or a picture, or "slider".

#include "kit/ui.h"

#include "ui/label.h"
#include "ui/slider.h"

#include <string>

namespace focus_test {

inline const eng::Label* first_label(const eng::Control* c) {
  if (auto* l = dynamic_cast<const eng::Label*>(c)) return l;
  for (const eng::Control* k : c->controls())
    if (const eng::Label* l = first_label(k)) return l;
  return nullptr;
}

inline std::string reading_of(const eng::Control* c) {
  if (!c) return "(none)";
  if (dynamic_cast<const eng::Slider*>(c)) return "slider";
  if (auto* b = dynamic_cast<const eng::Button*>(c); b && !b->text().empty()) return b->text();
  if (auto* b = dynamic_cast<const IconButton*>(c); b && b->icon) return "icon " + b->icon->kind;
  if (const eng::Label* l = first_label(c)) return l->text();
  return "(unnamed)";
}

}  // namespace focus_test
