#pragma once
// BoardView: the 3D board on screen — a tray, one tile per cell showing its
// piece of the picture and an optional number, a soft contact shadow under
// the tray, and a photo sheet that can lay the whole picture over the
// tiles — and every animation of it: the drop onto a new board, the scatter
// into the shuffle, slides, the wobble of a tile that cannot move, the glow
// of a tile that comes home, the hint (a tile glowing in a cool light with
// an arrow on it the way it slides), the peek at the whole picture, the
// solve sequence, the lean toward the pointer and the idle bob of the menu.
//
// Frame: the board lies in the x–z plane centred on the origin, columns
// toward +x and rows toward +z (toward the viewer), one cell per world
// unit; tiles stand on y = 0 with their tops at H. Everything hangs under
// `pivot`, whose rotation is the lean and the bob; cell_at undoes it.
//
// Operations that start an animation return at once; those the controller
// waits for return the animation's length in seconds. Every animation is a
// tween bound to the node it moves (or whose material it changes), so it
// ends with that node: setup releases the old board, and nothing of it is
// touched again. The tile's movement that a later placement or slide must
// stop is kept per tile in `_tw`; a slide also stops the tile's wobble, so a
// slid tile always ends on its new cell.
//
// It knows no rules of the puzzle: it reads a Puzzle's cells where it is
// handed one. Needs a current GL context (programs, textures, labels).
// Not for: deciding what to animate when (Main) or framing the camera (World).

#include "rules/puzzle.h"

#include "core/node3d.h"
#include "core/random.h"
#include "core/ref.h"
#include "core/tween.h"
#include "image/texture.h"
#include "render/material.h"
#include "render/mesh_instance.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label3D;
}
class Fx;

class BoardView : public eng::Node3D {
 public:
  // Its source of random timings and heights is seeded from the game's origin.
  BoardView();

  static constexpr float S = 1.0f;        // cell pitch
  static constexpr float FOOT = 0.94f;    // a tile's side as a share of the pitch
  static constexpr float H = 0.26f;       // tile height: the plane of the tile tops
  static constexpr float R = 0.07f;       // radius of a tile's rounded edges
  static constexpr float TRAY_H = 0.22f;  // thickness of the tray
  static constexpr float PAD = 0.2f;      // the tray's margin around the cells

  // Moments of the animations that the controller and the attract loop time
  // their sounds by, in seconds from the call.
  static constexpr double HOPS_START = 0.45;  // scatter, after its delay: no tile hops earlier
  static constexpr double HOLE_LANDS = 0.6;   // solve_anim: the hole tile lands
  // How long a hint shows unless it is ended first.
  static constexpr double HINT_SHOWN = 5.0;

  // One tile: the group the animations move, the rounded body with its own
  // material, and the number label.
  struct Tile {
    eng::Node3D* node = nullptr;
    eng::MeshInstance* body = nullptr;
    std::shared_ptr<eng::Material> mat;
    eng::Label3D* label = nullptr;
  };

  // Settings the controller gives.
  Fx* fx = nullptr;  // the particle effects, used only when set
  bool numbers = false;
  float ghost = 0.12f;  // strength of the picture hint on the tray
  bool idle_bob = false;

  // The board now built; read by the controller, the tests and the harness.
  int n = 4;
  std::string key;
  eng::TextureRef tex;
  glm::vec4 accent{1.0f, 0.8f, 0.45f, 1.0f};
  eng::Node3D* pivot = nullptr;  // parent of everything on the board
  eng::MeshInstance* tray = nullptr;
  std::shared_ptr<eng::Material> tray_mat;
  eng::MeshInstance* shadow = nullptr;  // the contact shadow under the tray
  eng::MeshInstance* sheet = nullptr;
  std::shared_ptr<eng::Material> sheet_mat;
  std::vector<Tile> tiles;  // by tile id

  // --- Build and placement ---
  // Half the side of the tray: n × S / 2 + PAD.
  float half_extent() const;
  // Where a tile in cell i rests, in the pivot's frame.
  glm::vec3 cell_pos(int i) const;
  // The cell under a point given in scene coordinates, or −1.
  int cell_at(glm::vec3 scene_point) const;
  // Builds a board of size × size for the picture, every tile at home.
  void setup(int size, const std::string& picture);
  void set_numbers(bool on);
  // Fades the picture hint to v over 0.4 s; before a board exists only
  // the strength for the next one changes.
  void set_ghost(float v);
  // Puts every tile where p has it, at once.
  void place_all(const Puzzle& p);

