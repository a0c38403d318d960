#pragma once
// Renderer: draws one frame: the 2D layers below the scene, the 3D scene
// under a root node through a Camera3D, and the 2D layers above it, into the
// current context's own framebuffer. The 3D scene is lit by the
// DirectionalLights and the environment's ambient light, one light casting a
// soft shadow; it is drawn with 2× multisampling into a half-float target,
// tone-mapped linearly with the exposure, and its glow is laid over by
// screen blending. Pixels where the scene shows nothing let the layers below
// show through (the scene has no sky of its own). Where the GPU offers no
// 2× multisampling (software GL and many phones offer 4× at the least, at
// twice the cost), the scene's edges are smoothed by a pass over its image
// instead, folded into the pass that lays the scene over the layers, and
// only over the opaque meshes: what lies round them (a soft shadow, sparks)
// has no hard edges, and is laid by the plain pass.
//
// Usage, once a GL context is current (the window's or a HeadlessGl):
//     Renderer renderer;                       // loads shaders/ programs
//     renderer.environment().glow = true;
//     renderer.layers().add(-10, draw_background);
//     renderer.draw(scene_root, &camera, window_pixels, viewport_units);
//     Image shot = renderer.read_viewport();  // after draw, before the swap
//     // a later frame in which only an area of the interface changed:
//     renderer.recompose(scene_root, &camera, window_pixels, viewport_units, area);
//     if (window.present_part(renderer.stats().area)) renderer.frame_kept();
//
// Programs: shaders/lit.glsl and shaders/unlit.glsl are the plain
// materials, shaders/particle.glsl draws Billboards and shaders/label.glsl
// flat text. A custom program lit by the scene (the game's tile, tray)
// includes lib/mesh.glsl and lib/lighting.glsl in its common part, as
// shaders/lit.glsl does, and calls vq_light(); an unlit one leaves out the
// lighting.
//
// Costs are kept low for software GL: the shadow map is drawn in the frame
// of the node that holds every opaque mesh (a board's tilting group) and
// redrawn only where a caster moved in it, whole only when the set of
// casters, the covered area or the map's size changed or the light turned
// against that frame by more than SHADOW_TURN (a few thousandths of a
// radian: a board swaying as a whole keeps its map, shaded as before but
// for a few pixels where the light grazes a side); glow works at half
// size and below, its levels added up at the finest one's size so that the
// screen-sized composite reads one glow texture; opaque meshes draw front to
// back so hidden pixels are not shaded; the glow passes are skipped on a
// frame in which no material drawn may glow (Material::glows). A frame in
// which only the 2D layers above the scene changed may be recomposed: the
// last image of the 3D scene and its glow are laid between the layers
// again without drawing the scene, and only within the part of the screen
// that changed (every pass scissored to it). A window's back buffer is
// undefined after a swap on many GPUs, so the renderer keeps a copy of a
// frame and lays it into the window first; where the window can show part
// of a frame without a swap, the back buffer keeps the frame and even that
// copy is left out (frame_kept). A frame of one ticking readout thus costs
// a few small passes, and at most one copy of the screen. The renderer
// keeps no pointer to a node between frames.
//
// Not for: making the context or the window (platform), or knowing what a
// mesh means to the game.

#include "render/canvas2d.h"
#include "render/environment.h"
#include "render/framebuffer.h"
#include "render/layer_stack.h"
#include "render/program.h"

#include "image/image.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

