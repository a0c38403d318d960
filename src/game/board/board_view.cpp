#include "board/board_view.h"

#include "board/fx.h"
#include "board/meshes.h"
#include "board/shader_param.h"
#include "kit/colour.h"
#include "kit/ui.h"
#include "rules/game.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "core/scene.h"
#include "text_render/label3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

using eng::Curve;
using eng::Ease;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TILT = 0.035f;      // radians of lean at full deflection
constexpr float TILT_RATE = 4.0f;   // share of the remaining lean covered per second
constexpr float TILT_SNAP = 1e-4f;  // nearer than this the lean is where it is aimed
constexpr float TRAY_RADIUS = 0.16f;
constexpr int EDGE_STEPS = 4;  // segments of a rounded edge of the tray and of a tile
// The labels' size and the sheet's corner radius are set for a board of
// this size: labels shrink on bigger boards, corners with the cells on any.
constexpr int REFERENCE_SIZE = 4;
constexpr float SHEET_CORNER = 0.025f;  // radius of the sheet's corners at REFERENCE_SIZE
constexpr float SHADOW_ALPHA = 0.55f;
constexpr int LABEL_FONT_SIZE = 64;
constexpr int LABEL_WEIGHT = 800;
// The numbers' em as a share of the cell pitch at REFERENCE_SIZE, and how
// much of the cells' shrinking on bigger boards they follow: less than all
// of it, so that a 6×6 board's numbers stay readable on a phone.
constexpr float LABEL_EM = 0.30f;
constexpr float LABEL_SHRINK = 0.3f;
// A dark rim as wide as a stroke of the digits keeps them readable on bright pictures.
constexpr int LABEL_OUTLINE = 16;
constexpr glm::vec4 LABEL_COLOUR{1.0f, 1.0f, 1.0f, 0.97f};
constexpr glm::vec4 LABEL_OUTLINE_COLOUR{0.0f, 0.0f, 0.0f, 0.85f};
constexpr glm::vec4 GLOW_COLOUR{1.0f, 0.82f, 0.45f, 1.0f};
// The hint: a cool light, unlike the home glow's warm one, that breathes
// between its low and its high once a breath, and a white arrow with a dark
// halo, a share of the cell wide, lying just above the number, that nudges
// a little the way it points with each breath. Glow and arrow come up and
// go down over HINT_FADE.
constexpr glm::vec4 HINT_GLOW_COLOUR{0.42f, 0.86f, 1.0f, 1.0f};
constexpr float HINT_GLOW_LOW = 0.3f;
constexpr float HINT_GLOW_HIGH = 0.8f;
constexpr double HINT_BREATH = 1.1;
constexpr double HINT_FADE = 0.25;
constexpr glm::vec4 HINT_ARROW{1.0f, 1.0f, 1.0f, 0.97f};
constexpr glm::vec4 HINT_ARROW_HALO{0.02f, 0.05f, 0.1f, 0.7f};
constexpr float HINT_ARROW_SIDE = 0.64f;
constexpr float HINT_ARROW_LIFT = 0.005f;
constexpr float HINT_ARROW_PUSH = 0.09f;
constexpr glm::vec4 HOME_SPARKS{1.0f, 0.85f, 0.5f, 1.0f};
constexpr glm::vec4 LANDING_BURST{1.0f, 0.9f, 0.65f, 1.0f};
// Transparent things draw in rising priority: the shadow under the tray,
// then the numbers on the tiles, then the sheet over them.
constexpr int SHADOW_PRIORITY = -1;
constexpr int LABEL_PRIORITY = 1;
constexpr int SHEET_PRIORITY = 2;
constexpr float SHINE_REST = -1.0f;                      // the sheet's shine band where none shows
constexpr glm::vec3 TILE_TOP{0.0f, BoardView::H, 0.0f};  // from a tile's foot to the middle of its top
// Heights over the tile tops: the numbers lie just above them, and the
// sheet above the numbers.
constexpr float LABEL_LIFT = 0.004f;
constexpr float SHEET_LIFT = 0.006f;

