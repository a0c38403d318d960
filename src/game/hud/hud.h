#pragma once
// Hud: the whole 2D interface of the game, one overlay layer (order 5)
// above the board scene, and the frame its screens share. Under its root
// lie five layers, drawn in this order: the main menu, the game bar with
// its first-game hint, the solved sheet, the open dialog or the gallery,
// and toasts and confetti.
//
// It never changes the state of play: it reads Game (settings, progress,
// texts) and Photos (titles, thumbnails), writes settings back to Game and
// saves them, and sends everything that concerns play to the controller as
// a signal. After every layout it sets free_rect, the part of the viewport
// it leaves to the board, and emits layout_changed.
//
// Layout follows the viewport: landscape only when the width is more than
// 1.1 times the height; everything stays inside the safe area, which the
// window reports (clear of a phone's notch and system bars, the whole
// window on a desktop). Layouts run
// only when the viewport changes or a screen is built, and the interface is
// recorded again only when something on it changed, so an idle
// screen costs almost nothing; changed_area() tells the frame loop where a
// change shows, so that one readout ticking redraws only around itself.
// Animations run on the scene's tweens and timers; clocks (toast expiry,
// the gallery card's rotating picture) are the scene's frame time, so
// scripted runs are the same on every run.
//
// The Hud keeps the frame — the layers, the viewport and safe area, the
// resize pass, drawing and input — and switches between the screens, each
// an object of its own that it lends the frame's services (HudScreen):
//   MenuScreen  (menu_screen.h)   the main menu;
//   GameBar     (game_bar.h)      the bar around the board, its hint, the toasts;
//   SolvedSheet (solved_sheet.h)  the solved sheet and the confetti;
//   DialogFrame (dialog_frame.h)  the one open dialog's dimmer and panel;
//   Dialogs     (dialogs.h)       pause, confirmation, settings, statistics;
//   Gallery     (gallery.h)       the pictures by album;
//   CropView    (crop_view.h)     the square cut from a photo brought in;
// with SizeRow (size_row.h), the size chips of the menu and the gallery,
// and the placement maths in layout/hud_layout.h.
//
// Keys and the gamepad steer the focus (FocusInput, focus_input.h) on the
// screen of controls that is up: the open dialog or gallery, else the
// solved sheet, else the menu; in play, none, and they are the board's.
// Each screen gives the focus to its first choice as it opens (where its
// ring shows only once the player steers by keys), and a dialog gives it
// back, as it closes, to where it was before. What opens or closes a
// screen is an operation of the Hud (show_menu, show_game, show_solved,
// show_pause, ..., close_modal); what happens on a screen is reached
// through that screen (game_bar().set_moves(...)).
//
// Not for play itself (Main), the board (BoardView) or how widgets look (Ui).

#include "hud/focus_input.h"
#include "kit/stage.h"
#include "layout/hud_layout.h"

#include "core/node.h"
#include "core/tween.h"
#include "ui/control.h"
#include "ui/signal.h"
#include "ui/ui_root.h"
#include "ui_render/ui_renderer.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
class Canvas2D;
struct InputEvent;
}  // namespace eng

class CropView;
class DialogFrame;
class Dialogs;
class Gallery;
class GameBar;
class MenuScreen;
class SolvedSheet;

// The five layers under the Hud's root, in drawing order; each covers the
// viewport and lets the pointer through where no widget of it takes it.
struct HudLayers {
  eng::Control* menu = nullptr;   // the main menu
  eng::Control* game = nullptr;   // the game bar and its first-game hint
  eng::Control* sheet = nullptr;  // the solved sheet
  eng::Control* modal = nullptr;  // the open dialog or the gallery
  eng::Control* toast = nullptr;  // toasts and confetti, over everything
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
  eng::Signal<> hint;      // the bulb: which tile to move next
  eng::Signal<> numbers_changed, ghost_changed, layout_changed;
  // Run after a language change in the game screen; the controller shows the game bar again.
  std::function<void()> relocalized;

