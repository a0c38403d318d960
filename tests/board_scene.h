#pragma once
// BoardScene: the game's real board scene without the controller, for the
// board's tests and the render benchmark: an App over a NullWindow of the
// given viewport, the renderer, and World, Fx and BoardView made as the
// controller makes them (in that order, the board given the effects), with
// Game and Sfx on a null sound device. Time passes only as the caller
// steps it, in frames of a fixed length.
//
// A GL context must be current (HeadlessGl) and at least as large as the
// viewport; pictures and sprites become GPU textures.

#include "board/board_view.h"
#include "board/fx.h"
#include "board/world.h"
#include "kit/stage.h"

#include "audio/audio.h"
#include "image/image.h"
#include "platform/app.h"
#include "render/renderer.h"

#include <memory>
#include <string>

struct BoardScene {
  static constexpr double FRAME = 1.0 / 60.0;

  explicit BoardScene(glm::ivec2 viewport, float content_scale = 1.0f);
  ~BoardScene();

  // A board of size n for the picture, framed into the whole viewport
  // (or into rect) at once, its background set, settled.
  void build(int n, const std::string& picture, glm::vec4 rect = {0, 0, 1, 1});
  // Steps the scene through seconds of frames.
  void run(double seconds);
  // One frame of FRAME seconds.
  void step() { app.scene().frame(FRAME); }
  // Draws the frame.
  void draw();
  // Draws the frame and reads it back.
  eng::Image shot();
  // The pixel (x right, y down) where a point of the scene appears.
  glm::vec2 to_pixel(glm::vec3 point) const;
  // The pixel at the centre of the top of the tile in cell i, as it rests.
  glm::vec2 tile_top_pixel(int cell) const;
  // The number of nodes in a subtree, its root included.
  static int count_nodes(const eng::Node& node);
  // How many of Sfx's players are busy with the sound of that name.
  int sounding(const std::string& name) const;

  // First, so that the renderer below finds its programs wherever the test
  // runs: everything the scene reads comes from the source tree.
  struct DataRoots {
    DataRoots();
  } roots;
  glm::ivec2 pixels;
  eng::Audio* audio = nullptr;  // Sfx's null device: its players tell what sounded
  eng::App app;
  eng::Renderer renderer;
  Stage stage;
  World* world = nullptr;
  Fx* fx = nullptr;
  BoardView* board = nullptr;
};