// The drop of intro: each tile falls for DROP_FALL seconds, from a tilt of
// up to DROP_TILT radians either way about x and z.
constexpr double DROP_FALL = 0.55;
constexpr float DROP_TILT = 0.4f;
// The radians a tile leans toward where it goes at the middle of a hop of
// the scatter, and of a slide.
constexpr float HOP_LEAN = 0.25f;
constexpr float SLIDE_LEAN = 0.12f;
// Each further tile of one move slides this much longer, so a run of tiles
// draws apart on the way and closes up at the end.
constexpr double SLIDE_STAGGER = 0.015;
// The solve: the glow wave's peak, and the sheet, which starts to fade in
// SHEET_DELAY after the landing and SHEET_DELAY_PER_SIZE later for every
// cell of the board's side, as the wave takes longer to cross a bigger board.
constexpr float GLOW_PEAK = 0.9f;
constexpr double SHEET_DELAY = 0.35;
constexpr double SHEET_DELAY_PER_SIZE = 0.05;
constexpr double SHEET_FADE = 0.6;
// The idle bob's radians of sway on each axis.
constexpr float BOB = 0.02f;

float sign(float v) {
  return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

}  // namespace

float BoardView::half_extent() const {
  return n * S * 0.5f + PAD;
}

glm::vec3 BoardView::cell_pos(int i) const {
  const float mid = (n - 1) * 0.5f;
  return {(i % n - mid) * S, 0.0f, (i / n - mid) * S};
}

int BoardView::cell_at(glm::vec3 scene_point) const {
  const glm::vec3 p = pivot ? pivot->to_local(scene_point) : scene_point;
  const int col = static_cast<int>(std::floor(p.x / S + n * 0.5f));
  const int row = static_cast<int>(std::floor(p.z / S + n * 0.5f));
  if (col < 0 || col >= n || row < 0 || row >= n) return -1;
  return row * n + col;
}

float BoardView::label_pixel(int size) {
  const float shrink =
      static_cast<float>(REFERENCE_SIZE) / static_cast<float>(std::max(size, REFERENCE_SIZE));
  return LABEL_EM * S / LABEL_FONT_SIZE * std::pow(shrink, LABEL_SHRINK);
}

BoardView::BoardView() : _random(Game::get().fresh_seed()) {}

void BoardView::on_enter() {
  if (!pivot) pivot = emplace_child<eng::Node3D>("pivot");
}

const BoardView::Tile* BoardView::find(int id) const {
  return id >= 0 && id < static_cast<int>(tiles.size()) ? &tiles[id] : nullptr;
}

bool BoardView::tile_moving(int id) const {
  const auto it = _tw.find(id);
  return it != _tw.end() && it->second && it->second->running();
}

eng::Prop<glm::vec3> BoardView::position_of(eng::Node3D* node) {
  return eng::prop(node, &eng::Node3D::position, &eng::Node3D::set_position);
}

eng::Prop<glm::vec3> BoardView::rotation_of(eng::Node3D* node) {
  return eng::prop(node, &eng::Node3D::rotation, &eng::Node3D::set_rotation);
}

eng::Prop<glm::vec3> BoardView::scale_of(eng::Node3D* node) {
  return eng::prop(node, &eng::Node3D::scale, &eng::Node3D::set_scale);
}

void BoardView::stop(std::map<int, TweenRef>& running, int id) {
  const auto it = running.find(id);
  if (it == running.end()) return;
  if (it->second) it->second->kill();
  running.erase(it);
}

float BoardView::random(float lo, float hi) {
  return static_cast<float>(_random.range(lo, hi));
}

glm::vec3 BoardView::to_scene(glm::vec3 board_point) const {
  return pivot ? pivot->to_global(board_point) : board_point;
}

// --- Build and placement ------------------------------------------------------

