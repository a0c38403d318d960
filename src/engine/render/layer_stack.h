#pragma once
// LayerStack: the 2D layers the renderer draws around the 3D scene, in a
// fixed order. A layer of order below 0 is drawn before the scene (the
// background is at −10), one of 0 or above after it (the interface is at 5);
// equal orders draw in the order they were added.
//
// Usage:
//     int id = renderer.layers().add(5, [&](Canvas2D& c) { hud.draw(c); });
//     renderer.layers().remove(id);
//
// Not for: deciding what a layer draws or routing pointer events.

#include "render/canvas2d.h"

#include <functional>
#include <vector>

namespace eng {

class LayerStack {
 public:
  using Draw = std::function<void(Canvas2D&)>;

  // Adds a layer; the id removes it again.
  int add(int order, Draw draw);
  void remove(int id);

  // Draws the layers below the scene (order < 0) or above it (order >= 0).
  void draw_below(Canvas2D& canvas) const { draw(canvas, false); }
  void draw_above(Canvas2D& canvas) const { draw(canvas, true); }
  bool empty() const { return _layers.empty(); }

 private:
  struct Layer {
    int order;
    int id;
    Draw draw;
  };
  void draw(Canvas2D& canvas, bool above) const;
  std::vector<Layer> _layers;  // sorted by order, then by id
  int _next_id = 1;
};

}  // namespace eng
