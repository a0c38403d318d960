// Hud: the main menu — the logo over a column of the play button, the
// gallery and daily cards, the board-size chips and the statistics and
// settings buttons — and the size row it shares with the gallery.

#include "hud/hud.h"

#include "rules/game.h"
#include "rules/json_read.h"
#include "rules/photos.h"

#include "core/scene.h"

#include <cmath>

namespace {

// Card backgrounds: the plain button's, darker glass, warm while pressed.
constexpr glm::vec4 CARD_FILL[] = {
    glm::vec4(Ui::GLASS, 0.7f), glm::vec4(Ui::GLASS, 0.8f), {0.12f, 0.1f, 0.08f, 0.85f}};
constexpr eng::ButtonState CARD_LOOKS[] = {eng::ButtonState::normal, eng::ButtonState::hover,
                                           eng::ButtonState::pressed};
constexpr glm::vec4 CHIP_OFF(Ui::GLASS, 0.62f);
constexpr glm::vec4 CHIP_SIZE_ON{0.14f, 0.08f, 0.02f, 1.0f};
constexpr glm::vec4 CHIP_NAME_ON{0.3f, 0.18f, 0.05f, 1.0f};
constexpr float PLAY_TEXT = 36;  // the play button's font size

// The saved game's picture, when the saved game names one of the catalogue.
std::string saved_key() {
  const Game& game = Game::get();
  if (game.current.empty()) return {};
  const std::string key = JsonRead::text(JsonRead::at(game.current, "key"), "");
  return Photos::has(key) ? key : std::string();
}

}  // namespace

void SizeRow::paint(int n) {
  _selected = n;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    if (!chips[i]) continue;
    const bool on = Game::SIZES[i] == n;
    for (eng::ButtonState s : CARD_LOOKS) {
      eng::StyleBox box = Ui::button_box(s, on, Ui::GOLD);
      box.set_radius(20);
      box.margin.y = box.margin.w = 4;
      if (!on) box.fill = s == eng::ButtonState::hover ? glm::vec4(Ui::GLASS, 0.75f) : CHIP_OFF;
      chips[i]->set_box(s, box);
    }
    sizes[i]->set_colour(on ? CHIP_SIZE_ON : Ui::TEXT);
    names[i]->set_colour(on ? CHIP_NAME_ON : Ui::MUTED);
    sizes[i]->set_outline(on ? 0 : 4, Ui::OUTLINE);
    names[i]->set_outline(on ? 0 : 4, Ui::OUTLINE);
  }
}

std::unique_ptr<SizeRow> Hud::_size_row(int selected, std::function<void(int)> chosen) {
  auto outer = std::make_unique<SizeRow>();
  SizeRow* row_of = outer.get();
  auto* row = outer->add(std::make_unique<eng::BoxContainer>(false, 10));
  const Game& game = Game::get();
  for (std::size_t i = 0; i < Game::SIZES.size(); ++i) {
    const int n = Game::SIZES[i];
    auto chip = std::make_unique<ContentButton>();
    chip->set_min_size({0, 74});
    chip->expand_h = true;
    auto face = std::make_unique<eng::BoxContainer>(true, -4);
    face->set_align(eng::BoxContainer::Align::centre);
    row_of->sizes[i] = face->add(Ui::label(Game::size_label(n), 26, Ui::TEXT, 750));
    row_of->names[i] = face->add(Ui::label(game.t("size_name_" + std::to_string(n)), 15, Ui::TEXT, 500));
    chip->set_content(std::move(face));
    chip->mouse_entered.connect(Ui::play_hover);
    chip->pressed.connect([row_of, n, chosen] {
      _sound(cues::TOGGLE);
      row_of->paint(n);
      if (chosen) chosen(n);
    });
    row_of->chips[i] = row->add(std::move(chip));
  }
  outer->paint(selected);
  return outer;
}

std::unique_ptr<ContentButton> Hud::_card(const std::string& title, const std::string& subtitle,
                                          const std::string& key, const std::string& icon) {
  auto card = std::make_unique<ContentButton>();
  card->set_min_size({0, 124});
  card->expand_h = true;
  for (std::size_t i = 0; i < std::size(CARD_LOOKS); ++i) {
    eng::StyleBox box = Ui::button_box(CARD_LOOKS[i], false);
    box.fill = CARD_FILL[i];
    box.set_radius(26);
    card->set_box(CARD_LOOKS[i], box);
  }
  auto row = std::make_unique<eng::BoxContainer>(false, 14);
  auto* picture = row->add(Ui::photo_rect(Photos::thumb(key), 100, 0.16f));
  picture->fill_v = false;
  picture->add(Icon::make(icon, 34, {1, 1, 1, 0.95f}))->set_position({66, 66});
  auto* texts = row->add(std::make_unique<eng::BoxContainer>(true, 0));
  texts->expand_h = true;
  texts->fill_v = false;
  for (auto [text, size, colour, weight] :
       {std::tuple{title, 27.0f, Ui::TEXT, 750.0f}, std::tuple{subtitle, 19.0f, Ui::GOLD, 600.0f}}) {
    auto* line = texts->add(Ui::label(text, size, colour, weight, eng::HAlign::left));
    line->set_overflow(eng::Label::Overflow::wrap);
  }
  card->set_content(std::move(row), {12, 12, 10, 12});
  card->mouse_entered.connect(Ui::play_hover);
  return card;
}