BoardView::Tile BoardView::make_tile(int id, const std::shared_ptr<eng::Mesh>& mesh,
                                     const std::shared_ptr<eng::Mesh>& shadow_mesh,
                                     const eng::ProgramRef& program) {
  Tile t;
  t.node = pivot->emplace_child<eng::Node3D>("tile " + std::to_string(id));
  t.mat = std::make_shared<eng::Material>(program);
  t.mat->set("photo", tex);
  t.mat->set("home", glm::vec2(id % n, id / n));
  t.mat->set("n", static_cast<float>(n));
  t.mat->set("foot", FOOT);
  t.mat->set("glow_color", GLOW_COLOUR);
  t.mat->glows = false;  // until its "glow" is raised
  t.body = t.node->emplace_child<eng::MeshInstance>(mesh, t.mat);
  t.body->set_position({0.0f, H * 0.5f, 0.0f});
  t.body->shadow_mesh = shadow_mesh;

  const float pixel = label_pixel(n);
  t.label = t.node->emplace_child<eng::Label3D>(Ui::font(LABEL_WEIGHT), std::to_string(id + 1));
  t.label->set_size(LABEL_FONT_SIZE * pixel);
  t.label->set_outline(LABEL_OUTLINE * pixel, LABEL_OUTLINE_COLOUR);
  t.label->set_colour(LABEL_COLOUR);
  t.label->set_align(eng::HAlign::left);
  t.label->material->priority = LABEL_PRIORITY;
  t.label->material->glows = false;
  // The number starts near the top-left corner of the tile top.
  t.label->set_position({-FOOT * 0.32f, H + LABEL_LIFT, -FOOT * 0.3f});
  t.label->set_visible(numbers);

  t.node->set_position(cell_pos(id));
  return t;
}

void BoardView::setup(int size, const std::string& picture) {
  for (auto& [id, tween] : _tw)
    if (tween) tween->kill();
  _tw.clear();
  // The other animations are bound to the nodes released below and end
  // with them; forgetting them is all that is left.
  _wobbles.clear();
  _glows.clear();
  _sheet_tw.reset();
  _hint_tile = -1;
  if (!pivot) pivot = emplace_child<eng::Node3D>("pivot");
  while (pivot->child_count() > 0) pivot->remove_child(pivot->child(pivot->child_count() - 1));
  tiles.clear();
  tray = shadow = sheet = nullptr;

  n = size;
  key = picture;
  tex = Photos::texture(key);
  accent = Photos::accent(key);
  _peek = false;

  const float outer = n * S + 2 * PAD;
  tray_mat = std::make_shared<eng::Material>(eng::Program::load("shaders/tray.glsl"));
  tray_mat->set("photo", tex);
  tray_mat->set("n", static_cast<float>(n));
  tray_mat->set("inner", n * S);
  tray_mat->set("outer", outer);
  tray_mat->set("foot", FOOT);
  tray_mat->set("ghost", ghost);
  tray_mat->set("accent", accent);
  tray_mat->glows = false;  // until its "pulse" is raised
  tray = pivot->emplace_child<eng::MeshInstance>(
      Meshes::rounded_box({outer, TRAY_H, outer}, TRAY_RADIUS, EDGE_STEPS), tray_mat);
  tray->set_position({0.0f, -TRAY_H / 2 - 0.005f, 0.0f});  // its top just under the tiles' feet
  // The tray only receives shadows: nothing it could shade lies under the
  // sun's light, so leaving it out of the shadow map halves that pass.
  tray->casts_shadow = false;

  // A round shadow fading out toward its rim, half again as wide as the
  // tray, a little under its bottom.
  auto shade = std::make_shared<eng::Material>(eng::Program::load("shaders/unlit.glsl"));
  shade->set("tex", Meshes::soft_dot(128, 1.4f));
  shade->set("albedo", glm::vec4(0.0f, 0.0f, 0.0f, SHADOW_ALPHA));
  shade->blend = eng::Material::Blend::alpha;
  shade->depth_write = false;
  shade->priority = SHADOW_PRIORITY;
  shade->glows = false;
  shadow = pivot->emplace_child<eng::MeshInstance>(eng::Mesh::plane(glm::vec2(1.5f * outer)), shade);
  shadow->set_position({0.0f, -TRAY_H - 0.05f, 0.0f});
  shadow->casts_shadow = false;

  const auto tile_mesh = Meshes::rounded_box({FOOT * S, H, FOOT * S}, R, EDGE_STEPS);
  // The shadow is soft: a tenth of the triangles casts the same one, and
  // the shadow map of a moving board is redrawn every frame.
  const auto tile_shadow = Meshes::rounded_box({FOOT * S, H, FOOT * S}, R, 1);
  const auto tile_program = eng::Program::load("shaders/tile.glsl");
  for (int id = 0; id < n * n; ++id) tiles.push_back(make_tile(id, tile_mesh, tile_shadow, tile_program));

  sheet_mat = std::make_shared<eng::Material>(eng::Program::load("shaders/photo_plane.glsl"));
  sheet_mat->set("photo", tex);
  sheet_mat->set("alpha", 0.0f);
  sheet_mat->set("radius", SHEET_CORNER / n * REFERENCE_SIZE);
  sheet_mat->blend = eng::Material::Blend::alpha;
  sheet_mat->depth_write = false;
  sheet_mat->priority = SHEET_PRIORITY;
  sheet_mat->glows = false;  // until its shine sweeps
  const float span = n * S - (1.0f - FOOT) * S;
  sheet = pivot->emplace_child<eng::MeshInstance>(eng::Mesh::plane(glm::vec2(span)), sheet_mat);
  sheet->set_position({0.0f, H + SHEET_LIFT, 0.0f});
  sheet->casts_shadow = false;
  sheet->set_visible(false);
}

