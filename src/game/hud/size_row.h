#pragma once
// SizeRow: the row of board-size chips (3×3 … 6×6, each with its name), in
// the main menu and in the gallery. A pressed chip lights up, plays the
// toggle cue and hands its size to the owner of the row.
//
// Not for saving the choice or for what follows from it: the owner's
// callback does that.

#include "kit/ui.h"
#include "rules/game.h"

#include "ui/box_container.h"

#include <array>
#include <functional>

class SizeRow : public eng::BoxContainer {
 public:
  // selected: the size lit first; chosen runs with the size of a pressed chip.
  SizeRow(int selected, std::function<void(int)> chosen);
  // Lights the chip of size n.
  void paint(int n);
  int selected() const { return _selected; }

 private:
  // A chip for each of Game::SIZES: the button, its size and its name.
  std::array<ContentButton*, Game::SIZES.size()> _chips{};
  std::array<eng::Label*, Game::SIZES.size()> _sizes{}, _names{};
  int _selected = 0;
};
