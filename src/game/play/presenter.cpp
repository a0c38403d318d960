#include "play/presenter.h"

#include "board/world.h"
#include "hud/hud.h"
#include "play/main.h"

#include "platform/app.h"
#include "render/renderer.h"

Presenter::Drawn Presenter::draw(bool whole) {
  eng::App& app = _stage.app;
  eng::Renderer& renderer = _stage.renderer;
  const glm::ivec2 pixels = app.window().pixel_size();
  if (whole || pixels != _whole_pixels) {
    renderer.draw(app.scene().root(), _main.world->cam, pixels, app.viewport_size());
    _whole_pixels = pixels;
  } else if (const auto area = _main.hud->changed_area()) {
    renderer.recompose(app.scene().root(), _main.world->cam, pixels, app.viewport_size(), area);
  } else {
    return Drawn::nothing;
  }
  _stage.drawn();
  // Shown without a swap, the back buffer keeps this frame, and the next
  // recompose draws just what changes over it.
  if (renderer.stats().recomposed && app.window().present_part(renderer.stats().area)) {
    renderer.frame_kept();
    return Drawn::part_shown;
  }
  return Drawn::frame;
}