void BoardView::set_numbers(bool on) {
  numbers = on;
  for (int id = 0; id < static_cast<int>(tiles.size()); ++id)
    tiles[id].label->set_visible(on && id != hole_tile());
}

void BoardView::set_ghost(float v) {
  ghost = v;
  if (!tray) return;
  tray->create_tween()->to(shader_param<float>(tray_mat, "ghost"), v, 0.4);
}

void BoardView::place_all(const Puzzle& p) {
  for (int i = 0; i < static_cast<int>(p.cells.size()); ++i) {
    const int id = p.cells[i];
    const Tile* t = find(id);
    if (!t) continue;
    stop(_tw, id);
    // A wobble would put the tile back where it began.
    stop(_wobbles, id);
    t->node->set_position(cell_pos(i));
    t->node->set_rotation(glm::vec3(0.0f));
    t->node->set_scale(glm::vec3(1.0f));
    t->node->set_visible(true);
  }
  if (const Tile* hole = find(hole_tile())) hole->node->set_visible(p.is_solved());
  set_numbers(numbers);
  hide_sheet();
}

void BoardView::hide_sheet() {
  if (!sheet) return;
  sheet->set_visible(false);
  sheet_mat->set("alpha", 0.0f);
}

void BoardView::stop_sheet_fade() {
  if (_sheet_tw) _sheet_tw->kill();
  _sheet_tw.reset();
}

// --- Animations ------------------------------------------------------------------

double BoardView::intro(const Puzzle* p, double delay) {
  hide_sheet();
  const int count = n * n, hole = hole_tile();
  std::vector<int> target(count);
  for (int i = 0; i < count; ++i) target[i] = i;
  if (p)
    for (int i = 0; i < count && i < static_cast<int>(p->cells.size()); ++i)
      if (p->cells[i] >= 0 && p->cells[i] < count) target[p->cells[i]] = i;
  const bool hide_hole = p && !p->is_solved();

  double duration = 0.0;
  for (int id = 0; id < static_cast<int>(tiles.size()); ++id) {
    eng::Node3D* node = tiles[id].node;
    const int cell = target[id], c = cell % n, r = cell / n;
    // The drop sweeps from the top-left cell, one diagonal every 0.045 s.
    const double d = delay + (c + r) * 0.045;
    const glm::vec3 to = cell_pos(cell);
    if (hide_hole && id == hole) {
      node->set_visible(false);
      continue;
    }
    node->set_visible(true);
    // Up above its cell, higher toward the bottom-right, a little farther
    // from the viewer, tilted and shrunk; it is upright and full-sized
    // before its bouncing fall ends.
    node->set_position(to + glm::vec3(0.0f, 3.0f + (c + r) * 0.1f, -0.6f));
    node->set_rotation({random(-DROP_TILT, DROP_TILT), 0.0f, random(-DROP_TILT, DROP_TILT)});
    node->set_scale(glm::vec3(0.7f));
    auto t = node->create_tween();
    t->parallel();
    t->to(position_of(node), to, DROP_FALL).delay(d).curve(Curve::BOUNCE, Ease::EASE_OUT);
    t->to(rotation_of(node), glm::vec3(0.0f), 0.45).delay(d).curve(Curve::CUBIC, Ease::EASE_OUT);
    t->to(scale_of(node), glm::vec3(1.0f), 0.4).delay(d).curve(Curve::BACK, Ease::EASE_OUT);
    _tw[id] = t;
    duration = std::max(duration, d + DROP_FALL);
  }
  return duration;
}

