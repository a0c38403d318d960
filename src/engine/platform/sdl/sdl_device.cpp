#include "platform/sdl/sdl_device.h"

#include "platform/backend.h"
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <cctype>

namespace eng {

std::string os_name_from_sdl(std::string_view platform) {
  if (platform == "Mac OS X") return "macOS";
  if (platform == "Emscripten") return "Web";
  return std::string(platform); // "Linux", "Windows", "Android", "iOS" already match
}

std::string language_of(std::string_view locale) {
  std::string lang;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lang.empty() ? "en" : lang;
}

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
  }
  return d;
}

std::unique_ptr<Window> open_window(const WindowConfig& config, std::string& error) {
  return SdlWindow::open(config, error);
}

} // namespace eng
