// Hud: the frame every screen shares — the layers, the viewport and safe
// area, the resize pass, drawing, input, the fades — and the switches
// between the screens.

#include "hud/hud.h"

#include "hud/crop_view.h"
#include "hud/dialog_frame.h"
#include "hud/dialogs.h"
#include "hud/gallery.h"
#include "hud/game_bar.h"
#include "hud/menu_screen.h"
#include "hud/solved_sheet.h"
#include "kit/ui.h"
#include "rules/game.h"
#include "rules/photo_import.h"
#include "rules/photos.h"

#include "core/input_event.h"
#include "core/scene.h"
#include "platform/app.h"
#include "render/renderer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int LAYER_ORDER = 5;
// A message told to the player: smaller than a milestone's, up long enough to be read.
constexpr float TELL_TEXT = 30;
constexpr double TELL_SHOWN = 3.0;

}  // namespace

Hud::Hud(Stage& stage)
    : eng::Node("hud"), _stage(stage), _random(static_cast<std::uint32_t>(Game::get().fresh_seed())) {
  auto top = std::make_unique<eng::Control>("hud_root");
  top->set_theme(Ui::theme());
  top->set_pointer_filter(eng::PointerFilter::ignore);
  _root = add_child(std::move(top));
  _ui = std::make_unique<eng::UiRoot>(*_root);
  _ui->focus().set_scope([this] { return _focus_scope(); });
  // Toasts over everything, dialogs too: what one says (a photo that
  // cannot be used, progress that cannot be saved) is for wherever the player is.
  const std::pair<eng::Control**, const char*> layers[] = {{&_layers.menu, "menu_root"},
                                                           {&_layers.game, "game_root"},
                                                           {&_layers.sheet, "sheet_root"},
                                                           {&_layers.modal, "modal_root"},
                                                           {&_layers.toast, "toast_root"}};
  for (const auto& [layer_of, name] : layers) {
    auto layer = std::make_unique<eng::Control>(name);
    layer->set_fill_parent();
    layer->set_pointer_filter(eng::PointerFilter::ignore);
    *layer_of = _root->add(std::move(layer));
  }
  _read_viewport();
  _menu = std::make_unique<MenuScreen>(*this);
  _game_bar = std::make_unique<GameBar>(*this);
  _sheet = std::make_unique<SolvedSheet>(*this);
  _dialog_frame = std::make_unique<DialogFrame>(*this);
  _dialogs = std::make_unique<Dialogs>(*this);
  _gallery = std::make_unique<Gallery>(*this);
  _crop = std::make_unique<CropView>(*this);
  _layers.game->set_visible(false);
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

void Hud::on_step(double dt) {
  const glm::vec2 vp = _stage.app.viewport_size();
  if (vp != _last_vp) {
    _last_vp = vp;
    _on_resize();
  }
  // A dragged volume slider changes its setting every motion; the save
  // file is written at most once a frame (and on release).
  _dialogs->save_dragged_volume();
  if (_focus_input.step(dt, _ui->focus())) scene()->keep_running();
}

void Hud::_read_viewport() {
  const glm::vec2 vp = _stage.app.viewport_size();
  const eng::Window& window = _stage.app.window();
  // The window tells what of it lies under a notch or the system's bars: a
  // phone's browser and a handheld do, a desktop's window is all safe.
  _landscape = hud_layout::is_landscape(vp);
  _safe = hud_layout::safe_rect(vp, glm::vec2(window.size()), window.safe_area());
  _ui->set_viewport(vp);
}

hud_layout::Frame Hud::_frame() const {
  return {_ui->viewport(), _safe};
}

void Hud::_on_resize() {
  _read_viewport();
  if (screen == "menu")
    _menu->layout();
  else
    _layout_game();
  // A dialog's width, heights and grid follow the viewport it was opened
  // in; after a resize it is built again for the new one.
  _dialog_frame->refit();
  layout_changed.emit();
}

void Hud::_layout_game() {
  _game_bar->layout();
  if (_sheet->shown()) _sheet->layout();
}

void Hud::show_menu() {
  screen = "menu";
  close_sheet();
  _layers.game->set_visible(false);
  _layers.menu->set_visible(true);
  _menu->build();
  _menu->layout();
  layout_changed.emit();
}

void Hud::show_game(const std::string& key, int n, bool daily) {
  screen = "game";
  close_sheet();
  _layers.menu->set_visible(false);
  _menu->discard();
  _layers.game->set_visible(true);
  _game_bar->show(key, n, daily);
  _layout_game();
  layout_changed.emit();
  _game_bar->enter();
}

void Hud::show_solved(const std::string& key, int n, int moves, double time, int stars, int par3,
                      bool new_best, bool daily) {
  _sheet->show(key, n, moves, time, stars, par3, new_best, daily);
}

void Hud::close_sheet() {
  _sheet->close();
}

bool Hud::sheet_open() const {
  return _sheet->shown();
}

void Hud::show_pause() {
  _dialogs->show_pause();
}

void Hud::confirm(const std::string& text, std::function<void()> yes, std::function<void()> no) {
  _dialogs->confirm(text, std::move(yes), std::move(no));
}

void Hud::tell(const std::string& text, glm::vec4 colour) {
  _game_bar->toast(text, colour, TELL_TEXT, 0.0f, TELL_SHOWN);
}

void Hud::bring_photo(const std::filesystem::path& file) {
  const Game& game = Game::get();
  if (screen != "menu" && !modal_open()) {
    tell(game.t("photo_drop_here"), Ui::TEXT);
    return;
  }
  PhotoImport::Result read = PhotoImport::read(file);
  if (read.problem != PhotoImport::Problem::none) {
    play_cue(cues::BUMP);
    tell(game.t(PhotoImport::text_key(read.problem)), Ui::PEACH);
    return;
  }
  auto image = std::make_shared<const eng::Image>(std::move(read.image));
  _crop->show(image, [this, image, title = std::move(read.title)](glm::ivec4 square) {
    Game& g = Game::get();
    const std::optional<std::string> key =
        g.add_photo(image->cropped(square.x, square.y, square.z, square.w), title);
    if (!key) {
      tell(g.t(PhotoImport::text_key(PhotoImport::Problem::no_room)), Ui::PEACH);
      return;
    }
    show_gallery(std::string(Photos::MY_ALBUM));
    tell(g.t("photo_added"), Ui::GOLD);
  });
}

void Hud::request_play(const std::string& key, int n, bool daily) {
  const Game& game = Game::get();
  if (!game.would_drop_unfinished(key, n, daily)) {
    play.emit(key, n, daily);
    return;
  }
  const std::string question =
      Game::fill(game.t("drop_q").c_str(), Game::size_label(game.unfinished_size()).c_str(),
                 Photos::title(game.unfinished_key()).c_str());
  confirm(question, [this, key, n, daily] { play.emit(key, n, daily); });
}

void Hud::show_settings(std::function<void()> back) {
  _dialogs->show_settings(std::move(back));
}

void Hud::show_stats() {
  _dialogs->show_stats();
}

void Hud::show_gallery(const std::string& album) {
  _gallery->show(album);
}

void Hud::close_modal() {
  _dialog_frame->close();
}

bool Hud::modal_open() const {
  return _dialog_frame->is_open();
}

void Hud::_relocalize() {
  if (screen == "menu") {
    show_menu();
    return;
  }
  if (relocalized) relocalized();
}

bool Hud::input(const eng::InputEvent& event) {
  if (event.kind == eng::InputEvent::Kind::DROP) {
    bring_photo(event.path);
    return true;
  }
  // Hit tests and moves of the focus need the layout of what was built since the last frame.
  _ui->update();
  return _crop->input(event) || _ui->input(event) || _focus_input.input(event, _ui->focus());
}

eng::Control* Hud::_focus_scope() const {
  if (modal_open()) return _layers.modal;
  if (sheet_open()) return _layers.sheet;
  return screen == "menu" ? _layers.menu : nullptr;
}

std::optional<eng::Rect2D> Hud::changed_area() {
  _record();
  const std::optional<eng::Rect2D> area = _ui->take_changed();
  _stale = eng::united(_stale, area);
  return area;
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
  changed_area();
  _renderer.draw_kept(_record(), canvas, std::exchange(_stale, std::nullopt));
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