void BoardView::land(eng::Node3D* node) {
  node->set_rotation(glm::vec3(0.0f));
  // Flattened and widened for an instant, then springing back.
  auto t = node->create_tween();
  t->to(scale_of(node), glm::vec3(1.05f, 0.85f, 1.05f), 0.06);
  t->to(scale_of(node), glm::vec3(1.0f), 0.18).curve(Curve::BACK, Ease::EASE_OUT);
}

// The hole tile's flight: its position, rotation and scale move together
// over one time, each along its own curve (linear where none is named),
// between the cell and a pose in the air, up and to the right and away.
struct BoardView::HoleFlight {
  struct Easing {
    Curve curve = Curve::LINEAR;
    Ease direction = Ease::EASE_IN_OUT;
  };
  // The pose in the air: offset from the home cell, rotation and scale.
  glm::vec3 air;
  glm::vec3 air_turn;
  float air_scale = 1.0f;
  // Down from the air into the cell, at rest there; else up from the cell,
  // turned and sized as the tile stands.
  bool homeward = false;
  double seconds = 0.0;
  Easing move, turn, size;
};

void BoardView::fly_hole(eng::Node3D* node, const HoleFlight& flight, double delay,
                         std::function<void()> then) {
  const int hole = hole_tile();
  const glm::vec3 home = cell_pos(hole), air = home + flight.air;
  node->set_visible(true);
  if (flight.homeward) {
    node->set_position(air);
    node->set_rotation(flight.air_turn);
    node->set_scale(glm::vec3(flight.air_scale));
  } else {
    node->set_position(home);
  }
  auto t = node->create_tween();
  t->to(position_of(node), flight.homeward ? home : air, flight.seconds)
      .delay(delay)
      .curve(flight.move.curve, flight.move.direction);
  t->with()
      .to(rotation_of(node), flight.homeward ? glm::vec3(0.0f) : flight.air_turn, flight.seconds)
      .delay(delay)
      .curve(flight.turn.curve, flight.turn.direction);
  t->with()
      .to(scale_of(node), glm::vec3(flight.homeward ? 1.0f : flight.air_scale), flight.seconds)
      .delay(delay)
      .curve(flight.size.curve, flight.size.direction);
  t->call(std::move(then));
  _tw[hole] = t;
}

double BoardView::scatter(const Puzzle& p, double delay) {
  const int hole = hole_tile();
  // Flown off, shrinking, and gone at delay + 0.7 s, before the first hop lands.
  static constexpr HoleFlight EXIT{.air = {0.6f, 4.5f, -1.5f},
                                   .air_turn = {-0.6f, 0.8f, 0.3f},
                                   .air_scale = 0.3f,
                                   .seconds = 0.7,
                                   .move = {Curve::CUBIC, Ease::EASE_IN},
                                   .size = {Curve::CUBIC, Ease::EASE_IN}};
  if (const Tile* h = find(hole)) {
    eng::Node3D* node = h->node;
    fly_hole(node, EXIT, delay, [node] { node->set_visible(false); });
  }

  const double start = delay + HOPS_START;
  double end = start;
  for (int i = 0; i < static_cast<int>(p.cells.size()); ++i) {
    const int id = p.cells[i];
    const Tile* tile = find(id);
    if (!tile || id == hole) continue;
    eng::Node3D* node = tile->node;
    const glm::vec3 from = node->position(), to = cell_pos(i);
    const float dist = glm::distance(from, to);
    // The tiles set off within 0.35 s of each other; a longer way takes a
    // longer and higher hop, a tile staying put still hops in place.
    const double d = start + _random.unit() * 0.35;
    const double hop = 0.5 + std::min(dist * 0.05, 0.25);
    const float height = 0.45f + dist * 0.08f;
    const float lean_z = HOP_LEAN * sign(to.z - from.z), lean_x = -HOP_LEAN * sign(to.x - from.x);
    auto t = node->create_tween();
    t->wait(d);
    t->method(
         [node, from, to, height, lean_x, lean_z](double k) {
           const float f = static_cast<float>(k), s = std::sin(f * PI);
           const glm::vec3 at = from + (to - from) * f;
           node->set_position({at.x, s * height, at.z});
           node->set_rotation({s * lean_z, 0.0f, s * lean_x});
         },
         hop)
        .curve(Curve::SINE);
    t->call([this, node] { land(node); });
    _tw[id] = t;
    end = std::max(end, d + hop);
  }
  return end;
}

