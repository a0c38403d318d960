#pragma once
// What every platform backend provides. The build links exactly one backend
// (today platform/sdl/); the rest of the engine and the game reach the
// system only through these functions, Window and Device.
//
// Not the frame loop: App runs that over whatever window open_window gives.

#include "platform/device.h"
#include "platform/window.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Opens the window with a GL 3.3 core context (GLES 3.0 on handhelds and the
// web), current on return. Nothing, with error saying why, when it fails.
std::unique_ptr<Window> open_window(const WindowConfig& config, std::string& error);

// The device facts; app names the per-user directory (made if missing).
Device query_device(std::string_view org, std::string_view app);

}  // namespace eng
