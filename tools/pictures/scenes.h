#pragma once
// The picture painters, one per catalogue key, grouped by album. Each takes a
// fresh Scene seeded from its key and paints the whole canvas; the generator
// adds the common finish afterwards.

#include <span>
#include <string_view>

#include "scene.h"

namespace pictures {

using Painter = void (*)(Scene&);

struct SceneEntry {
  std::string_view key;
  Painter paint;
};

// The painter for a key, or null when none is written for it.
Painter painter_for(std::string_view key);

// Each album's painters, kept in its own file.
std::span<const SceneEntry> nature_scenes();
std::span<const SceneEntry> travel_scenes();
std::span<const SceneEntry> animal_scenes();
std::span<const SceneEntry> bloom_scenes();

}  // namespace pictures
