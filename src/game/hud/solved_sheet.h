#pragma once
// SolvedSheet: the sheet that slides in over the board in the Hud's sheet
// layer when a picture is whole again — a title by the stars earned, the
// picture and size, the stars popping in on rising notes, moves and time, a
// new-best or par line, the way's line (the fewest moves possible, and the
// hints taken) with a word of praise when the player's way was that short,
// and the gallery, again and next buttons — and the
// confetti thrown from both sides of the viewport in the toast layer.
// While it is open the play controls of the game bar wait faded out under
// it, and its place decides the region left to the board. The focus starts
// on its main button (Next picture, or the daily puzzle's gallery).
//
// Not for booking the result (the controller does, before it shows the
// sheet) or for what its buttons start: again and next go to the controller
// as the Hud's signals, the gallery opens through the Hud.

#include "hud/hud_screen.h"

#include "core/ref.h"
#include "ui/box_container.h"
#include "ui/panel.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

class SolvedSheet : public HudScreen {
 public:
  explicit SolvedSheet(Hud& owner);

  // Opens the sheet for a solve of picture key at size n in moves and time
  // seconds, with stars of three (par3: the moves for three), new_best when
  // it beat the record; daily puts the gallery in the place of Next picture.
  void show(const std::string& key, int n, int moves, double time, int stars, int par3, bool new_best,
            bool daily);
  // The way's line of the open sheet: "Best possible: 44 moves" when best
  // is known, "· 2 hints" when any were taken, and "You found the shortest
  // way!" when the moves were best; nothing without either. Laid out again
  // as it changes, so the fewest moves may come in while the sheet is up.
  void set_way(int hints, std::optional<int> best);
  // Takes the sheet away and brings the play controls back.
  void close();
  bool shown() const { return _shown; }
  // Places the sheet for the viewport and sets the Hud's free_rect; nothing without a sheet.
  void layout();
  // colours: at least one; pieces take random points of a gradient through them.
  void confetti(const std::vector<glm::vec4>& colours);

  // The sheet's panel, or null.
  eng::Panel* panel() const { return _panel.get(); }

 private:
  // Lays the sheet out again once its first layout has run (its wrapped
  // caption's height is known then).
  void _relayout_later();
  void _place();

  eng::Ref<eng::Panel> _panel;
  // Where the way's line goes, and the solve's moves it is compared with.
  eng::Ref<eng::BoxContainer> _way;
  int _moves = 0;
  bool _shown = false;
  glm::vec2 _base{0.0f};  // where the layout puts it
  float _drop = 0;        // how far below that the slide-in has it now
};
