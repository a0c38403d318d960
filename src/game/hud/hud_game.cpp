// Hud: the game bar around the board — menu and numbers buttons, title,
// moves and time readouts, the in-place counter, the peek and shuffle
// buttons, the first-game hint — and the toasts that float over the board.

#include "hud/hud.h"

#include "rules/game.h"
#include "rules/photos.h"

#include "core/scene.h"
#include "platform/app.h"

#include <algorithm>

namespace {

// Builds the controls around the board, keeps their readouts current and floats toasts over it.
// _build_bar has to run first, as the other methods write straight to the widgets it makes.
// show_game then fills in the texts for a picture and size, lays the bar out and fades the
// controls in. _layout_game also stores free_rect, the area toasts are placed by, and
// layout_changed tells listeners when a new game or a vanished hint has moved things.
constexpr glm::vec4 HINT_COLOUR{1.0f, 0.97f, 0.92f, 0.85f};
constexpr glm::vec4 NUMBERS_OFF{0.98f, 0.97f, 0.95f, 0.75f};
constexpr glm::vec4 TOAST_OUTLINE{0.03f, 0.02f, 0.04f, 0.85f};

void place(eng::Control* w, glm::vec4 r) {
  w->set_rect({r.x, r.y, r.z, r.w});
}

}  // namespace

// The widgets are added to game_root and kept here as plain pointers. Their places come later from
// _layout_game, and the title and subtitle stay empty until show_game sets them.
void Hud::_build_bar() {
  auto stat_box = [this](const char* key) {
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
    return game_root->add(std::move(box));
  };

  btn_back = game_root->add(Ui::icon_button("menu", 84));
  btn_back->pressed.connect([this] {
    _sound(cues::CLICK);
    show_pause();
  });
  btn_numbers = game_root->add(Ui::icon_button("hash", 84));
  btn_numbers->pressed.connect([this] {
    Game& game = Game::get();
    // The setting is flipped and saved before the signal goes out, so listeners that read it from
    // Game get the new value.
    game.numbers = !game.numbers;
    game.save();
    _sound(cues::TOGGLE);
    _paint_numbers();
    numbers_changed.emit();
  });
  title_lbl = game_root->add(Ui::label("", 32, Ui::TEXT, 800));
  title_lbl->set_overflow(eng::Label::Overflow::ellipsis);
  sub_lbl = game_root->add(Ui::label("", 19, Ui::GOLD, 600));
  moves_box = stat_box("moves");
  time_box = stat_box("time");
  moves_val = moves_box->value;
  time_val = time_box->value;
  place_lbl = game_root->add(Ui::label("", 20, Ui::MUTED, 600));
  place_bar = game_root->add(std::make_unique<eng::ProgressBar>(0.0f, 1.0f, 0.0f));
  btn_peek = game_root->add(Ui::icon_button("eye", 96));
  // Peeking lasts as long as the button is held: true goes out on the way down and false on
  // release, which is why pressed is not used.
  btn_peek->button_down.connect([this] {
    _sound(cues::PEEK);
    peek.emit(true);
  });
  btn_peek->button_up.connect([this] { peek.emit(false); });
  btn_shuffle = game_root->add(Ui::icon_button("shuffle", 96));
  btn_shuffle->pressed.connect([this] {
    _sound(cues::CLICK);
    // The press only asks; reshuffle is emitted from the callback handed to confirm.
    confirm(Game::get().t("restart_q"), [this] { reshuffle.emit(); });
  });
  tutorial = game_root->add(Ui::label("", 21, HINT_COLOUR, 500));
  tutorial->set_overflow(eng::Label::Overflow::wrap);
  _paint_numbers();
}

void Hud::_paint_numbers() {
  btn_numbers->icon->color = Game::get().numbers ? Ui::GOLD : NUMBERS_OFF;
  // The colour is written straight into the icon's field, so the redraw is requested by hand.
  btn_numbers->icon->queue_redraw();
}

