// Hud: the frame every screen shares — the layers, the viewport and safe
// area, the resize pass, drawing, input, and the small animation helpers.

#include "hud/hud.h"

#include "rules/game.h"
#include "sound/sfx.h"

#include "core/scene.h"
#include "platform/app.h"
#include "render/renderer.h"

#include <algorithm>

namespace {

constexpr int LAYER_ORDER = 5;

}  // namespace

Hud::Hud(Stage& stage)
    : eng::Node("hud"), _stage(stage), _random(static_cast<std::uint32_t>(Game::get().fresh_seed())) {
  auto top = std::make_unique<eng::Control>("hud_root");
  top->set_theme(Ui::theme());
  top->set_pointer_filter(eng::PointerFilter::ignore);
  root = add_child(std::move(top));
  _ui = std::make_unique<eng::UiRoot>(*root);
  eng::Control** layers[] = {&menu_root, &game_root, &sheet_root, &toast_root, &modal_root};
  const char* names[] = {"menu_root", "game_root", "sheet_root", "toast_root", "modal_root"};
  for (std::size_t i = 0; i < std::size(layers); ++i) {
    auto layer = std::make_unique<eng::Control>(names[i]);
    layer->set_fill_parent();
    layer->set_pointer_filter(eng::PointerFilter::ignore);
    *layers[i] = root->add(std::move(layer));
  }
  _read_viewport();
  _build_bar();
  game_root->set_visible(false);
  _layer_id = _stage.renderer.layers().add(LAYER_ORDER, [this](eng::Canvas2D& canvas) { _draw(canvas); });
}

Hud::~Hud() {
  _stage.renderer.layers().remove(_layer_id);
}

void Hud::on_enter() {
  // The first resize pass waits for the end of this frame, when the
  // controller has built what it shows first.
  scene()->defer([this, alive = life()] {
    if (!alive.expired()) _on_resize();
  });
}

void Hud::on_step(double) {
  const glm::vec2 vp = _stage.app.viewport_size();
  if (vp != _last_vp) {
    _last_vp = vp;
    _on_resize();
  }
  // A dragged volume slider changes its setting every motion; the save
  // file is written at most once a frame (and on release, see _slider_row).
  if (_save_pending) {
    _save_pending = false;
    Game::get().save();
  }
}

void Hud::_read_viewport() {
  const glm::vec2 vp = _stage.app.viewport_size();
  const eng::Window& window = _stage.app.window();
  const glm::vec2 window_size(window.size());
  const std::string& os = Game::get().os_name();
  // Only handhelds have notches and system bars worth keeping clear of.
  const glm::vec4 safe_px = os == "Android" || os == "iOS"
                                ? window.safe_area()
                                : glm::vec4(0.0f, 0.0f, window_size.x, window_size.y);
  _landscape = hud_layout::is_landscape(vp);
  _safe = hud_layout::safe_rect(vp, window_size, safe_px);
  _ui->set_viewport(vp);
}

hud_layout::Frame Hud::_frame() const {
  return {_ui->viewport(), _safe};
}

void Hud::_on_resize() {
  _read_viewport();
  if (screen == "menu")
    _layout_menu();
  else
    _layout_game();  // and the sheet over it, when open
  // A dialog's width, heights and grid follow the viewport it was opened
  // in; after a resize it is built again for the new one.
  if (_modal_open && _reopen && _ui->viewport() != _dialog_vp) {
    const auto rebuild = _reopen;
    _instant = true;
    rebuild();
    _instant = false;
  }
  layout_changed.emit();
}

void Hud::show_menu() {
  screen = "menu";
  close_sheet();
  game_root->set_visible(false);
  menu_root->set_visible(true);
  menu_root->clear_children();
  _build_menu();
  _layout_menu();
  layout_changed.emit();
}

bool Hud::input(const eng::InputEvent& event) {
  // Hit tests need the layout of what was built since the last frame.
  _ui->update();
  return _ui->input(event);
}

std::optional<eng::Rect2D> Hud::changed_area() {
  _record();
  return _ui->take_changed();
}

void Hud::settle() {
  _ui->set_viewport(_stage.app.viewport_size());
  _ui->update();
}

const eng::DrawList& Hud::_record() {
  // As the renderer's canvas has it: a minimised window is one unit wide.
  _ui->set_viewport(glm::max(_stage.app.viewport_size(), glm::vec2(1.0f)));
  _ui->update();
  // The width of a screen pixel in viewport units: fringes stay one pixel wide.
  const float pixel = 1.0f / std::max(_stage.app.window().content_scale(), 1e-3f);
  return _ui->record(pixel);
}

void Hud::_draw(eng::Canvas2D& canvas) {
  _renderer.draw(_record(), canvas);
  _ui->drawn();
}

void Hud::_after_layout(std::function<void()> fn) {
  _ui->after_layout(std::move(fn));
  if (_settle_queued || !in_scene()) return;
  _settle_queued = true;
  scene()->defer([this, alive = life()] {
    if (alive.expired()) return;
    _settle_queued = false;
    _ui->update();
  });
}

void Hud::_fade(eng::Control* w, float to, double seconds, double delay, std::function<void()> done) {
  if (auto& running = _fades[w]; auto old = running.lock()) old->kill();
  if (!w->in_scene() || (seconds <= 0 && delay <= 0)) {
    w->set_opacity(to);
    if (done) done();
    return;
  }
  auto t = w->create_tween();
  t->to(eng::prop(w, &eng::Control::opacity, &eng::Control::set_opacity), to, seconds).delay(delay);
  if (done) t->call(std::move(done));
  _fades[w] = t;
  // Widgets come and go (toasts, cards); forget the fades that have ended.
  if (_fades.size() > 64) std::erase_if(_fades, [](const auto& entry) { return entry.second.expired(); });
}

void Hud::_bump(eng::Control* w, float amount) {
  w->set_pivot(w->size() / 2.0f);
  if (!w->in_scene()) return;
  auto t = w->create_tween();
  const auto scale = eng::prop(w, &eng::Control::scale, &eng::Control::set_scale);
  t->to(scale, glm::vec2(amount), 0.05);
  t->to(scale, glm::vec2(1.0f), 0.22).curve(eng::Curve::BACK, eng::Ease::EASE_OUT);
}

void Hud::_sound(const Cue& cue) {
  if (Sfx::exists()) Sfx::get().play(cue);
}