  // --- The frame ---
  // The region left to the board, in fractions of the viewport (x, y, width, height).
  glm::vec4 free_rect{0.0f, 0.2f, 1.0f, 0.6f};
  std::string screen = "menu";  // "menu" or "game"
  // The whole interface; hiding it leaves the board alone on screen.
  eng::Control* root() const { return _root; }
  const HudLayers& layers() const { return _layers; }
  // The platform's input: pointer, motion and wheel events routed to the
  // widgets, keys and the pad to the focus; true when the interface took
  // it (the rest goes to the board).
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

  // --- Opening and closing the screens ---
  // Switches to the menu, built anew from Game; an open dialog stays.
  void show_menu();
  // Switches to the game bar, filled for picture key at size n.
  void show_game(const std::string& key, int n, bool daily);
  // Opens the solved sheet over the game bar (see SolvedSheet::show).
  void show_solved(const std::string& key, int n, int moves, double time, int stars, int par3, bool new_best,
                   bool daily);
  void close_sheet();
  bool sheet_open() const;
  // The dialogs, one at a time over either screen.
  void show_pause();
  // yes runs after the Yes button closed the dialog, no (when given) after No did.
  void confirm(const std::string& text, std::function<void()> yes, std::function<void()> no = {});
  // Asks the controller to play key at size n, first asking the player when
  // that would replace the unfinished game saved (never lost unasked).
  void request_play(const std::string& key, int n, bool daily);
  // back runs when the dialog is closed with its close button.
  void show_settings(std::function<void()> back = {});
  void show_stats();
  // album: one of Photos::ALBUMS, or empty for the one shown last.
  void show_gallery(const std::string& album = "");
  // Brings a photo in from a file (dropped on the window, given with
  // --photo, or handed over by a browser's file picker): read, framed by
  // the player in the crop view, kept, and shown in the gallery's album of
  // own photos. Taken in the menu and over a dialog (the gallery); in play,
  // and when the file is no photo the game can use, a toast says why and
  // nothing changes.
  void bring_photo(const std::filesystem::path& file);
  // A message over the board's region that stays a while: what went wrong,
  // or what the game did for the player.
  void tell(const std::string& text, glm::vec4 colour);
  // Closes the open dialog (or gallery) without running its close step.
  void close_modal();
  bool modal_open() const;

  // --- The screens ---
  MenuScreen& menu() const { return *_menu; }
  GameBar& game_bar() const { return *_game_bar; }
  SolvedSheet& solved_sheet() const { return *_sheet; }
  DialogFrame& dialog_frame() const { return *_dialog_frame; }
  Gallery& gallery() const { return *_gallery; }
  CropView& crop_view() const { return *_crop; }

 protected:
  void on_enter() override;
  void on_step(double dt) override;

 private:
  // The screens reach the frame's services through their base.
  friend class HudScreen;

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
  // The game bar's layout, then the sheet's over it while it is open, so the sheet's region stands.
  void _layout_game();
  // After a language change: the menu is built again; a game asks the controller (relocalized).
  void _relocalize();
  // The screen of controls the focus moves on now, or null in play.
  eng::Control* _focus_scope() const;

  Stage& _stage;
  eng::Control* _root = nullptr;
  HudLayers _layers;
  std::unique_ptr<eng::UiRoot> _ui;
  eng::UiRenderer _renderer;  // keeps a picture of the interface (draw_kept)
  // Where that picture is out of date: what changed since it was last
  // drawn, also when the frame loop asked first (changed_area).
  std::optional<eng::Rect2D> _stale;
  int _layer_id = 0;
  bool _settle_queued = false;
  std::unordered_map<const eng::Control*, std::weak_ptr<eng::Tween>> _fades;
  std::mt19937 _random;  // seeded from the game's origin
  FocusInput _focus_input;

  bool _landscape = false;
  glm::vec4 _safe{0.0f};
  glm::vec2 _last_vp{0.0f};

  std::unique_ptr<MenuScreen> _menu;
  std::unique_ptr<GameBar> _game_bar;
  std::unique_ptr<SolvedSheet> _sheet;
  std::unique_ptr<DialogFrame> _dialog_frame;
  std::unique_ptr<Dialogs> _dialogs;
  std::unique_ptr<Gallery> _gallery;
  std::unique_ptr<CropView> _crop;
};
