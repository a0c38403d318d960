// HudScreen: the Hud's services to its screens, handed on.

#include "hud/hud_screen.h"

#include "hud/hud.h"
#include "sound/sfx.h"

#include "core/scene.h"

// Hands each request of a screen on to the one Hud it was made with, so screens share its frame,
// scene, fades and layout passes. Playing a cue stands apart: it goes to the sound player and does
// nothing when there is none.
void play_cue(const Cue& cue, double pitch) {
  if (Sfx::exists()) Sfx::get().play(cue, pitch);
}

eng::UiRoot& HudScreen::ui() const {
  return _hud.ui();
}

hud_layout::Frame HudScreen::frame() const {
  return _hud._frame();
}

eng::Scene* HudScreen::scene() const {
  return _hud.scene();
}

double HudScreen::now() const {
  const eng::Scene* s = scene();
  return s ? s->time() : 0.0;
}

std::mt19937& HudScreen::random() const {
  // Returned by reference, so each draw advances the Hud's own generator.
  return _hud._random;
}

Stage& HudScreen::stage() const {
  return _hud._stage;
}

void HudScreen::fade(eng::Control* w, float to, double seconds, double delay, std::function<void()> done) {
  _hud._fade(w, to, seconds, delay, std::move(done));
}

void HudScreen::after_layout(std::function<void()> fn) {
  _hud._after_layout(std::move(fn));
}

void HudScreen::lay_out_game() {
  _hud._layout_game();
}

void HudScreen::relocalize() {
  _hud._relocalize();
}
