#pragma once
// HudScreen: what a screen of the interface is lent by the Hud it lies in.
// Every screen (MenuScreen, GameBar, SolvedSheet, DialogFrame, Dialogs,
// Gallery) derives from it and reaches through it the frame's geometry
// (viewport and safe area), its UiRoot, its one source of random draws
// (seeded from the game's origin, so a seeded run draws the same), the
// opacity fades, the calls that wait for the next layout, and the Hud
// itself: its layers, its signals to the controller and the operations that
// open other screens.
//
// Also here, for the screens and widgets that several of them use: the cue
// helper and the looks of a pressable button.
//
// Not a screen by itself and not for the controller: it holds no state and
// only hands on what the Hud keeps.

#include "layout/hud_layout.h"
#include "sound/cues.h"

#include "ui/button.h"

#include <functional>
#include <random>

class Hud;
struct Stage;

namespace eng {
class Control;
class Scene;
class UiRoot;
}  // namespace eng

// The looks of a button the player can press: plain, under the pointer, held down.
inline constexpr eng::ButtonState BUTTON_LOOKS[] = {eng::ButtonState::normal, eng::ButtonState::hover,
                                                    eng::ButtonState::pressed};

// Plays a cue of the game's sounds at a pitch; silent where no Sfx was made.
void play_cue(const Cue& cue, double pitch = 1.0);

class HudScreen {
 public:
  HudScreen(const HudScreen&) = delete;
  HudScreen& operator=(const HudScreen&) = delete;

 protected:
  explicit HudScreen(Hud& owner) : _hud(owner) {}
  ~HudScreen() = default;

  Hud& hud() const { return _hud; }
  eng::UiRoot& ui() const;
  // The viewport and the safe rectangle, as the last resize pass read them.
  hud_layout::Frame frame() const;
  // The scene the Hud stands in, or null outside one (then nothing animates).
  eng::Scene* scene() const;
  // The scene's clock in seconds, 0 outside a scene.
  double now() const;
  std::mt19937& random() const;
  Stage& stage() const;

  // Fades w's opacity to `to`, replacing a fade already running on it;
  // then runs done, if given. Outside a scene the end comes at once.
  void fade(eng::Control* w, float to, double seconds, double delay = 0, std::function<void()> done = {});
  // fn runs once the next layout has run, at the latest at the end of this frame.
  void after_layout(std::function<void()> fn);
  // Lays out the game bar, and the sheet over it when it is open.
  void lay_out_game();
  // Builds what shows again in the language just chosen.
  void relocalize();

 private:
  Hud& _hud;
};
