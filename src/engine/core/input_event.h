#pragma once
// InputEvent: one piece of input as a plain engine value. The platform
// backend turns its system's events into these and pushes them in; the
// interface and the game see nothing else, so tests script input by making
// these values themselves.
//
// Pointer events are of the left button only, with positions in viewport
// units; touches arrive as the same left-button events (touch is set), so
// one pointer path serves mouse and touch. Keys are matched by key code,
// which follows the keyboard layout, not the physical position; of the
// modifiers only Shift is told (Shift+Tab goes back). A gamepad's left
// stick comes one axis at a time, as the stick's position on that axis.
//
// A file dropped on the window comes with its path; a two-finger pinch as
// the change of the fingers' distance.
//
// Not text input: there are no character events, only keys.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

// Key codes: letters and digits are their lower-case characters.
// clang-format off
enum class Key : std::int32_t {
  UNKNOWN = 0,
  BACKSPACE = 8,
  TAB = 9,
  ENTER = 13,  // the main Enter key
  ESCAPE = 27,
  SPACE = 32,
  NUM_0 = '0', NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LEFT = 0x1000, RIGHT, UP, DOWN,
  KP_ENTER,  // the keypad's Enter, a key of its own
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  PLUS = '+', MINUS = '-', EQUALS = '=',  // = is + unshifted on most layouts
  KP_PLUS = 0x1100, KP_MINUS,
};
// clang-format on

enum class PadButton { DPAD_LEFT, DPAD_RIGHT, DPAD_UP, DPAD_DOWN, A, B, X, Y, START, BACK, OTHER };
// The left stick's axes: X from left (−1) to right (1), Y from up (−1) to down (1).
enum class StickAxis { X, Y };

struct InputEvent {
  enum class Kind {
    KEY,       // pressed, repeat, key
    POINTER,   // left button pressed or released at position
    MOTION,    // pointer moved to position
    WHEEL,     // the mouse wheel turned by wheel steps with the pointer at position
    PAD,       // gamepad button pressed or released
    STICK,     // the gamepad's left stick moved to value on axis
    BACK,      // the system's back request (a handheld's back button or gesture)
    PAUSED,    // the application is being sent to the background (a page hidden)
    RESUMED,   // and is back in front
    INACTIVE,  // the window lost the keyboard focus it had, or was minimised
    CLOSE,     // the window is asked to close; the app quits after routing it
    DROP,      // a file was dropped on the window: path
    PINCH,     // two fingers moved apart (value above 0) or together, by value of the screen's diagonal
  };

  Kind kind = Kind::KEY;
  bool pressed = false;
  bool repeat = false;  // an automatic repeat of a held key
  Key key = Key::UNKNOWN;
  bool shift = false;  // Shift was held with the key
  PadButton pad = PadButton::OTHER;
  StickAxis axis = StickAxis::X;
  float value = 0;  // the stick's position on axis, −1 … 1
  glm::vec2 position{0.0f};
  glm::vec2 wheel{0.0f};  // steps, positive toward the bottom and the right
  bool touch = false;
  std::string path;  // the dropped file

  static InputEvent key_event(Key key, bool pressed, bool repeat = false, bool shift = false) {
    return {.kind = Kind::KEY, .pressed = pressed, .repeat = repeat, .key = key, .shift = shift};
  }
  static InputEvent pointer(glm::vec2 position, bool pressed, bool touch = false) {
    return {.kind = Kind::POINTER, .pressed = pressed, .position = position, .touch = touch};
  }
  static InputEvent motion(glm::vec2 position, bool touch = false) {
    return {.kind = Kind::MOTION, .position = position, .touch = touch};
  }
  static InputEvent wheel_event(glm::vec2 position, glm::vec2 steps) {
    return {.kind = Kind::WHEEL, .position = position, .wheel = steps};
  }
  static InputEvent pad_event(PadButton button, bool pressed) {
    return {.kind = Kind::PAD, .pressed = pressed, .pad = button};
  }
  static InputEvent stick_event(StickAxis axis, float value) {
    return {.kind = Kind::STICK, .axis = axis, .value = value};
  }
  static InputEvent signal(Kind kind) { return {.kind = kind}; }
  static InputEvent drop(std::string path) { return {.kind = Kind::DROP, .path = std::move(path)}; }
  static InputEvent pinch(float change) { return {.kind = Kind::PINCH, .value = change}; }
};

}  // namespace eng