class Node;
class Camera3D;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Environment& environment() { return _env; }
  const Environment& environment() const { return _env; }
  LayerStack& layers() { return _layers; }

  // Draws the frame: pixels is the framebuffer's size, units the viewport's
  // size in viewport units (the 2D layers' coordinates). Without a camera
  // only the 2D layers are drawn.
  void draw(Node& root, const Camera3D* camera, glm::ivec2 pixels, glm::vec2 units);
  // The same frame when only the 2D layers above the scene changed since
  // the last draw, and only within area (viewport units; all of the screen
  // when none): the scene's last image (colour and glow) is reused between
  // the layers, and only that area is drawn again, over the last frame.
  // Falls back to draw() when there is no such image of this size.
  void recompose(Node& root, const Camera3D* camera, glm::ivec2 pixels, glm::vec2 units,
                 std::optional<Rect2D> area = std::nullopt);
  // Tells that the window's back buffer still holds the frame last drawn or
  // recomposed, whole (it was shown without a swap): the next recompose
  // then draws only the changed part, straight over it.
  void frame_kept() { _kept = true; }
  // The image of the last frame drawn, top row first.
  Image read_viewport() const;

  // The parts of a frame, as benchmarks time them (time_passes).
  enum class Pass { shadow, scene, glow, below, composite, above, count };
  // With this on, every part of a frame waits for the GPU (glFinish) and the
  // processor time it took (the whole process's: a software GL works on
  // threads of its own) goes into stats().pass_ms: for benchmarks, which
  // print what each part costs. The game leaves it off, as waiting stalls
  // the GPU.
  bool time_passes = false;

  // What the last frame did, for tests and benchmarks.
  struct Stats {
    int draw_calls = 0;
    bool shadow_redrawn = false;
    glm::ivec4 shadow_area{0};  // the texels of the map redrawn (from the bottom left)
    bool glow_drawn = false;    // the glow passes ran
    bool smoothed = false;      // edges were smoothed by the pass, not multisampled
    bool recomposed = false;    // the scene's last image was reused
    glm::ivec4 area{0};         // the part of the screen drawn (pixels from the bottom left)
    bool copy_laid = false;     // the renderer's copy of a frame was laid into the window first
    std::array<double, static_cast<std::size_t>(Pass::count)> pass_ms{};  // with time_passes only
  };
  const Stats& stats() const { return _stats; }

 private:
  struct Frame;
  void collect(Node& node, bool visible, Frame& frame) const;
  // Depths for sorting, and the screen rectangle the scene covers.
  void measure(Frame& frame, glm::ivec2 pixels) const;
  void draw_shadow(Frame& frame);
  void draw_scene(const Frame& frame);
  void draw_billboards(const Frame& frame);
  void draw_glow(const Frame& frame);
  // Where the scene's image lies (pixels from the bottom left): all that it
  // drew, and its opaque meshes, whose edges the smoothing pass smooths.
  struct SceneRects {
    glm::ivec4 all{0};
    glm::ivec4 solid{0};
  };
  // The 2D layers and, given where the scene lies, its image between them,
  // into the window, within area (pixels from the bottom left; nothing
  // when it is empty).
  void compose(glm::ivec2 pixels, const SceneRects* scene_rect, const glm::ivec4& area);
  // The program that lays the scene's image over the layers, plain or
  // smoothing its edges, loaded on first use.
  const ProgramRef& composite_program(bool smooth);
  void set_frame_uniforms(const Program& program, const Frame& frame, int shadow_unit) const;
  void fullscreen() const;
  void ensure_targets(glm::ivec2 pixels);
  // With time_passes: charges what the GPU did since the last mark to pass.
  void mark(Pass pass);

  Environment _env;
  LayerStack _layers;
  std::unique_ptr<Canvas2D> _canvas;
  ProgramRef _shadow_program, _extract, _downsample, _blur, _glow_sum, _composite, _composite_smooth;
  std::unique_ptr<Framebuffer> _msaa, _scene, _shadow;
  // Glow levels 0…4 and a scratch target of each size for the blur.
  std::unique_ptr<Framebuffer> _levels[5], _scratch[5];
  // What the shadow map shows, in the frame of what holds the opaque
  // meshes: the light's way, the sphere it covers, the map's size, where
  // each caster stands and what it is, and the light's view and projection.
  struct ShadowKey {
    glm::vec3 dir{0.0f};
    glm::vec4 sphere{0.0f};  // centre and radius
    int size = 0;
    std::vector<glm::mat4> casters;
    std::vector<std::uint64_t> meshes;
    glm::mat4 light_vp{1.0f};
  };
  ShadowKey _shadow_key;
  glm::ivec2 _pixels{0};        // size of the offscreen targets
  glm::ivec2 _pixels_drawn{1};  // size of the last frame
  glm::vec2 _units{1.0f};
  // What the last draw left for recompose: whether it left anything, and
  // where its scene lies (none when the scene showed nothing).
  bool _last_valid = false;
  bool _last_has_scene = false;
  SceneRects _last_rects;
  // A copy of a frame recomposed (valid until the next draw), which each
  // recompose lays into the window, and the part of the screen it misses:
  // what has been drawn again since it was taken.
  std::unique_ptr<Framebuffer> _shown;
  bool _shown_valid = false;
  glm::ivec4 _missed{0};
  bool _kept = false;         // the back buffer holds the last frame (frame_kept)
  bool _two_samples = false;  // the GPU offers 2× multisampling
  bool _msaa_on = false;
  bool _smooth_on = false;
  unsigned _empty_vao = 0;
  unsigned _billboard_vao = 0, _billboard_vbo = 0;
  int _glow_first = -1;  // the finest glow level drawn this frame, or -1
  int _glow_top = -1;    // and the coarsest
  unsigned _epoch = 0;
  Stats _stats;
  std::clock_t _mark = 0;  // when time_passes last marked
};

}  // namespace eng