double BoardView::slide(const std::vector<Puzzle::MoveRecord>& moves, bool quick) {
  const double base = quick ? 0.11 : 0.15;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    const int id = moves[k].tile;
    const Tile* tile = find(id);
    if (!tile) continue;
    stop(_tw, id);
    stop(_wobbles, id);
    eng::Node3D* node = tile->node;
    const glm::vec3 from(node->position().x, 0.0f, node->position().z), to = cell_pos(moves[k].to);
    const glm::vec3 dir = glm::distance(from, to) > 0.0f ? glm::normalize(to - from) : glm::vec3(0.0f);
    auto t = node->create_tween();
    t->method(
         [node, from, to, dir](double x) {
           const float f = static_cast<float>(x), s = std::sin(std::clamp(f, 0.0f, 1.0f) * PI);
           node->set_position(from + (to - from) * f + glm::vec3(0.0f, 0.07f * s, 0.0f));
           node->set_rotation({dir.z * s * SLIDE_LEAN, 0.0f, -dir.x * s * SLIDE_LEAN});
         },
         base + static_cast<double>(k) * SLIDE_STAGGER)
        .curve(Curve::CUBIC, Ease::EASE_OUT);
    t->call([node, to] {
      node->set_position(to);
      node->set_rotation(glm::vec3(0.0f));
    });
    _tw[id] = t;
  }
  return base + static_cast<double>(moves.size()) * SLIDE_STAGGER;
}

void BoardView::wobble(int id) {
  const Tile* tile = find(id);
  if (!tile || tile_moving(id)) return;
  // A second tap restarts the wobble rather than running two at once.
  stop(_wobbles, id);
  eng::Node3D* node = tile->node;
  const glm::vec3 at = node->position();
  // Four ever smaller swings about the vertical axis, with a lesser roll.
  auto t = node->create_tween();
  for (int j = 0; j < 4; ++j) {
    const float a = 0.05f * (1.0f - 0.22f * j) * (j % 2 == 0 ? 1.0f : -1.0f);
    t->to(rotation_of(node), glm::vec3(0.0f, a, 0.6f * a), 0.04);
  }
  t->to(rotation_of(node), glm::vec3(0.0f), 0.05);
  t->call([node, at] { node->set_position(at); });
  _wobbles[id] = t;
}

BoardView::TweenRef BoardView::start_glow(int id, glm::vec4 colour) {
  stop(_glows, id);
  tiles[id].mat->set("glow_color", colour);
  auto t = tiles[id].node->create_tween();
  _glows[id] = t;
  return t;
}

void BoardView::glow_home(int id) {
  const Tile* tile = find(id);
  if (!tile) return;
  start_glow(id, GLOW_COLOUR)
      ->from_to(glowing_param(tile->mat, "glow", 0.0f), 1.0f, 0.0f, 0.9)
      .curve(Curve::CUBIC, Ease::EASE_OUT);
  if (fx)
    fx->burst(to_scene(tile->node->position() + TILE_TOP), HOME_SPARKS, 8, 1.6f, 0.1f, "spark", 0.55f, -1.0f);
}

