#pragma once
// Ui: the interface kit — the palette, the font faces by weight, the shared
// theme and the factories of the standard widgets. It has no instances: its
// constants, caches and operations are class-level.
//
// Not for placing widgets or deciding what they do (the Hud's screens).

#include "text/font.h"

#include <glm/vec4.hpp>

class Ui {
 public:
  // Palette.
  static constexpr glm::vec4 INK{0.045f, 0.04f, 0.065f, 1.0f};
  static constexpr glm::vec4 EDGE{1.0f, 0.96f, 0.9f, 0.16f};
  static constexpr glm::vec4 TEXT{0.97f, 0.96f, 0.94f, 1.0f};
  static constexpr glm::vec4 MUTED{0.74f, 0.72f, 0.76f, 1.0f};
  static constexpr glm::vec4 GOLD{1.0f, 0.78f, 0.4f, 1.0f};
  static constexpr glm::vec4 PEACH{1.0f, 0.56f, 0.42f, 1.0f};

  // The game's font (Rubik, with its Cyrillic subset and a symbol face as
  // fallbacks) at a weight of its "wght" axis; one face per weight, shared.
  static eng::FontRef font(float weight = 500);
};
