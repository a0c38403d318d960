// Dialogs: the rows of the pause, confirmation, settings and statistics
// dialogs, and what each of them does.

#include "hud/dialogs.h"

#include "hud/dialog_frame.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "kit/ui.h"
#include "rules/game.h"
#include "rules/json_read.h"
#include "rules/photos.h"
#include "sound/sfx.h"

#include "platform/app.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/ui_root.h"

#include <memory>

namespace {

constexpr float ROW_HEIGHT = 64;  // a settings row's least height
constexpr float ROW_TEXT = 26;    // the font size of a volume's or the language's name
constexpr float CHOICE_TEXT = 22;
// A choice's text shrinks this far in a narrow button before it is cut.
constexpr float CHOICE_LEAST_TEXT = 17;
constexpr float LANGUAGE_SIDES = 10;  // a language button's margins beside its text

// A statistics count as a whole number; a missing one reads as 0.
long long count_of(const char* key) {
  return JsonRead::whole(JsonRead::at(Game::get().stats, key), 0);
}

// A row of the dialog's list, its parts side by side.
eng::BoxContainer* add_row(eng::Control* list, float gap = DialogFrame::GAP) {
  return list->add(std::make_unique<eng::BoxContainer>(false, gap));
}

// The button of a settings choice (a toggle's state, a language), lit when
// on, width wide.
eng::Button* add_choice(eng::Control* row, const std::string& text, bool on, float width) {
  auto* button = row->add(Ui::button(text, on, Ui::GOLD, CHOICE_TEXT));
  button->set_min_size({width, ROW_HEIGHT});
  button->set_ellipsis(true);
  button->set_least_font_size(CHOICE_LEAST_TEXT);
  button->fill_v = false;
  return button;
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

// A setting's row: its name and an on/off button. Focused, Right turns it
// on and Left off.
void toggle_row(eng::Control* list, const hud_layout::SettingsRow& sizes, const std::string& text, bool on,
                std::function<void(bool)> toggled) {
  auto* row = add_row(list);
  auto* label = row->add(Ui::label(text, 25, Ui::TEXT, 500, eng::HAlign::left));
  label->set_overflow(eng::Label::Overflow::wrap);
  label->expand_h = true;
  auto* button = add_choice(row, "", on, sizes.choice);
  paint_toggle(*button, on);
  auto state = std::make_shared<bool>(on);
  auto flip = [button, state, toggled = std::move(toggled)] {
    *state = !*state;
    play_cue(cues::TOGGLE);
    toggled(*state);
    paint_toggle(*button, *state);
  };
  button->adjusted.connect([state, flip](int step) {
    if ((step > 0) != *state) flip();
  });
  button->pressed.connect(std::move(flip));
}

// A statistic's row: its name at the left, its value at the right.
void stat_row(eng::Control* list, const std::string& key, const std::string& value) {
  auto* row = add_row(list);
  row->add(Ui::label(key, 24, Ui::MUTED, 500, eng::HAlign::left))->expand_h = true;
  row->add(Ui::label(value, 26, Ui::TEXT, 700, eng::HAlign::right));
}

}  // namespace

Dialogs::Dialogs(Hud& owner) : HudScreen(owner) {}

void Dialogs::save_dragged_volume() {
  if (!_save_pending) return;
  _save_pending = false;
  Game::get().save();
}

void Dialogs::show_pause() {
  const Game& game = Game::get();
  eng::BoxContainer* list =
      hud().dialog_frame().open({.title = game.t("menu"), .width = 520, .reopen = [this] { show_pause(); }});
  auto add = [&](const char* key, bool primary, std::function<void()> action) {
    auto* b = list->add(Ui::button(game.t(key), primary));
    b->set_min_size({0, 86});
    b->pressed.connect(std::move(action));
    return b;
  };
  ui().focus().set(add("resume", true, [this] {
    play_cue(cues::CLICK);
    hud().close_modal();
  }));
  add("gallery", false, [this] {
    play_cue(cues::CLICK);
    hud().show_gallery();
  });
  add("new_shuffle", false, [this] {
    play_cue(cues::CLICK);
    confirm(Game::get().t("restart_q"), [this] { hud().reshuffle.emit(); });
  });
  add("settings", false, [this] {
    play_cue(cues::CLICK);
    show_settings([this] { show_pause(); });
  });
  add("menu", false, [this] {
    play_cue(cues::BACK);
    hud().close_modal();
    hud().to_menu.emit();
  });
}

void Dialogs::confirm(const std::string& text, std::function<void()> yes, std::function<void()> declined) {
  const Game& game = Game::get();
  eng::BoxContainer* list =
      hud().dialog_frame().open({.width = 540, .closable = false, .reopen = [this, text, yes, declined] {
                                   confirm(text, yes, declined);
                                 }});
  auto* message = list->add(Ui::label(text, 29, Ui::TEXT, 600));
  message->set_overflow(eng::Label::Overflow::wrap);
  message->set_min_size({400, 0});
  auto* row = add_row(list);
  auto* no = row->add(Ui::button(game.t("no")));
  auto* ok = row->add(Ui::button(game.t("yes"), true, Ui::PEACH));
  for (eng::Button* b : {no, ok}) {
    b->set_min_size({0, 84});
    b->expand_h = true;
  }
  // Enter on its own never throws a game away.
  ui().focus().set(no);
  no->pressed.connect([this, declined = std::move(declined)] {
    play_cue(cues::BACK);
    hud().close_modal();
    if (declined) declined();
  });
  ok->pressed.connect([this, yes = std::move(yes)] {
    play_cue(cues::CONFIRM_YES);
    hud().close_modal();
    if (yes) yes();
  });
}

eng::Slider* Dialogs::_slider_row(eng::Control* list, const hud_layout::SettingsRow& sizes,
                                  const std::string& text, double value,
                                  std::function<void(double)> changed) {
  auto* row = add_row(list);
  auto* name = row->add(Ui::label(text, ROW_TEXT, Ui::TEXT, 500, eng::HAlign::left));
  name->set_min_size({sizes.name, ROW_HEIGHT});
  auto* slider = row->add(std::make_unique<eng::Slider>(0.0f, 1.0f, 0.01f));
  slider->set_value(static_cast<float>(value));
  slider->set_min_size({sizes.slider, 44});
  slider->expand_h = true;
  slider->fill_v = false;
  slider->value_changed.connect([this, changed = std::move(changed)](float v) {
    changed(v);
    _save_pending = true;
  });
  slider->drag_ended.connect([this] {
    play_cue(cues::SLIDER_LET_GO);
    save_dragged_volume();
  });
  return slider;
}

void Dialogs::show_settings(std::function<void()> back) {
  Game& game = Game::get();
  eng::BoxContainer* list = hud().dialog_frame().open({.title = game.t("settings"),
                                                       .width = 600,
                                                       .reopen = [this, back] { show_settings(back); },
                                                       .back = back});
  const hud_layout::SettingsRow sizes = hud_layout::settings_row(ui().viewport().x);
  ui().focus().set(_slider_row(list, sizes, game.t("sound"), game.sfx_volume,
                               [](double v) { Game::get().sfx_volume = v; }));
  _slider_row(list, sizes, game.t("music"), game.music_volume, [](double v) {
    Game::get().music_volume = v;
    if (Sfx::exists()) Sfx::get().apply_volume();
  });
  toggle_row(list, sizes, game.t("numbers"), game.numbers,
             [this](bool on) { hud().game_bar().set_numbers(on); });
  toggle_row(list, sizes, game.t("ghost"), game.ghost, [this](bool on) {
    Game& g = Game::get();
    g.ghost = on;
    g.save();
    hud().ghost_changed.emit();
  });
  if (game.can_vibrate() || game.flag("autotest"))
    toggle_row(list, sizes, game.t("vibration"), game.vibration, [](bool on) {
      Game& g = Game::get();
      g.vibration = on;
      g.save();
      g.vibrate(30);
    });

  auto* languages = add_row(list, sizes.gap);
  languages->add(Ui::label(game.t("language"), ROW_TEXT, Ui::TEXT, 500, eng::HAlign::left))->expand_h = true;
  for (auto [code, name] : {std::pair{"en", "English"}, std::pair{"ru", "Русский"}}) {
    const bool current = game.lang == code;
    auto* b = add_choice(languages, name, current, sizes.choice);
    // A language's name is the longest choice: its text keeps all but a
    // little of the button's width, which is set anyway.
    for (std::size_t i = 0; i < eng::BUTTON_STATES; ++i) {
      const auto state = static_cast<eng::ButtonState>(i);
      eng::StyleBox box = b->box(state);
      box.margin.x = box.margin.z = LANGUAGE_SIDES;
      b->set_box(state, box);
    }
    if (current) continue;
    b->pressed.connect([this, code = std::string(code), back] {
      play_cue(cues::TOGGLE);
      Game& g = Game::get();
      g.lang = code;
      g.save();
      // The menu beneath and this dialog come again in the new language.
      hud().dialog_frame().rebuild([this, back] {
        relocalize();
        show_settings(back);
      });
    });
  }

  auto* credits = list->add(Ui::label(Game::fill("%s · %s · v%s", game.t("credits").c_str(),
                                                 game.t("photos_credit").c_str(), eng::App::version()),
                                      17, Ui::MUTED, 500));
  credits->set_overflow(eng::Label::Overflow::wrap);
}

void Dialogs::show_stats() {
  const Game& game = Game::get();
  if (!hud().dialog_frame().rebuilding()) play_cue(cues::CLICK);
  eng::BoxContainer* list =
      hud().dialog_frame().open({.title = game.t("stats"), .width = 620, .reopen = [this] { show_stats(); }});
  auto* area = list->add(std::make_unique<eng::ScrollContainer>(true));
  area->set_bar_inset(true);
  auto* rows = area->add(std::make_unique<eng::BoxContainer>(true, 10));

  const int pictures = game.picture_count();
  const int all_stars = pictures * 3 * static_cast<int>(Game::SIZES.size());
  stat_row(rows, game.t("pictures"), Game::fill("%d / %d", game.solved_count(), pictures));
  stat_row(rows, game.t("stars_total"), Game::fill("%d / %d", game.total_stars(), all_stars));
  stat_row(rows, game.t("started"), std::to_string(count_of("started")));
  stat_row(rows, game.t("solved_n"), std::to_string(count_of("solved")));
  stat_row(rows, game.t("moves_total"), std::to_string(count_of("moves")));
  stat_row(rows, game.t("playtime"),
           Game::format_time(JsonRead::real(JsonRead::at(game.stats, "time"), 0.0)));
  rows->add(Ui::label(game.t("albums"), 28, Ui::GOLD, 800, eng::HAlign::left));
  std::vector<std::string_view> albums(Photos::ALBUMS.begin(), Photos::ALBUMS.end());
  if (!game.own_photos.list().empty()) albums.push_back(Photos::MY_ALBUM);
  for (std::string_view album : albums) {
    const std::string id(album);
    stat_row(
        rows, game.t("album_" + id),
        Game::fill("%d / %d", game.solved_count(album), static_cast<int>(Photos::in_album(album).size())));
  }
  // As high as the rows need, up to the room the viewport leaves.
  area->set_min_size({0, hud_layout::stats_scroll_height(ui().viewport().y, rows->combined_min_size().y)});
}
