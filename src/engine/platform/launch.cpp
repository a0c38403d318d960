// launch on systems whose programs own their thread: the game is made at
// once and its App's loop runs until it quits.
#include "platform/launch.h"

namespace eng {

int launch(Launch launch) {
  const Launched game = launch.make();
  if (!game.app) return game.exit_code;
  return game.app->run();
}

}  // namespace eng
