#pragma once
// system_env: the GameEnv of the machine the game runs on — the command
// line, the locale, the OS name, the local date and the save file in the
// per-user data directory. Until the platform layer supplies its own
// services (SDL's preference path, a device vibrator), these come from the
// C library and the environment variables.

#include "game.h"

GameEnv system_env(int argc, char** argv);
