// SolvedSheet: the sheet's widgets, its slide-in and the stars' timing,
// its place, and the confetti.

#include "hud/solved_sheet.h"

#include "hud/game_bar.h"
#include "hud/hud.h"
#include "kit/stage.h"
#include "kit/ui.h"
#include "rules/game.h"
#include "rules/photos.h"

#include "core/scene.h"
#include "platform/app.h"
#include "platform/window.h"
#include "ui/particles_2d.h"
#include "ui/ui_root.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec4 STAR_SLOT{1.0f, 1.0f, 1.0f, 0.14f};
constexpr glm::vec4 PULSE_BRIGHT{1.4f, 1.3f, 1.0f, 1.0f};
constexpr float STAR = 72;
constexpr float BUTTON = 92;   // the height of the sheet's buttons
constexpr float ROW_GAP = 14;  // between the stars, and between the buttons
// The main button's font size, and the least it takes before a narrow sheet cuts its text.
constexpr float MAIN_TEXT = 30, MAIN_TEXT_LEAST = 20;
constexpr float MAIN_PADDING = 16;  // left and right of its text: the gold box needs little room
constexpr double PULSE = 0.5;       // a new best's seconds to brighter, and as many back
// The stars pop in one after another: the first this long after the sheet
// appears, each next one STAR_GAP later.
constexpr double FIRST_STAR = 0.55, STAR_GAP = 0.32;
constexpr double CONFETTI_LIFE = 3.4;  // seconds until an emitter is discarded
constexpr float SHARE_BUTTON = 72;     // the daily sheet's Share button: lower than the main buttons
// The toast that says the day's result is on the clipboard.
constexpr float COPIED_TEXT = 30;
constexpr double COPIED_SHOWN = 1.8;

// One column of the stat row: a caption over a big value.
std::unique_ptr<eng::BoxContainer> stat_column(const std::string& caption, const std::string& value) {
  auto column = std::make_unique<eng::BoxContainer>(true, -6);
  column->add(Ui::label(caption, 17, Ui::MUTED, 700));
  column->add(Ui::label(value, 40, Ui::TEXT, 800));
  return column;
}

// A row that keeps its natural width, centred in the sheet.
template <class T>
T* centred(T* row) {
  row->fill_h = false;
  return row;
}

}  // namespace

SolvedSheet::SolvedSheet(Hud& owner) : HudScreen(owner) {}

void SolvedSheet::confetti(const std::vector<glm::vec4>& colours) {
  const glm::vec2 vp = ui().viewport();
  for (float side : {-1.0f, 1.0f}) {
    eng::ParticleSettings s;
    s.amount = 110;
    s.explosiveness = 0.92f;
    s.lifetime = 3.0f;
    s.direction = {-0.55f * side, -1.0f};
    s.spread = 26;
    s.speed = {750, 1400};
    s.gravity = {0, 1000};
    s.damping = {50, 110};
    s.spin = {-420, 420};
    s.scale = {7, 15};
    s.over_life = {{{0.0f, glm::vec4(1.0f)}, {0.75f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}}};
    s.piece_colours = eng::Gradient::even(colours.empty() ? std::vector<glm::vec4>{Ui::GOLD} : colours);
    auto* emitter = hud().layers().toast->add(
        std::make_unique<eng::Particles2D>(s, static_cast<std::uint32_t>(random()())));
    emitter->set_position({side < 0 ? 0.0f : vp.x, 0.55f * vp.y});
    emitter->start();
    if (scene())
      scene()->after(CONFETTI_LIFE, [gone = emitter->ref()] {
        if (eng::Node* e = gone.get()) e->queue_free();
      });
  }
}

