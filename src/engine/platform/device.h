#pragma once
// Device: the facts about the system the game runs on, as plain values that
// the backend fills in at start-up and tests set as they like.
//
// Not the window's facts (size, scale, safe area, touch screen): the Window
// reports those, since they change while the game runs.

#include <filesystem>
#include <functional>
#include <string>

namespace eng {

struct Device {
  // "Linux", "Windows", "macOS", "Android", "iOS" or "Web"; other systems
  // under the name their backend gives.
  std::string os_name = "Linux";
  // The system locale's language as a lower-case code ("en", "ru").
  std::string language = "en";
  // The per-user directory for the save file; empty when the system gives
  // none. On a Unix desktop it is where it should be even when it could not
  // be made, so that a save there fails with a reason.
  std::filesystem::path user_dir;
  // Vibrates a handheld for ms milliseconds; empty where there is nothing
  // to vibrate (desktops, and browsers that cannot: a desktop's, or one
  // without the vibration interface).
  std::function<void(int ms)> vibrate;
};

}  // namespace eng
