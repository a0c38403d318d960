#include "render/layer_stack.h"

#include <algorithm>

namespace eng {

int LayerStack::add(int order, Draw draw) {
  const int id = _next_id++;
  const auto at = std::upper_bound(_layers.begin(), _layers.end(), order,
                                   [](int o, const Layer& layer) { return o < layer.order; });
  _layers.insert(at, Layer{order, id, std::move(draw)});
  return id;
}

void LayerStack::remove(int id) {
  std::erase_if(_layers, [id](const Layer& layer) { return layer.id == id; });
}

void LayerStack::draw(Canvas2D& canvas, bool above) const {
  // A layer may add or remove layers while drawing; iterate over a copy.
  const auto layers = _layers;
  for (const auto& layer : layers)
    if ((layer.order >= 0) == above && layer.draw) layer.draw(canvas);
}

}  // namespace eng
