#pragma once
// DrawList: what the widgets of one frame draw, as batches of 2D triangles
// in viewport units, kept on the CPU so layout and drawing are tested (and
// timed) without a GPU. UiRenderer (ui_render/) hands the batches to the
// renderer.
//
// Every vertex goes through the current transform (position, scale about a
// pivot) and has its colour multiplied by the current modulation (tint and
// opacity of the widget and its parents). Consecutive shapes, glyphs and
// images share a batch until the clip or a custom material changes. A
// custom material is held through its GL-free parameters (MaterialParams).
//
// Vertex `extra` tells the UI program how to colour a vertex: x is the
// mode (below), y the distance-field threshold of glyphs, and zw the
// vertex's place in its picture or text block (0…1 across each), which
// custom programs use for rounded corners and gradients.
//
// A frosted batch (frost > 0) draws no colour of its own: its triangles
// show what was drawn before them, blurred by about frost units (a
// panel's ground); the renderer makes that blur at the moment it reaches
// the batch.
//
// changed_area() compares two recordings, so that a frame in which the
// interface changed redraws only where it looks different.
//
// Not for GL: UiRenderer is the only part that talks to the renderer.

#include "core/draw2d.h"
#include "image/material_params.h"
#include "image/texture.h"

#include <glm/glm.hpp>
#include <glm/mat3x3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace eng {

class GlyphAtlas;

enum class DrawMode { colour = 0, glyph = 1, image = 2 };

struct DrawBatch {
  std::optional<Rect2D> clip;
  const GlyphAtlas* atlas = nullptr;         // the atlas glyphs sample
  TextureRef image;                          // the picture images sample
  std::shared_ptr<MaterialParams> material;  // a custom program instead of the UI one
  std::uint64_t material_revision = 0;       // the material's revision when recorded
  float frost = 0;                           // > 0: shows what lies behind, blurred this far (units)
  std::vector<Vertex2D> vertices;
};

class DrawList {
 public:
  // Viewport units per screen pixel: the width of anti-aliased fringes.
  explicit DrawList(float pixel = 1.0f);

  float pixel() const { return _pixel; }
  void clear();
  std::span<const DrawBatch> batches() const { return {_batches.data(), _used}; }
  std::size_t vertex_count() const;

  // State, in stacks that widgets push on the way down the tree.
  void push_transform(const glm::mat3& local);
  void pop_transform();
  const glm::mat3& transform() const { return _transforms.back(); }
  void push_modulate(glm::vec4 factor);
  void pop_modulate();
  glm::vec4 modulate() const { return _modulates.back(); }
  // Clips to a rectangle in local units, intersected with the present clip.
  void push_clip(Rect2D local);
  void pop_clip();
  // Triangles added until the pop make a frosted batch of that reach.
  void push_frost(float reach);
  void pop_frost();

  // Appends a triangle (local positions, unmodulated colours) to a batch
  // that can draw it: shapes join any UI batch, glyphs need the atlas,
  // images their texture, custom materials their own batch.
  void triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const GlyphAtlas* atlas = nullptr,
                const TextureRef& image = {}, const std::shared_ptr<MaterialParams>& material = {});

 private:
  DrawBatch& batch_for(const GlyphAtlas* atlas, const TextureRef& image,
                       const std::shared_ptr<MaterialParams>& material);
  float _frost = 0;
  Vertex2D place(const Vertex2D& v) const;

  float _pixel;
  // Batches are kept across clear() with their storage, so a steady frame
  // allocates nothing; the first _used of them hold this frame's drawing.
  std::vector<DrawBatch> _batches;
  std::size_t _used = 0;
  std::vector<glm::mat3> _transforms{glm::mat3(1.0f)};
  std::vector<glm::vec4> _modulates{glm::vec4(1.0f)};
  std::vector<std::optional<Rect2D>> _clips{std::nullopt};
};

// The smallest rectangle holding both (a missing one holds nothing).
std::optional<Rect2D> united(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b);

// Where two recordings may draw differently, in viewport units: the bounds
// (cut to their clips) of every triangle the one draws and the other does
// not draw in the same place of the drawing order with the same vertices
// and batch state; nothing when they draw alike. Every pixel outside it is
// covered by the same triangles in the same order in both, so it comes out
// the same. A frosted batch of the later recording whose ground changes (a
// change behind it, or of the batch itself, under its bounds) is all in it:
// its blur reads everything beneath it. A change in front of one is not:
// its blur stays as it was.
std::optional<Rect2D> changed_area(const DrawList& before, const DrawList& after);

}  // namespace eng
