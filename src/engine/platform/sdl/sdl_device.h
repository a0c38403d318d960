#pragma once
// The device facts as SDL tells them, and the two mappings from SDL's
// wording to the game's, kept pure so tests check them without SDL running.
//
// Not the asking: query_device (backend.h) calls SDL and passes its answers
// through these.

#include "platform/device.h"

#include <string>
#include <string_view>

namespace eng {

// SDL's platform name ("Mac OS X", "Emscripten", ...) as the game names it.
std::string os_name_from_sdl(std::string_view platform);
// The language part of a locale tag ("pt_BR" → "pt", "RU" → "ru"); "en" when empty.
std::string language_of(std::string_view locale);

}  // namespace eng
