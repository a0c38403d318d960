#pragma once
// Gallery: the dialog of the pictures, in the DialogFrame — album tabs with
// how many of each are solved, the board-size chips, and a grid of the
// album's pictures, dimmed until solved at any size and starred with what
// they earned at the chosen size. Pressing a picture plays it at that size.
// The album shown last stays for the run; a tab or a size chosen here is
// the player's choice and is saved at once. The focus starts on the tab
// of the album shown, so it stays there as the tabs are gone through.
//
// After the catalogue's four albums comes the player's own photos', which
// opens with a cell that says how to bring one in and puts a remove button
// on each photo (asking first; the photo and its records go) but the one
// of the game beneath.
//
// Not for the dialog's frame (DialogFrame) or the grid's numbers
// (hud_layout).

#include "hud/hud_screen.h"

#include <string>

namespace eng {
class Button;
class GridContainer;
}  // namespace eng

class Gallery : public HudScreen {
 public:
  explicit Gallery(Hud& owner);

  // album: one of Photos::ALBUMS or MY_ALBUM, or empty for the one shown last.
  void show(const std::string& album = "");
  // What the gallery shows (or showed last): the album and the board size.
  const std::string& album() const { return _album; }
  int size() const { return _size; }

 private:
  // Fills grid with album's pictures as solved at size n.
  void _fill(eng::GridContainer* grid, const std::string& album, int n);
  // The own photos' first cell: how to bring one in (the system's picker
  // where there is one).
  void _add_how(eng::GridContainer* grid, float cell);
  // An own photo's remove button, on its cell.
  void _add_remove(eng::Button& cell_button, const std::string& key, float cell);

  std::string _album;
  int _size = 4;
};