  // --- Animations ---
  double intro(const Puzzle* p = nullptr, double delay = 0.0);
  double scatter(const Puzzle& p, double delay = 0.0);
  double slide(const std::vector<Puzzle::MoveRecord>& moves, bool quick = false);
  void wobble(int tile);
  void glow_home(int tile);
  // The hint for p: the tile in cell, next to the gap, breathes in the
  // hint's light with an arrow on its top pointing the way it slides, for
  // HINT_SHOWN; a hint before it ends at once.
  void show_hint(const Puzzle& p, int cell);
  // The hint fades out quickly, if one shows.
  void end_hint();
  void set_peek(bool on);
  double solve_anim();
  // Aims the lean at v, each component clamped to −1 … 1.
  void lean(glm::vec2 v);

  // --- State, for the tests and the harness ---
  bool peeked() const { return _peek; }
  // The tile the hint shows, or −1, and its arrow (null without a hint).
  int hinted_tile() const { return _hint_tile; }
  eng::MeshInstance* hint_arrow() const { return _hint_arrow.get(); }
  glm::vec2 tilt() const { return _tilt; }
  // Whether the tile's tracked movement is still running.
  bool tile_moving(int id) const;
  // World units of one font pixel of the number labels on an n×n board.
  static float label_pixel(int n);

 protected:
  void on_enter() override;
  void on_step(double dt) override;

 private:
  using TweenRef = std::shared_ptr<eng::Tween>;
  // The tile that the hole stands for, in the bottom-right cell when solved.
  int hole_tile() const { return n * n - 1; }
  const Tile* find(int id) const;
  Tile make_tile(int id, const std::shared_ptr<eng::Mesh>& mesh,
                 const std::shared_ptr<eng::Mesh>& shadow_mesh, const eng::ProgramRef& program);
  // The tile's position, rotation and scale as values a tween moves.
  static eng::Prop<glm::vec3> position_of(eng::Node3D* node);
  static eng::Prop<glm::vec3> rotation_of(eng::Node3D* node);
  static eng::Prop<glm::vec3> scale_of(eng::Node3D* node);
  // Stops what a tile runs in one of the maps, and forgets it.
  static void stop(std::map<int, TweenRef>& running, int id);
  // The landing squash.
  void land(eng::Node3D* node);
  // A flight of the hole tile between its home cell and a pose in the air
  // above the board (board_view.cpp: off in the scatter, back in the solve).
  struct HoleFlight;
  // Flies node, the hole tile, after delay, calls then when it has arrived,
  // and records the flight as the tile's movement.
  void fly_hole(eng::Node3D* node, const HoleFlight& flight, double delay, std::function<void()> then);
  // The glow of a tile in colour: from 1 to 0 when it comes home, a pulse
  // in the solve wave, the hint's breath; a new glow of a tile replaces the
  // one it runs.
  TweenRef start_glow(int id, glm::vec4 colour);
  // The hint's glow and arrow at strength k (0 … 1) of their look, the
  // arrow pushed push (0 … 1) of its way along.
  void pose_hint(float k, float push);
  // The hint gone at once: its glow stopped, its arrow taken away.
  void clear_hint();
  // A point on the board, in the pivot's frame, carried into the scene.
  glm::vec3 to_scene(glm::vec3 board_point) const;
  // The photo sheet out of sight, and its running fade stopped.
  void hide_sheet();
  void stop_sheet_fade();
  // Everything that happens when the hole tile lands in the solve.
  void solve_landing();
  float random(float lo, float hi);

  std::map<int, TweenRef> _tw;       // the tiles' tracked movements
  std::map<int, TweenRef> _wobbles;  // running wobbles, stopped by a slide of that tile
  std::map<int, TweenRef> _glows;
  TweenRef _sheet_tw;  // the running peek fade
  int _hint_tile = -1;
  // Where the hint's tile slides, in the pivot's frame: a unit step.
  glm::vec3 _hint_way{0.0f};
  eng::Ref<eng::MeshInstance> _hint_arrow;
  std::shared_ptr<eng::Material> _hint_arrow_mat;
  bool _peek = false;
  glm::vec2 _tilt{0.0f};
  glm::vec2 _tilt_want{0.0f};
  double _bob_t = 0.0;
  eng::Random _random;
};
