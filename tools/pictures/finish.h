#pragma once
// The last strokes every picture gets, so the set shares one look: shafts of
// light where a painter asks for them, then a gentle vignette, a slight
// colour grade and a fine paper grain.

#include "color.h"
#include "scene.h"

namespace pictures {

// Soft shafts of light fanning out from a source (in or above the picture).
void light_shafts(Scene& s, glm::vec2 source, Rgb colour, float strength, int shafts = 9);
void finish(Scene& s, float vignette = 0.22f);

}  // namespace pictures