void SolvedSheet::show(const std::string& key, int n, int moves, double time, int stars, int par3,
                       bool new_best, bool daily) {
  const Game& game = Game::get();
  close();
  _shown = true;
  hud().game_bar().set_bars_visible(false);

  auto panel = std::make_unique<eng::Panel>();
  eng::StyleBox style = Ui::panel_box(0.86f, 34);
  style.margin.y = 22;
  style.margin.w = 26;
  panel->set_box(style);
  auto* list = panel->add(std::make_unique<eng::BoxContainer>(true, 12));

  list->add(Ui::label(game.t(stars >= 3 ? "perfect" : stars == 2 ? "great" : "solved"), 48, Ui::GOLD, 900));
  auto* caption = list->add(Ui::label(Photos::title(key) + " · " + Game::size_label(n), 22, Ui::MUTED, 600));
  // A long title wraps rather than running out of the sheet.
  caption->set_overflow(eng::Label::Overflow::wrap);

  auto* star_row = centred(list->add(std::make_unique<eng::BoxContainer>(false, ROW_GAP)));
  std::vector<Icon*> gold;
  for (int i = 0; i < 3; ++i) {
    auto* slot = star_row->add(std::make_unique<eng::Control>());
    slot->set_min_size({STAR, STAR});
    slot->add(Icon::make("star", STAR, STAR_SLOT));
    auto* star = slot->add(Icon::make("star", STAR, Ui::GOLD));
    star->set_pivot({STAR / 2, STAR / 2});
    star->set_scale(glm::vec2(0.0f));
    gold.push_back(star);
  }

  auto* stat_row = centred(list->add(std::make_unique<eng::BoxContainer>(false, 40)));
  stat_row->add(stat_column(game.t("moves"), std::to_string(moves)));
  stat_row->add(stat_column(game.t("time"), Game::format_time(time)));

  eng::Label* best_line = nullptr;
  if (new_best) {
    best_line = list->add(Ui::label(game.t("new_best"), 20, Ui::GOLD, 600));
  } else if (stars < 3) {
    list->add(Ui::label(Game::fill(game.t("stars_par"), par3), 20, Ui::MUTED, 600));
  }
  auto* way = list->add(std::make_unique<eng::BoxContainer>(true, 4));
  _way = {way, way->life()};
  _moves = moves;

  // Today's puzzle is the same for everyone: its result is worth sharing.
  if (daily) {
    auto* share = list->add(Ui::button(game.t("share")));
    share->set_min_size({0, SHARE_BUTTON});
    share->pressed.connect([this, line = game.daily_share_text(n, moves, time, stars)] {
      play_cue(cues::CLICK);
      if (stage().app.window().copy_to_clipboard(line))
        hud().game_bar().toast(Game::get().t("copied"), Ui::TEXT, COPIED_TEXT, 0.0f, COPIED_SHOWN);
    });
  }

  auto* buttons = list->add(std::make_unique<eng::BoxContainer>(false, ROW_GAP));
  buttons->add(Ui::icon_button("gallery", BUTTON))->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().show_gallery();
  });
  buttons->add(Ui::icon_button("shuffle", BUTTON))->pressed.connect([this] {
    play_cue(cues::CLICK);
    close();
    hud().again.emit();
  });
  auto* main = buttons->add(Ui::button(game.t(daily ? "gallery" : "next"), true, Ui::GOLD, MAIN_TEXT));
  ui().focus().set(main);
  main->set_min_size({0, BUTTON});
  main->expand_h = true;
  main->set_least_font_size(MAIN_TEXT_LEAST);
  for (eng::ButtonState s : BUTTON_LOOKS) {
    eng::StyleBox box = main->box(s);
    box.margin.x = box.margin.z = MAIN_PADDING;
    main->set_box(s, box);
  }
  main->set_ellipsis(true);
  main->pressed.connect([this, daily] {
    play_cue(cues::CONFIRM);
    if (daily) {
      hud().show_gallery();
      return;
    }
    close();
    hud().next_picture.emit();
  });

  auto* sheet = hud().layers().sheet->add(std::move(panel));
  _panel = {sheet, sheet->life()};
  _drop = 0;
  layout();
  hud().layout_changed.emit();
  _relayout_later();
  if (!scene()) return;

  // A new best pulses brighter for as long as it is shown.
  if (best_line) {
    const auto tint = eng::prop(best_line, &eng::Control::tint, &eng::Control::set_tint);
    best_line->create_tween()->to(tint, PULSE_BRIGHT, PULSE).to(tint, glm::vec4(1.0f), PULSE).loop();
  }

  // Slide in from just below the viewport, easing past the place and back.
  const float start = ui().viewport().y + 20 - _base.y;
  _drop = start;
  _place();
  sheet->create_tween()
      ->method(
          [this, start](double k) {
            _drop = start * static_cast<float>(1.0 - k);
            _place();
          },
          0.5)
      .curve(eng::Curve::BACK, eng::Ease::EASE_OUT);

  // The earned stars pop in one after another on rising notes; their
  // timelines go with the sheet.
  for (int i = 0; i < std::min(stars, 3); ++i) {
    Icon* star = gold[static_cast<std::size_t>(i)];
    const auto scale = eng::prop(star, &eng::Control::scale, &eng::Control::set_scale);
    star->create_tween()
        ->wait(FIRST_STAR + STAR_GAP * i)
        .call([i] {
          play_cue(cues::STAR, 1.0 + 0.12 * i);
          Game::get().vibrate(15);
        })
        .to(scale, glm::vec2(1.35f), 0.14)
        .curve(eng::Curve::BACK, eng::Ease::EASE_OUT)
        .to(scale, glm::vec2(1.0f), 0.18);
  }
  // The record fanfare follows the stars and does not depend on the sheet.
  if (new_best) scene()->after(FIRST_STAR + STAR_GAP * stars + 0.1, [] { play_cue(cues::RECORD); });
}

