// GameBar: the bar's widgets, their entrance, readouts and places, and the toasts.

#include "hud/game_bar.h"

#include "hud/hud.h"
#include "rules/game.h"
#include "rules/photos.h"

#include "platform/app.h"
#include "ui/ui_root.h"

#include <algorithm>

namespace {

constexpr glm::vec4 HINT_COLOUR{1.0f, 0.97f, 0.92f, 0.85f};
constexpr glm::vec4 NUMBERS_OFF{0.98f, 0.97f, 0.95f, 0.75f};
constexpr glm::vec4 TOAST_OUTLINE{0.03f, 0.02f, 0.04f, 0.85f};
// The entrance: each control fades in over ENTRANCE seconds after a delay
// of ENTRANCE_DELAY plus up to ENTRANCE_SPREAD more, drawn at random.
constexpr double ENTRANCE = 0.35, ENTRANCE_DELAY = 0.1, ENTRANCE_SPREAD = 0.25;
constexpr double CONTROLS_FADE = 0.3;  // the play controls going or coming back under the sheet
constexpr float TOAST_LINE = 1.6f;     // a toast's height per unit of its font size
constexpr float TOAST_RISE = 50;       // how far a toast floats up as it fades
constexpr float TOAST_OUTLINE_SIZE = 8;
// Ems added to a toast's spaces: its outline, drawn round each word, would
// fill a plain space between them.
constexpr float TOAST_WORD_GAP = 0.3f;

void place(eng::Control* w, glm::vec4 r) {
  w->set_rect({r.x, r.y, r.z, r.w});
}

// Scales w about its centre to amount and back (a readout's bump).
void bump(eng::Control* w, float amount) {
  w->set_pivot(w->size() / 2.0f);
  if (!w->in_scene()) return;
  auto t = w->create_tween();
  const auto scale = eng::prop(w, &eng::Control::scale, &eng::Control::set_scale);
  t->to(scale, glm::vec2(amount), 0.05);
  t->to(scale, glm::vec2(1.0f), 0.22).curve(eng::Curve::BACK, eng::Ease::EASE_OUT);
}

}  // namespace

GameBar::GameBar(Hud& owner) : HudScreen(owner) {
  eng::Control* layer = hud().layers().game;
  auto stat_box = [layer](const char* key) {
    auto box = std::make_unique<StatBox>();
    eng::StyleBox style = Ui::panel_box(0.62f, 22);
    style.set_margins(14, 6, 14, 8);
    style.shadow_size = 10;
    box->set_box(style);
    box->set_pointer_filter(eng::PointerFilter::ignore);
    auto* lines = box->add(std::make_unique<eng::BoxContainer>(true, -6));
    lines->set_align(eng::BoxContainer::Align::centre);
    box->caption = lines->add(Ui::label(Game::get().t(key), 16, Ui::MUTED, 700));
    box->value = lines->add(Ui::label("0", 38, Ui::TEXT, 800));
    return layer->add(std::move(box));
  };

  _back = layer->add(Ui::icon_button("menu", hud_layout::SMALL_BUTTON));
  _back->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().show_pause();
  });
  _numbers = layer->add(Ui::icon_button("hash", hud_layout::SMALL_BUTTON));
  _numbers->pressed.connect([this] {
    play_cue(cues::TOGGLE);
    set_numbers(!numbers_shown());
  });
  _title = layer->add(Ui::label("", 32, Ui::TEXT, 800));
  _title->set_overflow(eng::Label::Overflow::ellipsis);
  _subtitle = layer->add(Ui::label("", 19, Ui::GOLD, 600));
  _moves = stat_box("moves");
  _time = stat_box("time");
  _place_label = layer->add(Ui::label("", 20, Ui::MUTED, 600));
  _place_bar = layer->add(std::make_unique<eng::ProgressBar>(0.0f, 1.0f, 0.0f));
  _peek = layer->add(Ui::icon_button("eye", hud_layout::BIG_BUTTON));
  _peek->button_down.connect([this] {
    play_cue(cues::PEEK);
    hud().peek.emit(true);
  });
  _peek->button_up.connect([this] { hud().peek.emit(false); });
  _hint = layer->add(Ui::icon_button("bulb", hud_layout::BIG_BUTTON));
  _hint->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().hint.emit();
  });
  _shuffle = layer->add(Ui::icon_button("shuffle", hud_layout::BIG_BUTTON));
  _shuffle->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().confirm(Game::get().t("restart_q"), [this] { hud().reshuffle.emit(); });
  });
  _tutorial = layer->add(Ui::label("", 21, HINT_COLOUR, 500));
  _tutorial->set_overflow(eng::Label::Overflow::wrap);
  _paint_numbers();
}