void BoardView::show_hint(const Puzzle& p, int cell) {
  clear_hint();
  const int id = cell >= 0 && cell < static_cast<int>(p.cells.size()) ? p.cells[cell] : -1;
  const Tile* tile = find(id);
  const glm::vec3 way = cell_pos(p.hole()) - cell_pos(cell);
  // Only a tile next to the gap has one step to show.
  if (!tile || id == hole_tile() || std::abs(glm::length(way) - S) > 1e-4f) return;
  _hint_tile = id;
  _hint_way = way / S;

  _hint_arrow_mat = std::make_shared<eng::Material>(eng::Program::load("shaders/hint_arrow.glsl"));
  _hint_arrow_mat->set("color", HINT_ARROW);
  _hint_arrow_mat->set("halo", HINT_ARROW_HALO);
  _hint_arrow_mat->set("alpha", 0.0f);
  _hint_arrow_mat->blend = eng::Material::Blend::alpha;
  _hint_arrow_mat->depth_write = false;
  _hint_arrow_mat->priority = LABEL_PRIORITY;
  _hint_arrow_mat->glows = false;
  auto* arrow = tile->node->emplace_child<eng::MeshInstance>(eng::Mesh::plane(glm::vec2(HINT_ARROW_SIDE * S)),
                                                             _hint_arrow_mat);
  arrow->casts_shadow = false;
  // The arrow is drawn toward the plane's +x: a turn about the vertical
  // points it along the way, toward +z (down the board) as well.
  arrow->set_rotation({0.0f, std::atan2(-_hint_way.z, _hint_way.x), 0.0f});
  _hint_arrow = {arrow, arrow->life()};
  pose_hint(0.0f, 0.0f);

  // It comes up, breathes (the arrow nudging the way with each breath) and
  // goes down again over its time, then ends.
  start_glow(id, HINT_GLOW_COLOUR)
      ->method(
          [this](double k) {
            const double at = k * HINT_SHOWN;
            const double envelope = std::min({1.0, at / HINT_FADE, (HINT_SHOWN - at) / HINT_FADE});
            const double breath = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * at / HINT_BREATH);
            pose_hint(static_cast<float>(envelope), static_cast<float>(breath));
          },
          HINT_SHOWN)
      .call([this] { end_hint(); });
}

void BoardView::pose_hint(float k, float push) {
  const Tile* tile = find(_hint_tile);
  if (!tile) return;
  glowing_param(tile->mat, "glow", 0.0f).set(k * (HINT_GLOW_LOW + (HINT_GLOW_HIGH - HINT_GLOW_LOW) * push));
  if (eng::MeshInstance* arrow = _hint_arrow.get()) {
    _hint_arrow_mat->set("alpha", k);
    arrow->set_position(glm::vec3(0.0f, H + HINT_ARROW_LIFT, 0.0f) + _hint_way * (HINT_ARROW_PUSH * push));
  }
}

void BoardView::end_hint() {
  const Tile* tile = find(_hint_tile);
  if (!tile) return;
  // The glow and the arrow fade from where they stand.
  start_glow(_hint_tile, HINT_GLOW_COLOUR)->to(glowing_param(tile->mat, "glow", 0.0f), 0.0f, HINT_FADE);
  if (eng::MeshInstance* arrow = _hint_arrow.get()) {
    auto t = arrow->create_tween();
    t->to(shader_param<float>(_hint_arrow_mat, "alpha"), 0.0f, HINT_FADE);
    t->call([arrow] { arrow->queue_free(); });
  }
  _hint_tile = -1;
  _hint_arrow = {};
}

void BoardView::clear_hint() {
  const Tile* tile = find(_hint_tile);
  if (!tile) return;
  stop(_glows, _hint_tile);
  glowing_param(tile->mat, "glow", 0.0f).set(0.0f);
  if (eng::MeshInstance* arrow = _hint_arrow.get()) tile->node->remove_child(arrow);
  _hint_tile = -1;
  _hint_arrow = {};
}

void BoardView::set_peek(bool on) {
  if (on == _peek) return;
  _peek = on;
  stop_sheet_fade();
  if (!sheet) return;
  sheet->set_visible(true);
  // Almost opaque while on, the tiles showing through only faintly; it
  // comes quickly and goes a little slower.
  auto t = sheet->create_tween();
  t->to(shader_param<float>(sheet_mat, "alpha"), on ? 0.94f : 0.0f, on ? 0.18 : 0.25);
  if (!on) t->call([s = sheet] { s->set_visible(false); });
  _sheet_tw = t;
}