void Hud::show_game(const std::string& key, int n, bool daily) {
  const Game& game = Game::get();
  screen = "game";
  close_sheet();
  menu_root->set_visible(false);
  menu_root->clear_children();
  // With these handles empty _layout_menu returns early and leaves the cleared menu alone.
  _menu_box = {};
  _logo = {};
  _menu_sizes = {};
  game_root->set_visible(true);

  title_lbl->set_text(Photos::title(key));
  const std::string size = Game::size_label(n);
  sub_lbl->set_text(
      daily ? Game::fill("%s · %s", game.t("daily").c_str(), size.c_str())
            : Game::fill("%s · %s", size.c_str(), game.t("size_name_" + std::to_string(n)).c_str()));
  // The captions were made with the bar, so they are read again here in the language of the
  // moment.
  moves_box->caption->set_text(game.t("moves"));
  time_box->caption->set_text(game.t("time"));
  tutorial->set_text(game.t(_stage.app.window().touch_screen() ? "tap_tile" : "tap_tile_pc"));
  // A fade-out of the hint from the last game ends here.
  _fade(tutorial, 1.0f, 0);
  // Must be settled before _layout_game, which asks whether the hint is visible to decide the
  // placement.
  tutorial->set_visible(!game.seen_tutorial);
  _paint_numbers();

  _layout_game();
  layout_changed.emit();

  // The controls come in one by one, in random order.
  std::uniform_real_distribution<double> r(0.0, 1.0);
  for (eng::Control* w :
       std::initializer_list<eng::Control*>{btn_back, btn_numbers, title_lbl, sub_lbl, moves_box, time_box,
                                            btn_peek, btn_shuffle, place_lbl, place_bar}) {
    w->set_opacity(0.0f);
    // Delays fall between 0.1 and 0.35 s, so with a fade of 0.35 s all controls are in by 0.7 s.
    // The hint is not in the list; its opacity was set above.
    _fade(w, 1.0f, 0.35, 0.1 + 0.25 * r(_random));
  }
}

// Run this again whenever the hint is shown or hidden, since its visibility is an input to the
// whole placement.
void Hud::_layout_game() {
  const hud_layout::GameBarPlacement p = hud_layout::game_bar(_frame(), tutorial->visible());
  place(btn_back, p.back);
  place(btn_numbers, p.numbers);
  place(title_lbl, p.title);
  place(sub_lbl, p.subtitle);
  place(moves_box, p.moves);
  place(time_box, p.time);
  place(place_lbl, p.place_label);
  place(place_bar, p.place_bar);
  place(btn_peek, p.peek);
  place(btn_shuffle, p.shuffle);
  place(tutorial, p.hint);
  const eng::HAlign align = p.centred_texts ? eng::HAlign::center : eng::HAlign::left;
  for (eng::Label* l : {title_lbl, sub_lbl, place_lbl, tutorial}) l->set_align(align);
  free_rect = p.free_rect;
  if (_sheet_open) _layout_sheet();
}

void Hud::set_moves(int m) {
  const std::string text = std::to_string(m);
  // An unchanged count returns here, so the box bumps only when the number shown really changes.
  if (moves_val->text() == text) return;
  moves_val->set_text(text);
  _bump(moves_box, 1.04f);
}

void Hud::set_time(double t) {
  time_val->set_text(Game::format_time(t));
}

void Hud::set_place(int k, int total) {
  place_lbl->set_text(Game::fill(Game::get().t("in_place"), k, total));
  // The share of pieces in place, 5 of 16 giving 0.3125. The max keeps a total of 0 from dividing
  // by zero.
  const float target = static_cast<float>(k) / static_cast<float>(std::max(total, 1));
  // The old tween is stopped first, or two would drive the bar's value at once.
  if (_place_tween) _place_tween->kill();
  // Outside a scene the bar takes its value directly instead of being animated.
  if (!place_bar->in_scene()) {
    place_bar->set_value(target);
    return;
  }
  _place_tween = place_bar->create_tween();
  _place_tween->to(eng::prop(place_bar, &eng::ProgressBar::value, &eng::ProgressBar::set_value), target, 0.3)
      .curve(eng::Curve::CUBIC);
}

