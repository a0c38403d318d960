// Hud: the dialogs — the shared frame (dimmer, centred panel, title row
// with a close button), pause, the yes/no confirmation, settings and
// statistics.

#include "hud/hud.h"

#include "rules/game.h"
#include "rules/json_read.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "platform/app.h"
#include "ui/center_container.h"
#include "ui/colour_rect.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"

namespace {

// With an alpha of 0.6, the fully faded-in dimmer lets 40% of the screen beneath show through.
constexpr glm::vec4 DIMMER{0.01f, 0.005f, 0.02f, 0.6f};

// A statistics count as a whole number; a missing one reads as 0.
long long count_of(const char* key) {
  return JsonRead::whole(JsonRead::at(Game::get().stats, key), 0);
}

// Restyles a toggle's button as its state says: the kit's primary look
// (with the heavier face primary buttons have) when on, the theme's plain
// look when off.
void paint_toggle(eng::Button& b, bool on) {
  b.set_text(Game::get().t(on ? "on" : "off"));
  if (on) {
    Ui::style_primary(b, Ui::GOLD);
    return;
  }
  Ui::style_plain(b);
  b.set_font(Ui::font(650));
}

}  // namespace

// Builds the frame and returns the empty column that the caller fills with its rows. An opener
// keeps to one order: it sets _on_close_cb, calls _modal, then _reopen_with. The close_modal at
// the top of _modal clears _reopen but leaves _on_close_cb alone, so a reopen step stored earlier
// would be lost, and a close step left unset would be the previous dialog's.
eng::BoxContainer* Hud::_modal(const std::string& title, float width, bool closable) {
  close_modal();
  _modal_open = true;
  const glm::vec2 vp = _ui->viewport();
  _dialog_vp = vp;

  auto* dimmer = modal_root->add(std::make_unique<eng::ColourRect>(DIMMER));
  dimmer->set_fill_parent();
  if (!_instant) {
    dimmer->set_opacity(0.0f);
    _fade(dimmer, 1.0f, 0.2);
  }

  auto* centre = modal_root->add(std::make_unique<eng::CenterContainer>());
  centre->set_fill_parent();
  auto* panel = centre->add(std::make_unique<eng::Panel>());
  panel->set_min_size({hud_layout::dialog_min_width(width, vp.x), 0});
  auto* list = panel->add(std::make_unique<eng::BoxContainer>(true, 16));

  // An empty title leaves out the whole row and the close button with it, whatever closable says.
  if (!title.empty()) {
    auto* row = list->add(std::make_unique<eng::BoxContainer>(false, 16));
    auto* heading = row->add(Ui::label(title, 40, Ui::TEXT, 800, eng::HAlign::left));
    heading->set_overflow(eng::Label::Overflow::wrap);
    // The heading takes the spare width, which pushes the close button to the far end of the row.
    heading->expand_h = true;
    if (closable) {
      auto* close = row->add(Ui::icon_button("close", 68));
      close->fill_v = false;
      close->pressed.connect([this] {
        _sound(cues::BACK);
        _on_close();
      });
    }
  }

  if (!_instant) {
    panel->set_opacity(0.0f);
    // The panel stays transparent until the layout has run, so it is not seen before it has its
    // size and place. The lambda holds a ref because the dialog may be closed before then.
    _after_layout([panel = panel->ref()] { Ui::pop_in(static_cast<eng::Control*>(panel.get())); });
  }
  return list;
}

void Hud::_reopen_with(std::function<void()> open) {
  _reopen = std::move(open);
}

// Empties the layer without running the close step, and leaves _on_close_cb as it is for _on_close
// or the next opener to deal with.
void Hud::close_modal() {
  modal_root->clear_children();
  _modal_open = false;
  _reopen = {};
  // The gallery's size row changes the chosen size; the menu's chips
  // beneath it follow when it closes, so they always show what Play starts.
  if (_gallery_shown) {
    _gallery_shown = false;
    // The chips are tested for null because the menu that holds them need not be there when the
    // gallery closes.
    if (SizeRow* sizes = _menu_sizes.get()) sizes->paint(Game::get().last_size);
  }
}

// The way out through the close button. The dialog goes first, since the step may open another
// one, which a later close_modal would shut. The callback is moved out and the member reset before
// the call, because an opener run by back() assigns _on_close_cb itself.
void Hud::_on_close() {
  close_modal();
  if (!_on_close_cb) return;
  auto back = std::move(_on_close_cb);
  _on_close_cb = {};
  back();
}