bool GameBar::numbers_shown() const {
  return Game::get().numbers || _numbers_for_picture;
}

void GameBar::show_numbers_for_picture(bool on) {
  _numbers_for_picture = on;
  _paint_numbers();
}

void GameBar::_paint_numbers() {
  _numbers->icon->color = numbers_shown() ? Ui::GOLD : NUMBERS_OFF;
  _numbers->icon->queue_redraw();
}

void GameBar::set_numbers(bool on) {
  Game& game = Game::get();
  game.numbers = on;
  _numbers_for_picture = false;
  game.save();
  _paint_numbers();
  hud().numbers_changed.emit();
}

void GameBar::show(const std::string& key, int n, bool daily) {
  const Game& game = Game::get();
  _key = key;
  _title->set_text(Photos::title(key));
  const std::string size = Game::size_label(n);
  _subtitle->set_text(
      daily ? Game::fill("%s · %s", game.t("daily").c_str(), size.c_str())
            : Game::fill("%s · %s", size.c_str(), game.t("size_name_" + std::to_string(n)).c_str()));
  _moves->caption->set_text(game.t("moves"));
  _time->caption->set_text(game.t("time"));
  _tutorial->set_text(game.t(stage().app.window().touch_screen() ? "tap_tile" : "tap_tile_pc"));
  // A fade-out of the hint from the last game ends here.
  fade(_tutorial, 1.0f, 0);
  _tutorial->set_visible(!game.seen_tutorial);
  _numbers_for_picture = false;
  _paint_numbers();
}

void GameBar::enter() {
  std::uniform_real_distribution<double> r(0.0, 1.0);
  for (eng::Control* w :
       std::initializer_list<eng::Control*>{_back, _numbers, _title, _subtitle, _moves, _time, _peek, _hint,
                                            _shuffle, _place_label, _place_bar}) {
    w->set_opacity(0.0f);
    fade(w, 1.0f, ENTRANCE, ENTRANCE_DELAY + ENTRANCE_SPREAD * r(random()));
  }
}

void GameBar::layout() {
  const hud_layout::GameBarPlacement p = hud_layout::game_bar(frame(), _tutorial->visible());
  place(_back, p.back);
  place(_numbers, p.numbers);
  place(_title, p.title);
  place(_subtitle, p.subtitle);
  place(_moves, p.moves);
  place(_time, p.time);
  place(_place_label, p.place_label);
  place(_place_bar, p.place_bar);
  place(_peek, p.peek);
  place(_hint, p.hint_button);
  place(_shuffle, p.shuffle);
  place(_tutorial, p.hint);
  const eng::HAlign align = p.centred_texts ? eng::HAlign::center : eng::HAlign::left;
  for (eng::Label* l : {_title, _subtitle, _place_label, _tutorial}) l->set_align(align);
  hud().free_rect = p.free_rect;
}

void GameBar::set_moves(int m) {
  const std::string text = std::to_string(m);
  if (_moves->value->text() == text) return;
  _moves->value->set_text(text);
  bump(_moves, 1.04f);
}

void GameBar::set_time(double t) {
  _time->value->set_text(Game::format_time(t));
}