void Hud::hide_tutorial() {
  if (!tutorial->visible()) return;
  // The hint counts as visible until the fade ends, so the layout keeps its room until then. Only
  // the callback hides it, restores its opacity for later use and lays the bar out without it.
  _fade(tutorial, 0.0f, 0.5, 0, [this] {
    tutorial->set_visible(false);
    tutorial->set_opacity(1.0f);
    _layout_game();
    layout_changed.emit();
  });
}

void Hud::set_bars_visible(bool on) {
  // A hint on its way out (the controller marked it seen) goes at once
  // rather than coming back with the controls.
  if (tutorial->visible() && Game::get().seen_tutorial) {
    _fade(tutorial, 1.0f, 0);
    tutorial->set_visible(false);
    _layout_game();
  }
  for (eng::Control* w : std::initializer_list<eng::Control*>{btn_peek, btn_shuffle, place_lbl, place_bar,
                                                              btn_numbers, tutorial})
    _fade(w, on ? 1.0f : 0.0f, 0.3);
  // Disabled at once, not when the fade ends, so a button that is still fading out cannot be
  // pressed.
  for (IconButton* b : {btn_peek, btn_shuffle, btn_numbers}) b->set_disabled(!on);
}

// Finds a free line, adds the label there and animates it: 0.3 s to pop in, half of dur at rest,
// then half of dur rising 50 and fading. With dur 2 the label is freed after 2.3 s.
void Hud::toast(const std::string& text, glm::vec4 colour, float size, float y_frac, double dur) {
  const glm::vec2 vp = _ui->viewport();
  const double now = in_scene() ? scene()->time() : 0.0;
  // Lines that have expired or whose label is gone are dropped first, so toast_centre gets only
  // those still taken.
  std::erase_if(_toasts, [now](const Toast& t) { return t.expiry <= now || !t.label.get(); });
  std::vector<hud_layout::ToastLine> live;
  for (const Toast& t : _toasts) live.push_back({t.y, t.height});
  const float y = hud_layout::toast_centre(free_rect, vp.y, y_frac, size, live);
  const float height = 1.6f * size;

  auto* label = toast_root->add(Ui::label(text, size, colour, 900));
  label->set_outline(12, TOAST_OUTLINE);
  // y is the centre of the line, so the top lies half the height above it: size 40 gives a height
  // of 64 and a top at y - 32.
  label->set_rect({hud_layout::toast_left(free_rect, vp.x), y - 0.8f * size, vp.x, height});
  // The line is given up before its label is gone. With dur 2 it expires at 1.4 s, just after the
  // rise begins at 1.3 s, and a new toast may use the place.
  _toasts.push_back({now + 0.7 * dur, {label, label->life()}, y, height});
  if (!label->in_scene()) return;
  label->set_pivot(label->size() / 2.0f);
  auto t = label->create_tween();
  t->from_to(eng::prop(label, &eng::Control::scale, &eng::Control::set_scale), glm::vec2(0.4f),
             glm::vec2(1.0f), 0.3)
      .curve(eng::Curve::BACK, eng::Ease::EASE_OUT);
  t->wait(0.5 * dur);
  t->to(eng::prop(label, &eng::Control::position, &eng::Control::set_position),
        label->position() - glm::vec2(0, 50), 0.5 * dur)
      .curve(eng::Curve::CUBIC, eng::Ease::EASE_IN);
  // Runs alongside the rise, not after it, so both end together and the label is then freed.
  t->with().from_to(eng::prop(label, &eng::Control::opacity, &eng::Control::set_opacity), 1.0f, 0.0f,
                    0.5 * dur);
  t->call([label] { label->queue_free(); });
}
