#include "platform/sdl/sdl_device.h"

#include "platform/backend.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include "platform/web/page.h"
#endif
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace eng {

std::string os_name_from_sdl(std::string_view platform) {
  if (platform == "Mac OS X") return "macOS";
  if (platform == "Emscripten") return "Web";
  return std::string(platform);  // "Linux", "Windows", "Android", "iOS" already match
}

std::string language_of(std::string_view locale) {
  std::string lang;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lang.empty() ? "en" : lang;
}

namespace {

// A handheld's vibrator is SDL's first haptic device there; on desktops that
// device would be a gamepad's rumble motor, which the game does not use. In
// a browser it is the page's, where the browser has one and the device
// something to move.
std::function<void(int)> device_vibrator() {
#if defined(__EMSCRIPTEN__)
  if (!vq_page_can_vibrate()) return {};
  return [](int ms) {
    if (ms > 0) vq_page_vibrate(ms);
  };
#elif defined(__ANDROID__) || defined(__IPHONEOS__)
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return {};
  std::shared_ptr<SDL_Haptic> haptic(SDL_HapticOpen(0), [](SDL_Haptic* h) {
    if (h) SDL_HapticClose(h);
  });
  if (!haptic || SDL_HapticRumbleInit(haptic.get()) != 0) return {};
  return [haptic](int ms) {
    if (ms > 0) SDL_HapticRumblePlay(haptic.get(), 1.0f, static_cast<Uint32>(ms));
  };
#else
  return {};
#endif
}

// Where SDL puts the per-user directory on a Unix desktop, for when it
// could not make it there (a file in the way, no right to write): saving
// into it then fails with a reason the game tells the player, where an
// empty directory would lose every save without a word.
std::filesystem::path unix_user_dir(std::string_view org, std::string_view app) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (data_home && *data_home)
    base = data_home;
  else if (home && *home)
    base = std::filesystem::path(home) / ".local" / "share";
  else
    return {};
  if (!org.empty()) base /= std::string(org);
  return base / std::string(app);
}

}  // namespace

Device query_device(std::string_view org, std::string_view app) {
  Device d;
  d.os_name = os_name_from_sdl(SDL_GetPlatform());
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) d.language = language_of(locales[0].language);
    SDL_free(locales);
  }
  if (char* pref = SDL_GetPrefPath(std::string(org).c_str(), std::string(app).c_str())) {
    d.user_dir = pref;
    SDL_free(pref);
  } else if (d.os_name != "Web" && d.os_name != "Android" && d.os_name != "iOS" && d.os_name != "Windows") {
    d.user_dir = unix_user_dir(org, app);
  }
  d.vibrate = device_vibrator();
  return d;
}

}  // namespace eng
