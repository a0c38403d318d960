#pragma once
// system_env: the GameEnv of the machine the game runs on: the user's
// command-line arguments, the locale's language, the OS name and the save
// file in the per-user directory, all as the platform layer reports them,
// and the device's vibrator.
//
// Not for tests: they build their GameEnv by hand, so none of them reads the
// real locale or touches the real save file.

#include "rules/game.h"

GameEnv system_env(int argc, char** argv);