void Hud::show_pause() {
  const Game& game = Game::get();
  // Without this reset, a back step left by a settings dialog that was not closed with its close
  // button would run when this one is closed.
  _on_close_cb = {};
  eng::BoxContainer* list = _modal(game.t("menu"), 520, true);
  _reopen_with([this] { show_pause(); });
  auto add = [&](const char* key, bool primary, std::function<void()> action) {
    auto* b = list->add(Ui::button(game.t(key), primary));
    b->set_min_size({0, 86});
    b->pressed.connect(std::move(action));
  };
  add("resume", true, [this] {
    _sound(cues::CLICK);
    close_modal();
  });
  add("gallery", false, [this] {
    _sound(cues::CLICK);
    show_gallery();
  });
  add("new_shuffle", false, [this] {
    _sound(cues::CLICK);
    // The question replaces the pause dialog, so No leads back to the game and not to the pause
    // dialog.
    confirm(Game::get().t("restart_q"), [this] { reshuffle.emit(); });
  });
  add("settings", false, [this] {
    _sound(cues::CLICK);
    // The close button of the settings brings the pause dialog back through _on_close.
    show_settings([this] { show_pause(); });
  });
  add("menu", false, [this] {
    _sound(cues::BACK);
    // Switching to the menu does not close an open dialog, so it is closed here first.
    close_modal();
    to_menu.emit();
  });
}

void Hud::confirm(const std::string& text, std::function<void()> yes) {
  const Game& game = Game::get();
  _on_close_cb = {};
  eng::BoxContainer* list = _modal("", 540, false);
  // Copies text and yes for building the dialog again. This has to come before yes is moved into
  // the Yes button's handler below.
  _reopen_with([this, text, yes] { confirm(text, yes); });
  auto* message = list->add(Ui::label(text, 29, Ui::TEXT, 600));
  message->set_overflow(eng::Label::Overflow::wrap);
  message->set_min_size({400, 0});
  auto* row = list->add(std::make_unique<eng::BoxContainer>(false, 16));
  auto* no = row->add(Ui::button(game.t("no")));
  auto* ok = row->add(Ui::button(game.t("yes"), true, Ui::PEACH));
  for (eng::Button* b : {no, ok}) {
    b->set_min_size({0, 84});
    b->expand_h = true;
  }
  no->pressed.connect([this] {
    _sound(cues::BACK);
    close_modal();
  });
  ok->pressed.connect([this, yes = std::move(yes)] {
    _sound(cues::CONFIRM_YES);
    // Closing comes before yes, or a dialog opened by yes would be shut again at once.
    close_modal();
    if (yes) yes();
  });
}

// Adds a labelled slider from 0 to 1 in steps of 0.01. Each motion passes the value to changed at
// once but only marks the save as pending, so a drag from 0.50 to 0.80, up to 30 steps, need not
// write the file 30 times.
void Hud::_slider_row(eng::Control* list, const std::string& text, double value,
                      std::function<void(double)> changed) {
  auto* row = list->add(std::make_unique<eng::BoxContainer>(false, 16));
  row->add(Ui::label(text, 26, Ui::TEXT, 500, eng::HAlign::left))->set_min_size({170, 64});
  auto* slider = row->add(std::make_unique<eng::Slider>(0.0f, 1.0f, 0.01f));
  // Set before value_changed is connected, so filling in the present value neither calls changed
  // nor marks a save.
  slider->set_value(static_cast<float>(value));
  slider->set_min_size({220, 44});
  slider->expand_h = true;
  slider->fill_v = false;
  slider->value_changed.connect([this, changed = std::move(changed)](float v) {
    changed(v);
    _save_pending = true;
  });
  slider->drag_ended.connect([this] {
    _sound(cues::SLIDER_LET_GO);
    // Nothing is written when no change is waiting to be saved.
    if (!_save_pending) return;
    _save_pending = false;
    Game::get().save();
  });
}

void Hud::_toggle_row(eng::Control* list, const std::string& text, bool on,
                      std::function<void(bool)> toggled) {
  auto* row = list->add(std::make_unique<eng::BoxContainer>(false, 16));
  auto* label = row->add(Ui::label(text, 25, Ui::TEXT, 500, eng::HAlign::left));
  label->set_overflow(eng::Label::Overflow::wrap);
  label->expand_h = true;
  auto* button = row->add(Ui::button("", on, Ui::GOLD, 22));
  button->set_min_size({130, 64});
  button->fill_v = false;
  paint_toggle(*button, on);
  // The state sits behind a shared pointer because a lambda's captured copies are const; the
  // handler can still flip the bool it points to, and copies of the handler share it.
  button->pressed.connect([button, state = std::make_shared<bool>(on), toggled = std::move(toggled)] {
    *state = !*state;
    _sound(cues::TOGGLE);
    toggled(*state);
    paint_toggle(*button, *state);
  });
}

void Hud::_kv(eng::Control* list, const std::string& key, const std::string& value) {
  auto* row = list->add(std::make_unique<eng::BoxContainer>(false, 16));
  row->add(Ui::label(key, 24, Ui::MUTED, 500, eng::HAlign::left))->expand_h = true;
  row->add(Ui::label(value, 26, Ui::TEXT, 700, eng::HAlign::right));
}

