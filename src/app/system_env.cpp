#include "system_env.h"

#include "platform/app.h"
#include "platform/backend.h"

GameEnv system_env(int argc, char** argv) {
  const eng::Device device = eng::query_device("", "varlo-quendra-15");
  GameEnv env;
  env.args = eng::user_args(argc, argv);
  env.locale_language = device.language;
  env.os_name = device.os_name;
  // env.today stays empty: Game then reads the C library's local date.
  if (!device.user_dir.empty()) {
    env.save_path = device.user_dir / "save.json";
    env.photos_dir = device.user_dir / "photos";
  }
  env.vibrate = device.vibrate;
  return env;
}
