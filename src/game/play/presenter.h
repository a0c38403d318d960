#pragma once
// Presenter: draws the game's frames for the App's draw hook. A frame in
// which anything could have changed the 3D picture is drawn whole; one in
// which only the interface changed is drawn again only where it changed,
// over the renderer's last image of the scene, and shown in part where the
// window can do that without a swap; one in which nothing changed is not
// drawn at all. Calls waiting for a drawn frame (screenshots) run once it
// is drawn.
//
// Not here: when frames come (the App's loop) or what else a frame does
// (sound, the heap, start-up figures: the application's own hook).

#include "kit/stage.h"

#include <glm/vec2.hpp>

class Main;

class Presenter {
 public:
  enum class Drawn {
    nothing,     // nothing changed: the screen still shows the last frame
    frame,       // a frame was drawn, for the App to swap onto the screen
    part_shown,  // the changed part was drawn and shown already: no swap
  };

  Presenter(Stage& stage, Main& main) : _stage(stage), _main(main) {}

  // whole: draw the whole frame (something of the scene changed, or a
  // scripted run that must show every frame).
  Drawn draw(bool whole);

 private:
  Stage& _stage;
  Main& _main;
  // The drawable's size at the last whole frame: a part is drawn over that
  // frame only while the size is the same (a browser's canvas may take its
  // new size a frame after the page's layout told of it).
  glm::ivec2 _whole_pixels{0};
};
