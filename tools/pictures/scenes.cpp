/*
 * Searches the four albums in turn for a key, and the first match wins.
 */
#include "scenes.h"

namespace pictures {

Painter painter_for(std::string_view key) {
  for (auto album : {nature_scenes(), travel_scenes(), animal_scenes(), bloom_scenes()}) {
    for (const SceneEntry& e : album) {
      if (e.key == key) return e.paint;
    }
  }
  return nullptr;
}

}  // namespace pictures
