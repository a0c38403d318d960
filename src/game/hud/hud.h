#pragma once
// Hud: the whole 2D interface of the game, one overlay layer (order 5)
// above the board scene. Under its root lie five layers, drawn in this
// order: the main menu, the game bar with its first-game hint, the solved
// sheet, toasts and confetti, and the open dialog or the gallery.
//
// It never changes the state of play: it reads Game (settings, progress,
// texts) and Photos (titles, thumbnails), writes settings back to Game and
// saves them, and sends everything that concerns play to the controller as
// a signal. After every layout it sets free_rect, the part of the viewport
// it leaves to the board, and emits layout_changed.
//
// Layout follows the viewport: landscape only when the width is more than
// 1.1 times the height; everything stays inside the safe area (the
// display's on Android and iOS, the whole window elsewhere). Layouts run
// only when the viewport changes or a screen is built, and the interface is
// recorded again only when something on it changed, so an idle
// screen costs almost nothing; changed_area() tells the frame loop where a
// change shows, so that one readout ticking redraws only around itself.
// Animations run on the scene's tweens and timers; clocks (toast expiry,
// the gallery card's rotating picture) are the scene's frame time, so
// scripted runs are the same on every run.
//
// The screens' code lives in hud_menu.cpp, hud_game.cpp, hud_sheet.cpp,
// hud_dialogs.cpp and hud_gallery.cpp; the placement maths in hud_layout.
//
// Not for play itself (Main), the board (BoardView) or how widgets look (Ui).

#include "kit/stage.h"
#include "kit/ui.h"
#include "layout/hud_layout.h"
#include "sound/cues.h"

#include "core/input_event.h"
#include "core/node.h"
#include "core/ref.h"
#include "core/tween.h"
#include "ui/grid_container.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/signal.h"
#include "ui/ui_root.h"
#include "ui_render/ui_renderer.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
class Canvas2D;
}  // namespace eng

// A game bar readout: a caption over a big value in a small panel.
class StatBox : public eng::Panel {
 public:
  eng::Label* caption = nullptr;
  eng::Label* value = nullptr;
};

// The row of board-size chips (3×3 … 6×6), in the menu and the gallery.
class SizeRow : public eng::BoxContainer {
 public:
  SizeRow() : eng::BoxContainer(true, 6) {}
  // Lights the chip of size n.
  void paint(int n);
  int selected() const { return _selected; }

  std::array<ContentButton*, 4> chips{};
  std::array<eng::Label*, 4> sizes{}, names{};

 private:
  int _selected = 0;
};

class Hud : public eng::Node {
 public:
  explicit Hud(Stage& stage);
  ~Hud() override;
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // --- Requests to the controller ---
  eng::Signal<std::string, int, bool> play;  // key, n, daily
  eng::Signal<> resume_saved, to_menu, reshuffle, next_picture, again;
  eng::Signal<bool> peek;  // true while the eye is held down
  eng::Signal<> numbers_changed, ghost_changed, layout_changed;
  // Run after a language change in the game screen; the controller shows the game bar again.
  std::function<void()> relocalized;

  // --- The frame ---
  // The region left to the board, in fractions of the viewport (x, y, width, height).
  glm::vec4 free_rect{0.0f, 0.2f, 1.0f, 0.6f};
  // The whole interface; hiding it leaves the board alone on screen.
  eng::Control* root = nullptr;
  eng::Control *menu_root = nullptr, *game_root = nullptr, *sheet_root = nullptr, *toast_root = nullptr,
               *modal_root = nullptr;
  std::string screen = "menu";  // "menu" or "game"

  // Switches to the menu, built anew from Game.
  void show_menu();
  // The platform's pointer, motion and wheel events, routed to the widgets;
  // true when a widget took it (the rest goes to the board).
  bool input(const eng::InputEvent& event);
  // Lays the interface out and records it now, as drawing it does, and
  // tells where its picture differs from the one last drawn (viewport
  // units): nothing when it looks the same. A frame in which only the
  // interface changed is drawn again just there.
  std::optional<eng::Rect2D> changed_area();
  bool landscape() const { return _landscape; }
  // The safe rectangle in viewport units (x, y, width, height).
  glm::vec4 safe() const { return _safe; }
  // Lays the interface out now and runs what waited for the layout (tests
  // and captures look at it between frames).
  void settle();
  eng::UiRoot& ui() { return *_ui; }

  // --- Game bar and toasts ---
  void show_game(const std::string& key, int n, bool daily);
  void set_moves(int m);
  void set_time(double t);
  void set_place(int k, int total);
  // Fades the first-game hint out; the board then grows into its place.
  void hide_tutorial();
  // Fades the play controls in (enabled) or out (disabled); the solved sheet does.
  void set_bars_visible(bool on);
  void toast(const std::string& text, glm::vec4 colour, float size = 54, float y_frac = 0.0f,
             double dur = 1.1);