void Hud::_build_menu() {
  Game& game = Game::get();
  auto* logo = menu_root->add(Ui::logo(1.0f));
  _logo = {logo, logo->life()};
  logo->set_opacity(0.0f);
  _fade(logo, 1.0f, 0.6);

  auto* column = menu_root->add(std::make_unique<eng::BoxContainer>(true, 18));
  _menu_box = {column, column->life()};

  const std::string saved = saved_key();
  auto* play_button = column->add(Ui::button(
      saved.empty() ? game.t("play")
                    : Game::fill("%s · %s", game.t("continue").c_str(), Photos::title(saved).c_str()),
      true, Ui::GOLD, PLAY_TEXT));
  play_button->set_min_size({0, 108});
  play_button->set_ellipsis(true);
  _menu_play = {play_button, play_button->life()};
  play_button->pressed.connect([this, resume = !saved.empty()] {
    _sound(cues::CONFIRM);
    if (resume) {
      resume_saved.emit();
      return;
    }
    // Picture and size as they are at the press (the gallery may have changed the size).
    Game& g = Game::get();
    play.emit(g.next_key("", g.last_size), g.last_size, false);
  });

  auto* cards = column->add(std::make_unique<eng::BoxContainer>(false, 16));
  // Without a saved game the gallery card shows another picture each second the menu is built in.
  const auto all = Photos::all();
  // Frame times summed over a second may land a hair short of it.
  const auto seconds = static_cast<std::size_t>(std::floor((in_scene() ? scene()->time() : 0.0) + 1e-6));
  const std::string gallery_key = saved.empty() ? all[seconds % all.size()] : saved;
  auto* gallery = cards->add(_card(game.t("gallery"),
                                   Game::fill("%d / %d", game.solved_count(), static_cast<int>(all.size())),
                                   gallery_key, "gallery"));
  gallery->pressed.connect([this] {
    _sound(cues::CLICK);
    show_gallery();
  });
  const std::string daily_key = game.daily_key();
  auto* daily =
      cards->add(_card(game.t("daily"), game.daily_done() ? game.t("daily_done") : Photos::title(daily_key),
                       daily_key, "calendar"));
  // The daily puzzle is always 4 × 4, and may be played again once solved.
  daily->pressed.connect([this, daily_key] {
    _sound(cues::CONFIRM);
    play.emit(daily_key, 4, true);
  });

  auto* sizes = column->add(_size_row(game.last_size, [](int n) {
    Game& g = Game::get();
    g.last_size = n;
    g.save();
  }));
  _menu_sizes = {sizes, sizes->life()};

  auto* icons = column->add(std::make_unique<eng::BoxContainer>(false, 22));
  icons->set_align(eng::BoxContainer::Align::centre);
  icons->add(Ui::icon_button("stats", 84))->pressed.connect([this] { show_stats(); });
  icons->add(Ui::icon_button("gear", 84))->pressed.connect([this] {
    _sound(cues::CLICK);
    show_settings();
  });

  const auto items = column->controls();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Hidden until the entrance starts, so no frame shows them before it.
    items[i]->set_opacity(0.0f);
    _after_layout([item = items[i]->ref(), i] {
      Ui::pop_in(static_cast<eng::Control*>(item.get()), 0.06 * static_cast<double>(i));
    });
  }
}

void Hud::_layout_menu() {
  eng::BoxContainer* column = _menu_box.get();
  eng::BoxContainer* logo = _logo.get();
  if (!column || !logo) return;
  const hud_layout::Frame f = _frame();
  const float w = hud_layout::menu_column_width(f);
  // A long "Continue · title" first gives up some size (down to the size of
  // every other button) and only then is cut short.
  if (eng::Button* play_button = _menu_play.get()) {
    const glm::vec4 m = play_button->box(eng::ButtonState::normal).margin;
    const float natural = eng::TextLayout::measure(*play_button->font(), play_button->text(), PLAY_TEXT);
    const float room = w - m.x - m.z;
    play_button->set_font_size(natural > room ? std::max(PLAY_TEXT * room / natural, 28.0f) : PLAY_TEXT);
  }
  // Wrapped card texts need the column's width before its height is known.
  column->set_min_size({w, 0});
  column->set_size({w, column->combined_min_size().y});
  _ui->measure();
  const float ch = column->combined_min_size().y;
  const glm::vec2 logo_size = logo->combined_min_size();
  const hud_layout::MenuPlacement p = hud_layout::menu(f, logo_size, ch);
  logo->set_rect({p.logo.x, p.logo.y, logo_size.x, logo_size.y});
  column->set_rect({p.column.x, p.column.y, w, ch});
  // A short viewport draws both smaller; scaled about their corners, hit
  // testing follows (the column's items keep their own entrance scale).
  for (eng::Control* c : {static_cast<eng::Control*>(logo), static_cast<eng::Control*>(column)}) {
    c->set_pivot(glm::vec2(0.0f));
    c->set_scale(glm::vec2(p.scale));
  }
  free_rect = p.free_rect;
}