void SolvedSheet::set_way(int hints, std::optional<int> best) {
  eng::BoxContainer* way = _way.get();
  if (!way) return;
  while (way->child_count() > 0) way->remove_child(way->child(way->child_count() - 1));
  const Game& game = Game::get();
  std::string line = best ? Game::fill(game.t("best_possible"), game.counted("moves", *best).c_str()) : "";
  if (hints > 0) line += (line.empty() ? "" : " · ") + game.counted("hints", hints);
  if (!line.empty()) way->add(Ui::label(line, 20, Ui::MUTED, 600))->set_overflow(eng::Label::Overflow::wrap);
  if (best && _moves == *best) way->add(Ui::label(game.t("shortest_found"), 22, Ui::GOLD, 700));
  layout();
  hud().layout_changed.emit();
  _relayout_later();
}

void SolvedSheet::_place() {
  if (eng::Panel* sheet = _panel.get()) sheet->set_position(_base + glm::vec2(0, _drop));
}

void SolvedSheet::layout() {
  eng::Panel* sheet = _panel.get();
  if (!sheet) return;
  const hud_layout::Frame f = frame();
  const float w = hud_layout::sheet_width(f);
  sheet->set_min_size({w, 0});
  sheet->shrink_to_content();
  // The wrapped caption's height follows the width.
  ui().measure();
  sheet->shrink_to_content();
  const float height = sheet->size().y;
  const hud_layout::SheetPlacement p = hud_layout::sheet(f, height);
  _base = p.position;
  _place();
  hud().free_rect = p.free_rect;
}

void SolvedSheet::_relayout_later() {
  after_layout([this, alive = _panel] {
    if (!alive.get()) return;
    const float before = _base.y;
    layout();
    if (std::abs(_base.y - before) > 1) hud().layout_changed.emit();
  });
}

void SolvedSheet::close() {
  if (eng::Panel* sheet = _panel.get()) hud().layers().sheet->remove_child(sheet);
  _panel = {};
  if (!_shown) return;
  _shown = false;
  hud().game_bar().set_bars_visible(true);
  if (hud().screen != "game") return;
  lay_out_game();
  hud().layout_changed.emit();
}