  IconButton *btn_back = nullptr, *btn_numbers = nullptr, *btn_peek = nullptr, *btn_shuffle = nullptr;
  eng::Label *title_lbl = nullptr, *sub_lbl = nullptr, *place_lbl = nullptr, *tutorial = nullptr;
  StatBox *moves_box = nullptr, *time_box = nullptr;
  eng::Label *moves_val = nullptr, *time_val = nullptr;
  eng::ProgressBar* place_bar = nullptr;

  // --- Solved sheet and confetti ---
  // colours: at least one; pieces take random points of a gradient through them.
  void confetti(const std::vector<glm::vec4>& colours);
  void show_solved(const std::string& key, int n, int moves, double time, int stars, int par3, bool new_best,
                   bool daily);
  bool sheet_open() const { return _sheet_open; }
  void close_sheet();
  // The sheet's panel, or null.
  eng::Panel* sheet() const { return _sheet.get(); }

  // --- Dialogs ---
  void show_pause();
  // Closes the open dialog (or gallery) without running its close step.
  void close_modal();
  bool modal_open() const { return _modal_open; }
  void confirm(const std::string& text, std::function<void()> yes);
  // back runs when the dialog is closed with its close button.
  void show_settings(std::function<void()> back = {});
  void show_stats();

  // --- Gallery ---
  // album: one of Photos::ALBUMS, or empty for the one shown last.
  void show_gallery(const std::string& album = "");
  const std::string& gallery_album() const { return _gallery_album; }
  int gallery_size() const { return _gallery_size; }

 protected:
  void on_enter() override;
  void on_step(double dt) override;

 private:
  // Repaints the numbers button's icon from the setting.
  void _paint_numbers();
  // Frame.
  void _read_viewport();
  void _on_resize();
  hud_layout::Frame _frame() const;
  // Lays out and records the interface for the present viewport (again only when it changed).
  const eng::DrawList& _record();
  void _draw(eng::Canvas2D& canvas);
  // fn runs once the next layout has run, at the latest at the end of this frame.
  void _after_layout(std::function<void()> fn);
  // Fades w's opacity to `to`, replacing a fade already running on it;
  // then runs done, if given. Outside a scene the end comes at once.
  void _fade(eng::Control* w, float to, double seconds, double delay = 0, std::function<void()> done = {});
  // Scales w about its centre to amount and back (a readout's bump).
  void _bump(eng::Control* w, float amount = 1.08f);
  static void _sound(const Cue& cue);

  // Main menu.
  void _build_menu();
  void _layout_menu();
  std::unique_ptr<ContentButton> _card(const std::string& title, const std::string& subtitle,
                                       const std::string& key, const std::string& icon);
  std::unique_ptr<SizeRow> _size_row(int selected, std::function<void(int)> chosen);

  // Game bar.
  void _build_bar();
  void _layout_game();

  // Solved sheet.
  void _layout_sheet();
  void _relayout_sheet_later();
  void _place_sheet();

  // Dialogs.
  eng::BoxContainer* _modal(const std::string& title, float width, bool closable);
  // Remembers how to build the dialog just opened again (see _reopen).
  void _reopen_with(std::function<void()> open);
  void _on_close();
  void _relocalize();
  void _slider_row(eng::Control* list, const std::string& text, double value,
                   std::function<void(double)> changed);
  void _toggle_row(eng::Control* list, const std::string& text, bool on, std::function<void(bool)> toggled);
  void _kv(eng::Control* list, const std::string& key, const std::string& value);

  // Gallery.
  void _fill_gallery(eng::GridContainer* grid, const std::string& album, int n);

  Stage& _stage;
  std::unique_ptr<eng::UiRoot> _ui;
  eng::UiRenderer _renderer;
  int _layer_id = 0;
  bool _settle_queued = false;
  std::unordered_map<const eng::Control*, std::weak_ptr<eng::Tween>> _fades;
  std::mt19937 _random;  // seeded from the game's origin

  bool _landscape = false;
  glm::vec4 _safe{0.0f};
  glm::vec2 _last_vp{0.0f};
  bool _modal_open = false;
  bool _sheet_open = false;
  bool _save_pending = false;  // a slider changed a volume this frame

  // Menu.
  eng::Ref<eng::BoxContainer> _menu_box, _logo;
  eng::Ref<eng::Button> _menu_play;
  eng::Ref<SizeRow> _menu_sizes;

  // Game bar.
  std::shared_ptr<eng::Tween> _place_tween;
  struct Toast {
    double expiry;
    eng::Ref<eng::Label> label;
    float y, height;
  };
  std::vector<Toast> _toasts;

  // Sheet.
  eng::Ref<eng::Panel> _sheet;
  glm::vec2 _sheet_base{0.0f};  // where the layout puts it
  float _sheet_drop = 0;        // how far below that the slide-in has it now

  // Dialogs and gallery.
  std::function<void()> _on_close_cb;
  // Opens the open dialog again as it is: a resize builds it anew for the
  // new viewport, at once and without its entrance.
  std::function<void()> _reopen;
  glm::vec2 _dialog_vp{0.0f};  // the viewport the open dialog was built for
  bool _instant = false;       // building without entrances
  bool _gallery_shown = false;
  std::string _gallery_album;
  int _gallery_size = 4;
};
