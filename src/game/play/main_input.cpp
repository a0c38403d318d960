// Main: the player's input as moves. Keys by key code (repeats ignored, H
// for a hint), the pad's d-pad, Y (a hint), B (back) and Start (pause),
// taps and swipes of the one
// pointer path that mouse and touch share, the back action, the board's
// lean toward the pointer, and the system's notifications. Everything
// reaches the board through tap(). Where a screen of controls is up, the
// interface takes the arrows, Tab, Enter, the d-pad and the stick first,
// for its focus.
#include "play/main.h"

#include "board/board_view.h"
#include "board/world.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "rules/game.h"
#include "sound/sfx.h"

#include "platform/app.h"

#include <glm/geometric.hpp>

namespace {

using Coord = Puzzle::Coord;
using eng::Key;

constexpr Coord LEFT{-1, 0}, RIGHT{1, 0}, UP{0, -1}, DOWN{0, 1};

template <typename T>
int sign(T v) {
  return (v > T{0}) - (v < T{0});
}

std::optional<Coord> direction_of(Key key) {
  switch (key) {
    case Key::LEFT:
    case Key::A:
      return LEFT;
    case Key::RIGHT:
    case Key::D:
      return RIGHT;
    case Key::UP:
    case Key::W:
      return UP;
    case Key::DOWN:
    case Key::S:
      return DOWN;
    default:
      return std::nullopt;
  }
}

std::optional<Coord> direction_of(eng::PadButton button) {
  switch (button) {
    case eng::PadButton::DPAD_LEFT:
      return LEFT;
    case eng::PadButton::DPAD_RIGHT:
      return RIGHT;
    case eng::PadButton::DPAD_UP:
      return UP;
    case eng::PadButton::DPAD_DOWN:
      return DOWN;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool Main::input(const eng::InputEvent& event) {
  using Kind = eng::InputEvent::Kind;
  switch (event.kind) {
    case Kind::KEY:
      _key(event);
      return true;
    case Kind::POINTER:
      _pointer(event);
      return true;
    case Kind::MOTION:
      _motion(event.position);
      return true;
    case Kind::PAD:
      if (event.pressed) _pad(event.pad);
      return true;
    case Kind::BACK:
      _back();
      return true;
    case Kind::INACTIVE:
      _away();
      return true;
    case Kind::PAUSED:
      // Sent to the background: the game in play must survive it, and
      // nothing should be heard meanwhile.
      Sfx::get().set_away(true);
      _away();
      return true;
    case Kind::RESUMED:
      Sfx::get().set_away(false);
      return true;
    case Kind::CLOSE:
      _save_on_close();
      return true;
    case Kind::WHEEL:
    case Kind::STICK:
    case Kind::DROP:  // the interface's
    case Kind::PINCH:
      return false;
  }
  return false;
}

void Main::_pad(eng::PadButton button) {
  if (const auto dir = direction_of(button)) {
    if (state == State::PLAYING) _move(*dir);
  } else if (button == eng::PadButton::Y) {
    ask_hint();
  } else if (button == eng::PadButton::B) {
    _back();
  } else if (button == eng::PadButton::START && (state == State::PLAYING || state == State::INTRO) &&
             !hud->modal_open()) {
    hud->show_pause();
  }
}

void Main::_key(const eng::InputEvent& event) {
  if (!event.pressed) {
    // A peek held with Space ends when it is let go, whatever else happened.
    if (event.key == Key::SPACE) board->set_peek(false);
    return;
  }
  if (event.repeat) return;  // holding an arrow moves one tile, not a row of them
  if (event.key == Key::ESCAPE || event.key == Key::BACKSPACE) {
    _back();
    return;
  }
  if (event.key == Key::F11) {
    eng::Window& window = _stage.app.window();
    window.set_fullscreen(!window.fullscreen());
    return;
  }
  if (hud->modal_open()) return;
  if (const auto dir = direction_of(event.key)) {
    if (state == State::PLAYING) _move(*dir);
    return;
  }
  Game& game = Game::get();
  if (event.key == Key::SPACE && state == State::PLAYING) {
    board->set_peek(true);
  } else if (event.key == Key::N && state == State::PLAYING) {
    // Written with the next save, unlike the game bar's button. Numbers
    // shown for the picture alone count as on: N turns them off.
    GameBar& bar = hud->game_bar();
    game.numbers = !bar.numbers_shown();
    bar.show_numbers_for_picture(false);
    board->set_numbers(game.numbers);
  } else if (event.key == Key::H) {
    ask_hint();
  } else if (event.key == Key::ENTER && state == State::MENU) {
    resume_saved();
  }
}

// The tile on the far side of the hole moves into it, the way dir points.
void Main::_move(Coord dir) {
  if (puzzle) tap(puzzle->cell_for_dir(dir));
}

void Main::_pointer(const eng::InputEvent& event) {
  if (event.pressed) {
    _press = true;
    _press_pos = event.position;
    _press_cell = state == State::PLAYING ? _cell_at(event.position) : -1;
    return;
  }
  // A release whose press the interface took is not the board's.
  if (!_press) return;
  _press = false;
  const glm::vec2 d = event.position - _press_pos;
  if (glm::length(d) >= TAP_RADIUS) {
    _swipe(d);
    return;
  }
  // The cell under the press wins over the one under the release.
  if (state == State::PLAYING) tap(_press_cell >= 0 ? _press_cell : _cell_at(event.position));
}

int Main::_cell_at(glm::vec2 screen) const {
  const std::optional<glm::vec3> point = world->pick(screen, BoardView::H);
  return point ? board->cell_at(*point) : -1;
}

void Main::_swipe(glm::vec2 d) {
  if (state != State::PLAYING || !puzzle) return;
  // An exact diagonal counts as vertical.
  const Coord dir = std::abs(d.x) > std::abs(d.y) ? Coord{sign(d.x), 0} : Coord{0, sign(d.y)};
  // A swipe that starts on a tile in line with the hole and points at it
  // moves the whole run from there to the hole.
  if (_press_cell >= 0 && puzzle->can_slide(_press_cell)) {
    const Coord from = puzzle->cell(_press_cell), hole = puzzle->cell(puzzle->hole());
    if (Coord{sign(hole.col - from.col), sign(hole.row - from.row)} == dir) {
      tap(_press_cell);
      return;
    }
  }
  _move(dir);
}

void Main::_motion(glm::vec2 at) {
  // On a touch screen the finger is on the glass, not hovering: no lean.
  if (state != State::PLAYING || _stage.app.window().touch_screen()) return;
  const glm::vec2 viewport = _stage.app.viewport_size();
  const glm::vec4 free = hud->free_rect;
  const glm::vec2 centre((free.x + free.z / 2) * viewport.x, (free.y + free.w / 2) * viewport.y);
  board->lean((at - centre) / (viewport / 2.0f));
}

bool Main::takes_back() const {
  return hud->modal_open() || state != State::MENU || Game::get().os_name() == "Android";
}

void Main::_back() {
  if (hud->modal_open()) {
    Sfx::get().play(cues::BACK);
    hud->close_modal();
  } else if (state == State::PLAYING || state == State::INTRO) {
    hud->show_pause();
  } else if (state == State::SOLVED) {
    go_menu();
  } else if (Game::get().os_name() == "Android") {
    _stage.app.quit(0);
  }
}

// The player turned away (another window took the keyboard, the window was
// minimised, the application went to the background): pause, so the clock
// stops until they are back, and save, in case the session ends meanwhile.
// Scripted runs never pause themselves.
void Main::_away() {
  if (Game::get().testing()) return;
  if ((state == State::PLAYING || state == State::INTRO) && !hud->modal_open()) hud->show_pause();
  _save_current();
}
