// MenuScreen: the menu's widgets, their entrance and their places.

#include "hud/menu_screen.h"

#include "hud/hud.h"
#include "rules/game.h"
#include "rules/photos.h"

#include "text/text_layout.h"
#include "ui/ui_root.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Card backgrounds in BUTTON_LOOKS' order: the plain button's, darker glass, warm while pressed.
constexpr glm::vec4 CARD_FILL[] = {
    glm::vec4(Ui::GLASS, 0.7f), glm::vec4(Ui::GLASS, 0.8f), {0.12f, 0.1f, 0.08f, 0.85f}};
static_assert(std::size(CARD_FILL) == std::size(BUTTON_LOOKS));
constexpr float PLAY_TEXT = 36;            // the play button's font size
constexpr float PLAY_TEXT_MIN = 28;        // the other buttons' size, below which a long text is cut instead
constexpr float ICON_BUTTON = 84;          // the statistics and settings buttons
constexpr double ENTRANCE_STAGGER = 0.06;  // seconds between one item's entrance and the next's

// Whether the big button goes on with the saved game: only when it is of the
// size the chips show, so that the button always does what they say.
bool continues() {
  const Game& game = Game::get();
  return game.has_unfinished() && game.unfinished_size() == game.last_size;
}

// "Continue 5×5 · Forest Path" (without the title when short of room; the
// gallery card shows the saved picture), or "Play" when the button starts a
// new game.
std::string play_text(bool with_title) {
  const Game& game = Game::get();
  if (!continues()) return game.t("play");
  std::string text = game.t("continue") + " " + Game::size_label(game.unfinished_size());
  return with_title ? text + " · " + Photos::title(game.unfinished_key()) : text;
}

// A card of the menu: a picture with an icon on its corner beside a title over a subtitle.
std::unique_ptr<ContentButton> card(const std::string& title, const std::string& subtitle,
                                    const std::string& key, const std::string& icon) {
  auto card = std::make_unique<ContentButton>();
  card->set_min_size({0, 124});
  card->expand_h = true;
  for (std::size_t i = 0; i < std::size(BUTTON_LOOKS); ++i) {
    eng::StyleBox box = Ui::button_box(BUTTON_LOOKS[i], false);
    box.fill = CARD_FILL[i];
    box.set_radius(26);
    card->set_box(BUTTON_LOOKS[i], box);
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

}  // namespace

MenuScreen::MenuScreen(Hud& owner) : HudScreen(owner) {}

void MenuScreen::build() {
  Game& game = Game::get();
  eng::Control* layer = hud().layers().menu;
  layer->clear_children();
  auto* logo = layer->add(Ui::logo(1.0f));
  _logo = {logo, logo->life()};
  logo->set_opacity(0.0f);
  fade(logo, 1.0f, 0.6);

  auto* column = layer->add(std::make_unique<eng::BoxContainer>(true, 18));
  _column = {column, column->life()};

  const std::string saved = game.unfinished_key();
  auto* play_button = column->add(Ui::button(play_text(true), true, Ui::GOLD, PLAY_TEXT));
  play_button->set_min_size({0, 108});
  play_button->set_ellipsis(true);
  _play = {play_button, play_button->life()};
  play_button->pressed.connect([this] {
    play_cue(cues::CONFIRM);
    if (continues()) {
      hud().resume_saved.emit();
      return;
    }
    // Picture and size as they are at the press (the gallery may have changed the size).
    Game& g = Game::get();
    hud().request_play(g.next_key("", g.last_size), g.last_size, false);
  });

  auto* cards = column->add(std::make_unique<eng::BoxContainer>(false, 16));
  // Without a saved game the gallery card shows another picture each second the menu is built in.
  const auto all = Photos::all();
  // Frame times summed over a second may land a hair short of it.
  const auto seconds = static_cast<std::size_t>(std::floor(now() + 1e-6));
  const std::string gallery_key = saved.empty() ? all[seconds % all.size()] : saved;
  auto* gallery = cards->add(card(game.t("gallery"),
                                  Game::fill("%d / %d", game.solved_count(), static_cast<int>(all.size())),
                                  gallery_key, "gallery"));
  gallery->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().show_gallery();
  });
  const std::string daily_key = game.daily_key();
  auto* daily =
      cards->add(card(game.t("daily"), game.daily_done() ? game.t("daily_done") : Photos::title(daily_key),
                      daily_key, "calendar"));
  // The daily puzzle is always 4 × 4, and may be played again once solved.
  daily->pressed.connect([this, daily_key] {
    play_cue(cues::CONFIRM);
    hud().request_play(daily_key, 4, true);
  });

  auto* sizes = column->add(std::make_unique<SizeRow>(game.last_size, [this](int n) {
    Game& g = Game::get();
    g.last_size = n;
    g.save();
    show_chosen_size();
  }));
  _sizes = {sizes, sizes->life()};

  auto* icons = column->add(std::make_unique<eng::BoxContainer>(false, 22));
  icons->set_align(eng::BoxContainer::Align::centre);
  icons->add(Ui::icon_button("stats", ICON_BUTTON))->pressed.connect([this] { hud().show_stats(); });
  icons->add(Ui::icon_button("gear", ICON_BUTTON))->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().show_settings();
  });

  ui().focus().set(play_button);

  const auto items = column->controls();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Hidden until the entrance starts, so no frame shows them before it.
    items[i]->set_opacity(0.0f);
    after_layout([item = items[i]->ref(), i] {
      Ui::pop_in(static_cast<eng::Control*>(item.get()), ENTRANCE_STAGGER * static_cast<double>(i));
    });
  }
}

void MenuScreen::discard() {
  hud().layers().menu->clear_children();
  _column = {};
  _logo = {};
  _play = {};
  _sizes = {};
}

void MenuScreen::layout() {
  eng::BoxContainer* column = _column.get();
  eng::BoxContainer* logo = _logo.get();
  if (!column || !logo) return;
  const hud_layout::Frame f = frame();
  const float w = hud_layout::menu_column_width(f);
  // A long "Continue 5×5 · title" first gives up some size (down to the size
  // of every other button), then its title, and only then is cut short.
  if (eng::Button* play_button = _play.get()) {
    const glm::vec4 m = play_button->box(eng::ButtonState::normal).margin;
    const float room = w - m.x - m.z;
    const auto natural = [&](const std::string& text, float size) {
      return eng::TextLayout::measure(*play_button->font(), text, size);
    };
    std::string text = play_text(true);
    if (natural(text, PLAY_TEXT_MIN) > room) text = play_text(false);
    const float wide = natural(text, PLAY_TEXT);
    play_button->set_text(text);
    play_button->set_font_size(wide > room ? std::max(PLAY_TEXT * room / wide, PLAY_TEXT_MIN) : PLAY_TEXT);
  }

  // Wrapped card texts need the column's width before its height is known.
  column->set_min_size({w, 0});
  column->set_size({w, column->combined_min_size().y});
  ui().measure();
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
  hud().free_rect = p.free_rect;
}

void MenuScreen::show_chosen_size() {
  if (SizeRow* sizes = _sizes.get()) sizes->paint(Game::get().last_size);
  // The big button goes on with the saved game only at its size.
  layout();
}
