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
// A card's face: the picture's side (a narrow card's smaller, to leave its
// texts room), the gap beside it and the insets of its row.
constexpr float CARD_PICTURE = 100, CARD_PICTURE_NARROW = 68, CARD_GAP = 14;
constexpr float CARD_NARROW = 240;  // a card narrower than this takes the smaller picture
constexpr float CARD_BADGE = 34;    // the icon on the picture's corner
constexpr glm::vec4 CARD_INSET{12, 12, 10, 12};
constexpr float CARDS_GAP = 16;  // between the two cards
// A card's text gives up size down to this share of its own before its longest word runs out of the card.
constexpr float CARD_TEXT_LEAST = 0.7f;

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

// The width of a text's longest word at a font size.
float longest_word(const eng::Font& font, const std::string& text, float size) {
  float widest = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    widest =
        std::max(widest, eng::TextLayout::measure(font, std::string_view(text).substr(at, end - at), size));
    at = end + 1;
  }
  return widest;
}

// The corner icon's place on a card's picture of a side.
glm::vec2 badge_place(float side) {
  return glm::vec2(side - CARD_BADGE);
}

// A card of the menu: a picture with an icon on its corner beside a title
// over a subtitle; pictures and texts collect the picture and the two lines.
std::unique_ptr<ContentButton> card(const std::string& title, const std::string& subtitle,
                                    const std::string& key, const std::string& icon,
                                    std::vector<eng::TextureRect*>& pictures,
                                    std::vector<eng::Label*>& texts_made) {
  auto card = std::make_unique<ContentButton>();
  card->set_min_size({0, 124});
  card->expand_h = true;
  for (std::size_t i = 0; i < std::size(BUTTON_LOOKS); ++i) {
    eng::StyleBox box = Ui::button_box(BUTTON_LOOKS[i], false);
    box.fill = CARD_FILL[i];
    box.set_radius(26);
    card->set_box(BUTTON_LOOKS[i], box);
  }
  auto row = std::make_unique<eng::BoxContainer>(false, CARD_GAP);
  auto* picture = row->add(Ui::photo_rect(Photos::thumb(key), CARD_PICTURE, 0.16f));
  picture->fill_v = false;
  picture->add(Icon::make(icon, CARD_BADGE, {1, 1, 1, 0.95f}))->set_position(badge_place(CARD_PICTURE));
  pictures.push_back(picture);
  auto* texts = row->add(std::make_unique<eng::BoxContainer>(true, 0));
  texts->expand_h = true;
  texts->fill_v = false;
  for (auto [text, size, colour, weight] :
       {std::tuple{title, 27.0f, Ui::TEXT, 750.0f}, std::tuple{subtitle, 19.0f, Ui::GOLD, 600.0f}}) {
    auto* line = texts->add(Ui::label(text, size, colour, weight, eng::HAlign::left));
    line->set_overflow(eng::Label::Overflow::wrap);
    texts_made.push_back(line);
  }
  card->set_content(std::move(row), CARD_INSET);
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
  // A long "Continue · title" first gives up some size (down to the size of
  // every other button) and only then is cut short.
  play_button->set_least_font_size(PLAY_TEXT_MIN);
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

  auto* cards = column->add(std::make_unique<eng::BoxContainer>(false, CARDS_GAP));
  std::vector<eng::Label*> card_texts;
  std::vector<eng::TextureRect*> card_pictures;
  // Without a saved game the gallery card shows another picture each second the menu is built in.
  const auto all = Photos::all();
  // Frame times summed over a second may land a hair short of it.
  const auto seconds = static_cast<std::size_t>(std::floor(now() + 1e-6));
  const std::string gallery_key = saved.empty() ? all[seconds % all.size()] : saved;
  auto* gallery = cards->add(card(game.t("gallery"),
                                  Game::fill("%d / %d", game.solved_count(), static_cast<int>(all.size())),
                                  gallery_key, "gallery", card_pictures, card_texts));
  gallery->pressed.connect([this] {
    play_cue(cues::CLICK);
    hud().show_gallery();
  });
  const std::string daily_key = game.daily_key();
  auto* daily =
      cards->add(card(game.t("daily"), game.daily_done() ? game.t("daily_done") : Photos::title(daily_key),
                      daily_key, "calendar", card_pictures, card_texts));
  _card_texts.clear();
  for (eng::Label* line : card_texts) _card_texts.push_back({{line, line->life()}, line->font_size()});
  _card_pictures.clear();
  for (eng::TextureRect* picture : card_pictures) _card_pictures.push_back({picture, picture->life()});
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
  _card_texts.clear();
  _card_pictures.clear();
}

void MenuScreen::layout() {
  eng::BoxContainer* column = _column.get();
  eng::BoxContainer* logo = _logo.get();
  if (!column || !logo) return;
  const hud_layout::Frame f = frame();
  const float w = hud_layout::menu_column_width(f);
  // A long "Continue 5×5 · title" first gives up some size (down to the size
  // of every other button: the button's least size), then its title.
  if (eng::Button* play_button = _play.get()) {
    const glm::vec4 m = play_button->box(eng::ButtonState::normal).margin;
    const float room = w - m.x - m.z;
    const std::string with_title = play_text(true);
    const bool fits = eng::TextLayout::measure(*play_button->font(), with_title, PLAY_TEXT_MIN) <= room;
    play_button->set_text(fits ? with_title : play_text(false));
  }
  // A card's lines wrap between words; on a narrow phone its picture gets
  // smaller, and a word still longer than the text's room ("Галерея")
  // makes its line smaller.
  const float card_width = (w - CARDS_GAP) / 2;
  const float side = card_width < CARD_NARROW ? CARD_PICTURE_NARROW : CARD_PICTURE;
  for (const eng::Ref<eng::TextureRect>& ref : _card_pictures)
    if (eng::TextureRect* picture = ref.get()) {
      picture->set_min_size({side, side});
      for (eng::Control* badge : picture->controls()) badge->set_position(badge_place(side));
    }
  const float text_room = card_width - CARD_INSET.x - CARD_INSET.z - side - CARD_GAP;
  for (const CardText& text : _card_texts) {
    eng::Label* line = text.label.get();
    if (!line || !line->font()) continue;
    const float word = longest_word(*line->font(), line->text(), text.size);
    line->set_font_size(word > text_room ? std::max(text.size * text_room / word, text.size * CARD_TEXT_LEAST)
                                         : text.size);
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
  // A small viewport draws them smaller; scaled about their corners, hit
  // testing follows (the column's items keep their own entrance scale).
  for (auto [c, k] : {std::pair<eng::Control*, float>{logo, p.logo_scale}, {column, p.scale}}) {
    c->set_pivot(glm::vec2(0.0f));
    c->set_scale(glm::vec2(k));
  }
  hud().free_rect = p.free_rect;
}

void MenuScreen::show_chosen_size() {
  if (SizeRow* sizes = _sizes.get()) sizes->paint(Game::get().last_size);
  // The big button goes on with the saved game only at its size.
  layout();
}
