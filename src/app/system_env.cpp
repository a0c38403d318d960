#include "system_env.h"

#include <cstdlib>

#include "files/paths.h"

namespace {

constexpr const char* APP_NAME = "varlo-quendra-15";

// The locale the C library would use for messages: the first set of
// LC_ALL, LC_MESSAGES and LANG.
std::string system_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

const char* os_name() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__EMSCRIPTEN__)
  return "Web";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "Linux";
#endif
}

}  // namespace

GameEnv system_env(int argc, char** argv) {
  GameEnv env;
  env.args.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  env.locale_language = system_locale();
  env.os_name = os_name();
  // env.today stays empty: Game then reads the C library's local date.
  const std::filesystem::path user_dir = eng::user_data_dir(APP_NAME);
  if (!user_dir.empty()) env.save_path = user_dir / "save.json";
  return env;
}