void Hud::show_settings(std::function<void()> back) {
  Game& game = Game::get();
  // Stored before _modal, and captured again by the reopen step, so a rebuilt dialog still knows
  // where its close button leads.
  _on_close_cb = back;
  eng::BoxContainer* list = _modal(game.t("settings"), 600, true);
  _reopen_with([this, back] { show_settings(back); });
  _slider_row(list, game.t("sound"), game.sfx_volume, [](double v) { Game::get().sfx_volume = v; });
  _slider_row(list, game.t("music"), game.music_volume, [](double v) {
    Game::get().music_volume = v;
    // The music volume is passed on to the sound at once, so it is heard during the drag; the
    // check covers running without an Sfx.
    if (Sfx::exists()) Sfx::get().apply_volume();
  });
  _toggle_row(list, game.t("numbers"), game.numbers, [this](bool on) {
    Game& g = Game::get();
    g.numbers = on;
    g.save();
    _paint_numbers();
    numbers_changed.emit();
  });
  _toggle_row(list, game.t("ghost"), game.ghost, [this](bool on) {
    Game& g = Game::get();
    g.ghost = on;
    g.save();
    ghost_changed.emit();
  });
  // The row appears only on Android or with the autotest flag set.
  if (game.os_name() == "Android" || game.flag("autotest"))
    _toggle_row(list, game.t("vibration"), game.vibration, [](bool on) {
      Game& g = Game::get();
      g.vibration = on;
      g.save();
      g.vibrate(30);
    });

  auto* languages = list->add(std::make_unique<eng::BoxContainer>(false, 12));
  languages->add(Ui::label(game.t("language"), 26, Ui::TEXT, 500, eng::HAlign::left))->expand_h = true;
  for (auto [code, name] : {std::pair{"en", "English"}, std::pair{"ru", "Русский"}}) {
    const bool current = game.lang == code;
    auto* b = languages->add(Ui::button(name, current, Ui::GOLD, 22));
    b->set_min_size({130, 64});
    b->fill_v = false;
    // The current language's button gets no handler, so pressing it does nothing.
    if (current) continue;
    b->pressed.connect([this, code = std::string(code), back] {
      _sound(cues::TOGGLE);
      Game& g = Game::get();
      g.lang = code;
      g.save();
      // The screen beneath is rebuilt first, then the settings are opened anew so that their own
      // texts change language too. Passing back on keeps the way to the dialog they came from.
      _relocalize();
      show_settings(back);
    });
  }

  auto* credits = list->add(Ui::label(Game::fill("%s · %s · v%s", game.t("credits").c_str(),
                                                 game.t("photos_credit").c_str(), eng::App::version()),
                                      17, Ui::MUTED, 500));
  credits->set_overflow(eng::Label::Overflow::wrap);
}

void Hud::_relocalize() {
  if (screen == "menu") {
    show_menu();
    return;
  }
  if (relocalized) relocalized();
}

void Hud::show_stats() {
  const Game& game = Game::get();
  // A dialog built with _instant set opens without the click, as it does without the fades.
  if (!_instant) _sound(cues::CLICK);
  _on_close_cb = {};
  eng::BoxContainer* list = _modal(game.t("stats"), 620, true);
  _reopen_with([this] { show_stats(); });
  auto* area = list->add(std::make_unique<eng::ScrollContainer>(true));
  // The height comes from the viewport at opening; rows beyond it are reached by scrolling.
  area->set_min_size({0, hud_layout::stats_scroll_height(_ui->viewport().y)});
  area->set_bar_inset(true);
  auto* rows = area->add(std::make_unique<eng::BoxContainer>(true, 10));

  const int pictures = static_cast<int>(Photos::LIST.size());
  // Three stars at most for each picture at each size: 10 pictures in 4 sizes would give 10 * 3 *
  // 4 = 120.
  const int all_stars = pictures * 3 * static_cast<int>(Game::SIZES.size());
  _kv(rows, game.t("pictures"), Game::fill("%d / %d", game.solved_count(), pictures));
  _kv(rows, game.t("stars_total"), Game::fill("%d / %d", game.total_stars(), all_stars));
  _kv(rows, game.t("started"), std::to_string(count_of("started")));
  _kv(rows, game.t("solved_n"), std::to_string(count_of("solved")));
  _kv(rows, game.t("moves_total"), std::to_string(count_of("moves")));
  _kv(rows, game.t("playtime"), Game::format_time(JsonRead::real(JsonRead::at(game.stats, "time"), 0.0)));
  rows->add(Ui::label(game.t("albums"), 28, Ui::GOLD, 800, eng::HAlign::left));
  for (std::string_view album : Photos::ALBUMS) {
    // The album's id also forms its text key, "album_" followed by the id, so each entry of
    // Photos::ALBUMS needs such a text.
    const std::string id(album);
    _kv(rows, game.t("album_" + id),
        Game::fill("%d / %d", game.solved_count(album), static_cast<int>(Photos::in_album(album).size())));
  }
}
