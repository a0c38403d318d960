#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace eng {

Key key_from_sdl(SDL_Keycode code) {
  // SDL's codes for letters, digits and the control characters are those
  // characters, as ours are.
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) return static_cast<Key>(code);
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  }
  switch (code) {
    case SDLK_BACKSPACE:
      return Key::BACKSPACE;
    case SDLK_TAB:
      return Key::TAB;
    case SDLK_RETURN:
      return Key::ENTER;
    case SDLK_ESCAPE:
      return Key::ESCAPE;
    case SDLK_SPACE:
      return Key::SPACE;
    case SDLK_LEFT:
      return Key::LEFT;
    case SDLK_RIGHT:
      return Key::RIGHT;
    case SDLK_UP:
      return Key::UP;
    case SDLK_DOWN:
      return Key::DOWN;
    case SDLK_KP_ENTER:
      return Key::KP_ENTER;
    case SDLK_PLUS:
      return Key::PLUS;
    case SDLK_MINUS:
      return Key::MINUS;
    case SDLK_EQUALS:
      return Key::EQUALS;
    case SDLK_KP_PLUS:
      return Key::KP_PLUS;
    case SDLK_KP_MINUS:
      return Key::KP_MINUS;
    default:
      return Key::UNKNOWN;
  }
}

PadButton pad_from_sdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::START;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::BACK;
    default:
      return PadButton::OTHER;
  }
}

std::optional<InputEvent> translate_sdl_event(const SDL_Event& event, glm::vec2 window_to_viewport) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool pressed = event.type == SDL_KEYDOWN;
      // A handheld's back button arrives as this key; it is the system's
      // back request, once per press.
      if (event.key.keysym.sym == SDLK_AC_BACK) {
        if (!pressed || event.key.repeat) return std::nullopt;
        return InputEvent::signal(InputEvent::Kind::BACK);
      }
      return InputEvent::key_event(key_from_sdl(event.key.keysym.sym), pressed, event.key.repeat != 0,
                                   (event.key.keysym.mod & KMOD_SHIFT) != 0);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const glm::vec2 at = glm::vec2(event.button.x, event.button.y) * window_to_viewport;
      return InputEvent::pointer(at, event.type == SDL_MOUSEBUTTONDOWN,
                                 event.button.which == SDL_TOUCH_MOUSEID);
    }
    case SDL_MOUSEMOTION: {
      const glm::vec2 at = glm::vec2(event.motion.x, event.motion.y) * window_to_viewport;
      return InputEvent::motion(at, event.motion.which == SDL_TOUCH_MOUSEID);
    }
    case SDL_MOUSEWHEEL: {
      // SDL counts a turn away from the user as up; ours is a scroll amount
      // toward the bottom, the way the page moves under a finger.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const glm::vec2 steps(event.wheel.preciseX * flip, -event.wheel.preciseY * flip);
      const glm::vec2 at = glm::vec2(event.wheel.mouseX, event.wheel.mouseY) * window_to_viewport;
      return InputEvent::wheel_event(at, steps);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return InputEvent::pad_event(pad_from_sdl(event.cbutton.button),
                                   event.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION: {
      // Only the left stick is the game's; the other stick and the triggers are not.
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return std::nullopt;
      const StickAxis axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? StickAxis::X : StickAxis::Y;
      // SDL's range is −32768 … 32767: both ends are full.
      return InputEvent::stick_event(axis, std::max(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f));
    }
    case SDL_DROPFILE:
      // The caller frees SDL's copy of the name.
      return event.drop.file ? std::optional(InputEvent::drop(event.drop.file)) : std::nullopt;
    case SDL_MULTIGESTURE:
      if (event.mgesture.numFingers != 2 || event.mgesture.dDist == 0.0f) return std::nullopt;
      return InputEvent::pinch(event.mgesture.dDist);
    case SDL_APP_WILLENTERBACKGROUND:
      return InputEvent::signal(InputEvent::Kind::PAUSED);
    case SDL_APP_DIDENTERFOREGROUND:
      return InputEvent::signal(InputEvent::Kind::RESUMED);
    // SDL sends this when the last window is closed and on an interrupt
    // signal; either way the game should save and stop.
    case SDL_QUIT:
      return InputEvent::signal(InputEvent::Kind::CLOSE);
    default:
      return std::nullopt;
  }
}

}  // namespace eng