void GameBar::set_place(int k, int total) {
  _place_label->set_text(Game::fill(Game::get().t("in_place"), k, total));
  const float target = static_cast<float>(k) / static_cast<float>(std::max(total, 1));
  if (_place_tween) _place_tween->kill();
  if (!_place_bar->in_scene()) {
    _place_bar->set_value(target);
    return;
  }
  _place_tween = _place_bar->create_tween();
  _place_tween->to(eng::prop(_place_bar, &eng::ProgressBar::value, &eng::ProgressBar::set_value), target, 0.3)
      .curve(eng::Curve::CUBIC);
}

void GameBar::hide_tutorial() {
  if (!_tutorial->visible()) return;
  fade(_tutorial, 0.0f, 0.5, 0, [this] {
    _tutorial->set_visible(false);
    _tutorial->set_opacity(1.0f);
    // The board grows into the hint's place, unless the player has left the
    // game meanwhile: the menu's region is not the bar's to change.
    if (hud().screen != "game") return;
    lay_out_game();
    hud().layout_changed.emit();
  });
}

void GameBar::set_bars_visible(bool on) {
  // A hint on its way out (the controller marked it seen) goes at once
  // rather than coming back with the controls.
  if (_tutorial->visible() && Game::get().seen_tutorial) {
    fade(_tutorial, 1.0f, 0);
    _tutorial->set_visible(false);
    lay_out_game();
  }
  for (eng::Control* w :
       std::initializer_list<eng::Control*>{_peek, _hint, _shuffle, _place_label, _place_bar, _numbers,
                                            _tutorial, _title, _subtitle, _moves, _time})
    fade(w, on ? 1.0f : 0.0f, CONTROLS_FADE);
  for (IconButton* b : {_peek, _hint, _shuffle, _numbers}) b->set_disabled(!on);
}

void GameBar::toast(const std::string& text, glm::vec4 colour, float size, float y_frac, double dur) {
  const glm::vec2 vp = ui().viewport();
  const glm::vec4 free_rect = hud().free_rect;
  const double shown_at = now();
  std::erase_if(_toasts, [shown_at](const Toast& t) { return t.expiry <= shown_at || !t.label.get(); });
  std::vector<hud_layout::ToastLine> live;
  for (const Toast& t : _toasts) live.push_back({t.y, t.height});
  const float y = hud_layout::toast_centre(free_rect, vp.y, y_frac, size, live);
  const float height = TOAST_LINE * size;

  auto* label = hud().layers().toast->add(Ui::label(text, size, colour, 900));
  label->set_outline(TOAST_OUTLINE_SIZE, TOAST_OUTLINE);
  label->set_word_gap(TOAST_WORD_GAP);
  label->set_rect({hud_layout::toast_left(free_rect, vp.x), y - height / 2, vp.x, height});
  // Later toasts stack below it for the first 0.7 of its time.
  _toasts.push_back({shown_at + 0.7 * dur, {label, label->life()}, y, height});
  if (!label->in_scene()) return;
  label->set_pivot(label->size() / 2.0f);
  // It pops up, holds for half its time, then floats up and fades over the other half.
  const double half = 0.5 * dur;
  auto t = label->create_tween();
  t->from_to(eng::prop(label, &eng::Control::scale, &eng::Control::set_scale), glm::vec2(0.4f),
             glm::vec2(1.0f), 0.3)
      .curve(eng::Curve::BACK, eng::Ease::EASE_OUT);
  t->wait(half);
  t->to(eng::prop(label, &eng::Control::position, &eng::Control::set_position),
        label->position() - glm::vec2(0, TOAST_RISE), half)
      .curve(eng::Curve::CUBIC, eng::Ease::EASE_IN);
  t->with().from_to(eng::prop(label, &eng::Control::opacity, &eng::Control::set_opacity), 1.0f, 0.0f, half);
  t->call([label] { label->queue_free(); });
}
