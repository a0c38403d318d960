#pragma once
// GameBar: the controls and readouts around the board while a game runs,
// in the Hud's game layer — the menu and numbers buttons, the picture's
// title and size, the moves and time readouts, the in-place counter with
// its bar, the peek, hint and shuffle buttons and the first-game hint — and the
// toasts that pop up over the board's region in the toast layer. Built
// once with the Hud and filled for each game; the controller keeps the
// readouts up to date (set_moves, set_time, set_place).
//
// Not for the state of play: the buttons ask the controller through the
// Hud's signals (peek, hint, numbers_changed) or open a dialog through the Hud
// (pause, the shuffle-again confirmation).

#include "hud/hud_screen.h"
#include "kit/ui.h"

#include "core/ref.h"
#include "core/tween.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

// A game bar readout: a caption over a big value in a small panel.
class StatBox : public eng::Panel {
 public:
  eng::Label* caption = nullptr;
  eng::Label* value = nullptr;
};

class GameBar : public HudScreen {
 public:
  // Builds the bar's widgets in the game layer.
  explicit GameBar(Hud& owner);

  // Fills the bar for picture key at size n (the daily puzzle's subtitle
  // says so) and shows the hint until the player has seen it.
  void show(const std::string& key, int n, bool daily);
  // The picture of the game the bar was filled for.
  const std::string& key() const { return _key; }
  // The controls fade in one by one, each after a random delay.
  void enter();
  // Places the widgets for the viewport and sets the Hud's free_rect.
  void layout();

  // The readouts: a changed move count bumps its box, the time shows whole
  // seconds, the in-place bar eases to its share k of total.
  void set_moves(int m);
  void set_time(double t);
  void set_place(int k, int total);
  // Fades the first-game hint out; the board then grows into its place.
  void hide_tutorial();
  // Fades the play controls in (enabled) or out (disabled); the solved
  // sheet does. With them go the title and the stat boxes, which the sheet
  // shows itself, so that the board beside it meets nothing but the menu
  // button, which stays for the pause dialog.
  void set_bars_visible(bool on);
  // Numbers on the tiles on or off: saved, shown on the numbers button, told to the controller.
  void set_numbers(bool on);
  // The numbers show for this game's picture whatever the setting (its
  // tiles look alike), until the player turns them off; the button shows
  // them on. The next game's picture starts without.
  void show_numbers_for_picture(bool on);
  // Whether the tiles show their numbers: the setting, or for the picture.
  bool numbers_shown() const;
  // A line of text over the board's region that pops up, holds for half of
  // dur and floats away over the other half, below the toasts still live;
  // y_frac shifts it down by that share of the region.
  void toast(const std::string& text, glm::vec4 colour, float size = 54, float y_frac = 0.0f,
             double dur = 1.1);

  // The widgets, for the Hud's tests and captures.
  IconButton* back_button() const { return _back; }
  IconButton* numbers_button() const { return _numbers; }
  IconButton* peek_button() const { return _peek; }
  IconButton* hint_button() const { return _hint; }
  IconButton* shuffle_button() const { return _shuffle; }
  eng::Label* title() const { return _title; }
  eng::Label* subtitle() const { return _subtitle; }
  StatBox* moves() const { return _moves; }
  StatBox* time() const { return _time; }
  eng::Label* place_label() const { return _place_label; }
  eng::ProgressBar* place_bar() const { return _place_bar; }
  eng::Label* tutorial() const { return _tutorial; }

 private:
  // Repaints the numbers button's icon from the setting.
  void _paint_numbers();

  IconButton *_back = nullptr, *_numbers = nullptr, *_peek = nullptr, *_hint = nullptr, *_shuffle = nullptr;
  eng::Label *_title = nullptr, *_subtitle = nullptr, *_place_label = nullptr, *_tutorial = nullptr;
  StatBox *_moves = nullptr, *_time = nullptr;
  eng::ProgressBar* _place_bar = nullptr;
  bool _numbers_for_picture = false;
  std::string _key;
  std::shared_ptr<eng::Tween> _place_tween;

  // A toast shown, while later ones still stack below it.
  struct Toast {
    double expiry;
    eng::Ref<eng::Label> label;
    float y, height;
  };
  std::vector<Toast> _toasts;
};