double BoardView::solve_anim() {
  const int hole = hole_tile();
  // It falls faster and faster, its turn and size settling early.
  static constexpr HoleFlight RETURN{.air = {0.5f, 4.0f, -1.2f},
                                     .air_turn = {-0.5f, 0.7f, 0.3f},
                                     .air_scale = 0.4f,
                                     .homeward = true,
                                     .seconds = HOLE_LANDS,
                                     .move = {Curve::CUBIC, Ease::EASE_IN},
                                     .turn = {Curve::CUBIC, Ease::EASE_OUT},
                                     .size = {Curve::CUBIC, Ease::EASE_OUT}};
  if (const Tile* tile = find(hole)) {
    tile->label->set_visible(false);
    fly_hole(tile->node, RETURN, 0.0, [this] { solve_landing(); });
  }
  return HOLE_LANDS + SHEET_DELAY + n * SHEET_DELAY_PER_SIZE + SHEET_FADE;
}

void BoardView::solve_landing() {
  const int hole = hole_tile();
  const glm::vec3 home = cell_pos(hole);
  land(tiles[hole].node);
  if (Sfx::exists()) Sfx::get().play(cues::DROP);
  if (Game::exists()) Game::get().vibrate(40);
  if (fx) {
    // The ring lies just above the tile tops and spreads over the board.
    fx->ring(to_scene(home + glm::vec3(0.0f, H + 0.02f, 0.0f)), lighten(accent, 0.3f), 2.4f, 0.5);
    fx->burst(to_scene(home + TILE_TOP), LANDING_BURST, 26, 3.0f, 0.12f, "dot", 0.8f);
  }
  for (const Tile& t : tiles) t.label->set_visible(false);

  // The glow wave, from the bottom-right cell where the last tile landed,
  // one diagonal every 0.05 s: each tile flares quickly and fades slowly.
  for (int id = 0; id < static_cast<int>(tiles.size()); ++id) {
    const int c = id % n, r = id / n;
    auto param = glowing_param(tiles[id].mat, "glow", 0.0f);
    auto t = start_glow(id, GLOW_COLOUR);
    t->wait(((n - 1 - c) + (n - 1 - r)) * 0.05);
    t->from_to(param, 0.0f, GLOW_PEAK, 0.12);
    t->from_to(param, GLOW_PEAK, 0.0f, 0.5);
  }

  // The sheet lays the whole picture over the board for good. A peek fade
  // still running would hide it again when it ends.
  stop_sheet_fade();
  _peek = false;
  sheet->set_visible(true);
  sheet_mat->set("alpha", 0.0f);
  auto sheet_fade = sheet->create_tween();
  sheet_fade->wait(SHEET_DELAY + n * SHEET_DELAY_PER_SIZE);
  sheet_fade->from_to(shader_param<float>(sheet_mat, "alpha"), 0.0f, 1.0f, SHEET_FADE);
  // Then a band of light sweeps over it, from before one corner to past the opposite one.
  auto shine = glowing_param(sheet_mat, "shine", SHINE_REST);
  sheet_fade->from_to(shine, -0.4f, 1.4f, 1.1).curve(Curve::SINE);
  sheet_fade->call([shine] { shine.set(SHINE_REST); });

  // Tweens made here first move on the next frame: the flash starts now.
  const auto pulse = glowing_param(tray_mat, "pulse", 0.0f);
  pulse.set(1.0f);
  tray->create_tween()->from_to(pulse, 1.0f, 0.0f, 1.4);
}

void BoardView::lean(glm::vec2 v) {
  _tilt_want = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void BoardView::on_step(double dt) {
  const glm::vec2 gap = _tilt_want - _tilt;
  if (std::abs(gap.x) < TILT_SNAP && std::abs(gap.y) < TILT_SNAP) {
    _tilt = _tilt_want;
  } else {
    _tilt += gap * std::min(1.0f, TILT_RATE * static_cast<float>(dt));
    scene()->keep_running();
  }
  _bob_t += dt;
  glm::vec3 bob(0.0f);
  if (idle_bob) {
    // Two unrelated rates, so the sway does not look like a loop.
    bob = {BOB * std::sin(0.7 * _bob_t), 0.0f, BOB * std::cos(0.55 * _bob_t)};
    scene()->keep_running();
  }
  const glm::vec3 turn(TILT * _tilt.y + bob.x, 0.0f, -TILT * _tilt.x + bob.z);
  if (pivot && pivot->rotation() != turn) pivot->set_rotation(turn);
}
