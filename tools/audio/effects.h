#pragma once
// The game's one-shot sounds, each a small recipe of struck tones and
// filtered noise (voices.h) with the level and length it ships at. The
// names are the ones the game asks for; the files are assets/audio/<name>.ogg.
//
// Rendering is deterministic: each recipe draws its noise and its
// variations from a generator seeded by its name.

#include "noise.h"
#include "wave.h"

#include <span>
#include <string_view>

struct Effect {
  std::string_view name;
  double peak_db;      // how loud it ships, relative to full scale
  double max_seconds;  // longer tails are faded out to this length
  void (*recipe)(Wave& clip, Noise& noise);
};

std::span<const Effect> effects();
// The finished mono clip at SOUND_RATE, ready to encode.
Wave render(const Effect& effect);
