// The game's entry point. Game comes first, made from the real system; the
// game screen is not built yet, so for now the program prints the picture
// catalogue in the chosen language and today's daily picture, and exits.
#include <cstdio>
#include <string>

#include "files/paths.h"
#include "game.h"
#include "photos.h"
#include "system_env.h"

int main(int argc, char** argv) {
  Game& game = Game::create(system_env(argc, argv));
  std::printf("%s %s\n", game.t("title_a").c_str(), game.t("title_b").c_str());
  std::printf("data: %s\n", eng::data_dir().string().c_str());
  for (std::string_view album : Photos::ALBUMS) {
    const std::vector<std::string> keys = Photos::in_album(album);
    std::printf("\n%s (%zu)\n", game.t("album_" + std::string(album)).c_str(), keys.size());
    for (const std::string& key : keys) std::printf("  %-12s %s\n", key.c_str(), Photos::title(key).c_str());
  }
  const std::string daily = game.daily_key();
  std::printf("\n%s %s: %s (%s)\n", game.t("daily").c_str(), game.today().c_str(),
              Photos::title(daily).c_str(), daily.c_str());
  return 0;
}
