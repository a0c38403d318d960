#pragma once
// BoardScene: the game's real board scene without the controller, for the
// board's tests and the render benchmark: the game's start-up without Main
// over a NullWindow of the given viewport, on the null sound device, with
// its data from data_dir, and World, Fx and BoardView made as the
// controller makes them (in that order, the board given the effects). Time
// passes only as the caller steps it, in frames of a fixed length; the
// sound's clock follows the scene's time, so its throttle counts them.
//
// A GL context must be current (HeadlessGl) and at least as large as the
// viewport; pictures and sprites become GPU textures, and the catalogue's
// are let go with the scene, since they belong to that context.

#include "board/board_view.h"
#include "board/fx.h"
#include "board/world.h"
#include "kit/stage.h"
#include "play/startup.h"

#include "audio/audio.h"
#include "core/scene.h"
#include "image/image.h"
#include "platform/app.h"
#include "render/renderer.h"

#include <filesystem>
#include <string>

struct BoardScene {
  static constexpr double FRAME = 1.0 / 60.0;

  BoardScene(glm::ivec2 viewport, const std::filesystem::path& data_dir);
  ~BoardScene();
  BoardScene(const BoardScene&) = delete;
  BoardScene& operator=(const BoardScene&) = delete;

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

  glm::ivec2 pixels;
  const eng::Scene* sound_clock = nullptr;  // the scene whose time the sound's clock reads, once made
  Startup startup;
  eng::App& app;
  eng::Renderer& renderer;
  Stage& stage;
  eng::Audio& audio;  // Sfx's null device: its players tell what sounded
  World* world = nullptr;
  Fx* fx = nullptr;
  BoardView* board = nullptr;
};
