#pragma once
// World: the stage the board stands on — the blurred, slowly drifting copy
// of the current picture behind everything (a 2D layer beneath the 3D view),
// the lighting and post-processing of the scene, and the one camera. It
// frames the board: given the board's half extent and the free region the
// interface leaves, it finds the camera distance at which the board fills
// that region and the lens shift that moves its picture there (the maths is
// Framing's) and eases the camera there. It also turns a screen point into the point where the pointer's
// ray meets a horizontal plane, cross-fades the background from picture to
// picture, flashes it, shakes the camera and, on the menu, swings it gently.
//
// The background is dear to draw on a software GPU and smooth over many
// pixels, so it is painted small into a texture of its own when one of its
// parameters changes and only laid over the viewport, dithered, every
// frame (shaders/bg.glsl, shaders/bg_show.glsl).
//
// It builds everything when it enters the scene and takes its background
// layer away when it leaves. Its per-frame step keeps the frame loop awake
// only while something moves: the camera easing toward its target, the
// menu's swing, a shake, the background's drift. A new fade of the
// background stops the one still running, so the background always settles
// on the newest picture and its accent.
//
// Not for: the board itself (BoardView), effects (Fx), or the interface's
// layout, which only hands over free_rect.

#include "kit/stage.h"
#include "layout/framing.h"

#include "core/node3d.h"
#include "core/tween.h"
#include "render/material.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Camera3D;
class Canvas2D;
class DirectionalLight;
class Framebuffer;
}  // namespace eng

class World : public eng::Node3D {
 public:
  explicit World(Stage& stage);
  ~World() override;

  eng::Camera3D* cam = nullptr;  // the one camera: the app draws the scene through it
  eng::DirectionalLight* sun = nullptr;
  eng::DirectionalLight* rim = nullptr;
  std::shared_ptr<eng::Material> bg_mat;  // the background's material
  bool menu_mode = false;
  glm::vec4 free_rect{0.0f, 0.0f, 1.0f, 1.0f};  // fractions of the viewport, origin top-left
  float half_extent = 2.2f;

  // Frames a board of half extent half into rect; snap jumps there at the
  // next successful fit instead of easing.
  void frame(float half, glm::vec4 rect, bool snap = false);
  // Recomputes the camera's targets for the present inputs.
  void fit();
  // Fades the background to the picture over dur seconds (at once when
  // dur ≤ 0 or for the first picture).
  void set_picture(const std::string& key, double dur = 1.2);
  // A flash of the background that dies away over 1.6 s.
  void pulse(float strength = 1.0f);
  void shake(float amount);
  // Where the ray through a screen point (viewport units, as pointer events
  // give it) meets the plane y = height; nothing when it runs parallel to
  // it or meets it behind the camera.
  std::optional<glm::vec3> pick(glm::vec2 screen, float height) const;

  // The camera's state, for the tests and the harness.
  float distance() const { return _dist; }
  float distance_target() const { return _dist_want; }
  glm::vec2 shift() const { return _shift; }
  glm::vec2 shift_target() const { return _shift_want; }
  const std::string& picture() const { return _key; }
  float shake_strength() const { return _shake; }

 protected:
  void on_enter() override;
  void on_exit() override;
  void on_step(double dt) override;

 private:
  void build();
  void resize();
  void place(float yaw);
  void draw_background(eng::Canvas2D& canvas);
  glm::vec2 viewport() const;

  Stage& _stage;
  int _layer = 0;  // the background's layer id, 0 while none
  glm::vec2 _viewport{0.0f};
  std::string _key;
  float _shake = 0.0f, _shake_t = 0.0f;
  float _dist = 8.0f, _dist_want = 8.0f;
  glm::vec2 _shift{0.0f}, _shift_want{0.0f};
  float _yaw_drift = 0.0f;
  glm::vec2 _parallax{0.0f};
  bool _snap = true;
  std::string _fit_key;
  std::shared_ptr<eng::Tween> _fade;
  std::shared_ptr<eng::Tween> _pulse;
  // The background as last painted, what it was painted from (the
  // revisions of its material and of its two pictures, which fill in when
  // a file arrives late), and the material that shows it.
  struct Painted {
    std::uint64_t material = 0, a = 0, b = 0;
    const eng::Texture* a_tex = nullptr;
    const eng::Texture* b_tex = nullptr;
    bool operator==(const Painted&) const = default;
  };
  std::unique_ptr<eng::Framebuffer> _painted;
  Painted _painted_from;
  std::shared_ptr<eng::Material> _show;
};
