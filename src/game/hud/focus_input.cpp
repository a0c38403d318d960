/*
 * Turns key, gamepad and stick events into calls on the focus passed in. Arrows, d-pad and stick
 * are each reduced to a unit step, which _go offers first as an adjustment, then as a move.
 * Between calls the only state is the stick's: input feeds it axis values, step feeds it elapsed
 * time, and both send the steps it yields through _go.
 */
#include "hud/focus_input.h"

#include "kit/ui.h"

#include "ui/focus.h"

#include <optional>

namespace {

using eng::Key;
using eng::PadButton;
using Move = eng::Focus::Move;

std::optional<glm::ivec2> way_of(Key key) {
  switch (key) {
    case Key::LEFT:
      return glm::ivec2(-1, 0);
    case Key::RIGHT:
      return glm::ivec2(1, 0);
    case Key::UP:
      return glm::ivec2(0, -1);
    case Key::DOWN:
      return glm::ivec2(0, 1);
    default:
      return std::nullopt;
  }
}

std::optional<glm::ivec2> way_of(PadButton button) {
  switch (button) {
    case PadButton::DPAD_LEFT:
      return way_of(Key::LEFT);
    case PadButton::DPAD_RIGHT:
      return way_of(Key::RIGHT);
    case PadButton::DPAD_UP:
      return way_of(Key::UP);
    case PadButton::DPAD_DOWN:
      return way_of(Key::DOWN);
    default:
      return std::nullopt;
  }
}

// x wins when both parts are set; (0, -1) gives up, and (0, 0) would come out as down, so way must
// not be zero.
Move move_of(glm::ivec2 way) {
  if (way.x != 0) return way.x < 0 ? Move::left : Move::right;
  return way.y < 0 ? Move::up : Move::down;
}

// Moves the focus; the hover sound when it reached another control.
bool moved(eng::Focus& focus, Move move) {
  // Both are read before the move, which can change them.
  const eng::Control* before = focus.focused();
  const bool was_shown = focus.ring_shown();
  if (!focus.move(move)) return false;
  if (was_shown && focus.focused() != before) Ui::play_hover();
  return true;
}

}  // namespace

bool FocusInput::_go(glm::ivec2 way, eng::Focus& focus) {
  // A refused (-1, 0) goes on as Move::left; vertical steps skip adjust.
  if (way.x != 0 && focus.adjust(way.x)) return true;
  return moved(focus, move_of(way));
}

bool FocusInput::input(const eng::InputEvent& event, eng::Focus& focus) {
  using Kind = eng::InputEvent::Kind;
  switch (event.kind) {
    case Kind::KEY:
      if (!event.pressed) return false;
      if (event.key == Key::TAB) return moved(focus, event.shift ? Move::previous : Move::next);
      if (const auto way = way_of(event.key)) return _go(*way, focus);
      // Held down, Enter presses once.
      if (event.key == Key::ENTER || event.key == Key::KP_ENTER || event.key == Key::SPACE)
        return !event.repeat && focus.activate();
      return false;
    case Kind::PAD:
      if (!event.pressed) return false;
      if (const auto way = way_of(event.pad)) return _go(*way, focus);
      if (event.pad == PadButton::A) return focus.ring_shown() ? focus.activate() : focus.show_ring();
      return false;
    case Kind::STICK:
      if (const auto way = _stick.move(event.axis, event.value)) return _go(*way, focus);
      return false;
    default:
      return false;
  }
}

bool FocusInput::step(double dt, eng::Focus& focus) {
  if (const auto way = _stick.advance(dt)) _go(*way, focus);
  // Tells whether the stick is held, not whether the focus moved, so frames continue between
  // repeats.
  return _stick.held() != glm::ivec2(0);
}
