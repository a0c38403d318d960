#pragma once
// Building painters: house fronts with windows, shutters, gables, tiled or
// mansard roofs and timber framing; towers of glass and stone with lit
// windows at night. Every window is chosen by a hash of its place, so each
// facade is its own and no two tiles of a street repeat.

#include "color.h"
#include "scene.h"

namespace pictures {

enum class Roof { gable, hip };

struct Facade {
  Region wall;  // the front, from the eaves to the ground
  Rgb plaster{0.9f, 0.85f, 0.75f};
  Rgb frame{0.95f};  // window frames
  Rgb glass{0.15f, 0.2f, 0.28f};
  int columns = 3, rows = 3;  // windows
  float window = 0.55f;       // window size as a fraction of its cell
  float lit = 0.0f;           // fraction of windows glowing (dusk and night)
  Rgb glow{1.0f, 0.8f, 0.45f};
  bool arched = false;  // round-topped windows
  bool shutters = false;
  Rgb shutter{0.25f, 0.45f, 0.35f};
  bool timber = false;        // dark beams over the plaster
  bool flower_boxes = false;  // a box of red geraniums under each window
  Roof roof = Roof::gable;
  Rgb tiles{0.65f, 0.3f, 0.2f};
  float roof_height = 0.1f;
  float shade = 0.0f;  // 0 in full light … 1 in the building's own shadow
  std::uint32_t salt = 1;
};
void facade(Scene& s, const Facade& f);

// A tower block of glass and steel: bands of windows, lit at dusk, with a crown.
struct Tower {
  Region body;
  Rgb wall{0.3f, 0.35f, 0.45f};
  Rgb sky_tint{0.8f, 0.6f, 0.6f};  // what its glass reflects
  float lit = 0.4f;
  Rgb glow{1.0f, 0.82f, 0.5f};
  float floor_height = 0.012f;
  float spire = 0.0f;    // height of a spire on top, 0 for none
  bool stepped = false;  // setbacks near the top
  std::uint32_t salt = 1;
};
void tower(Scene& s, const Tower& t);

}  // namespace pictures
