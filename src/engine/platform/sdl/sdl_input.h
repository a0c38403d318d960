#pragma once
// Turns SDL's events into the engine's InputEvents: the one place that
// knows SDL's key codes, buttons and event types. Pure, so tests feed it
// hand-made SDL events without opening a window.
//
// Touches come through as the left-button mouse events SDL makes of them
// (marked touch); SDL's own finger events are dropped so a touch is not
// counted twice. Of a controller's axes only the left stick's come through.
// Other mouse buttons and window events are no input of this game and give
// nothing.

#include "core/input_event.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <optional>

namespace eng {

// window_to_viewport scales window coordinates to viewport units.
std::optional<InputEvent> translate_sdl_event(const SDL_Event& event, glm::vec2 window_to_viewport);

Key key_from_sdl(SDL_Keycode code);
PadButton pad_from_sdl(Uint8 button);

}  // namespace eng
