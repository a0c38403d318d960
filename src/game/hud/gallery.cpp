// Gallery: the tabs, the size row and the grid's cells.

#include "hud/gallery.h"

#include "hud/dialog_frame.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "hud/menu_screen.h"
#include "hud/size_row.h"
#include "kit/icon.h"
#include "kit/ui.h"
#include "rules/game.h"
#include "rules/photos.h"

#include "platform/file_picker.h"
#include "text/text_layout.h"
#include "ui/grid_container.h"
#include "ui/scroll_container.h"
#include "ui/ui_root.h"

#include <algorithm>

namespace {

constexpr glm::vec4 BADGE_FILL{0.03f, 0.02f, 0.04f, 0.72f};
constexpr glm::vec4 HELD_TINT{0.82f, 0.82f, 0.82f, 1.0f};
constexpr float NEVER_SOLVED_DIM = 0.12f;
constexpr float CAPTION = 40;  // the room under a cell's picture for its title
constexpr float TAB_TEXT = 21, TAB_HEIGHT = 60, TAB_GAP = 10;
constexpr float TAB_PADDING = 14;    // left and right of a tab's text: narrower than other buttons'
constexpr float PANEL_MARGINS = 60;  // the panel's inner margins, left and right together
constexpr float REMOVE_BUTTON = 52;  // the round × at a photo's top right
constexpr float HOW_ICON = 44, HOW_MARGIN = 12;  // the cell that says how to bring a photo in
constexpr double CELL_FADE = 0.25,
                 CELL_STAGGER = 0.02;  // a cell's fade-in, and between one cell's and the next's

// The catalogue's albums, then the player's own photos.
std::vector<std::string_view> shown_albums() {
  std::vector<std::string_view> ids(Photos::ALBUMS.begin(), Photos::ALBUMS.end());
  ids.push_back(Photos::MY_ALBUM);
  return ids;
}

bool is_album(std::string_view id) {
  const auto ids = shown_albums();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Gallery::Gallery(Hud& owner) : HudScreen(owner) {}

void Gallery::show(const std::string& asked) {
  Game& game = Game::get();
  std::string album = !asked.empty() ? asked : !_album.empty() ? _album : game.last_album;
  // A damaged save may name no album; the first one stands in.
  if (!is_album(album)) album = std::string(Photos::ALBUMS.front());
  _album = album;
  _size = game.last_size;

  const glm::vec2 vp = ui().viewport();
  eng::BoxContainer* list = hud().dialog_frame().open({
      .title = game.t("gallery"),
      .width = hud_layout::gallery_width(vp.x),
      .reopen = [this] { show(_album); },
      // The size row here changes the chosen size; the menu's chips beneath
      // follow when the gallery closes, so they always show what Play starts.
      .closed = [this] { hud().menu().show_chosen_size(); },
  });

  // The tabs share the panel's width, in one row or two, so that each one
  // is read whole and the one chosen is always in view.
  std::vector<std::unique_ptr<eng::Button>> tab_buttons;
  std::vector<float> text_widths;
  const std::vector<std::string_view> albums = shown_albums();
  for (std::string_view id : albums) {
    const std::string name(id);
    auto tab = Ui::button(Game::fill("%s  %d/%d", game.t("album_" + name).c_str(), game.solved_count(id),
                                     static_cast<int>(Photos::in_album(id).size())),
                          id == album, Ui::GOLD, TAB_TEXT);
    for (eng::ButtonState s : BUTTON_LOOKS) {
      eng::StyleBox box = Ui::button_box(s, id == album);
      box.margin.x = box.margin.z = TAB_PADDING;
      tab->set_box(s, box);
    }
    // Not yet in the interface, a plain tab knows its face only from the kit's theme.
    const eng::FontRef face = tab->font() ? tab->font() : Ui::theme()->button_font;
    text_widths.push_back(face ? eng::TextLayout::measure(*face, tab->text(), TAB_TEXT) : 0.0f);
    tab->pressed.connect([this, name] {
      play_cue(cues::TOGGLE);
      Game& g = Game::get();
      g.last_album = name;
      g.save();
      show(name);
    });
    tab_buttons.push_back(std::move(tab));
  }
  const glm::vec4 margin = tab_buttons.front()->box(eng::ButtonState::normal).margin;
  const hud_layout::TabsPlacement placed = hud_layout::album_tabs(
      hud_layout::dialog_min_width(hud_layout::gallery_width(vp.x), vp.x) - PANEL_MARGINS, text_widths,
      margin.x + margin.z, TAB_GAP);
  auto* tabs = list->add(std::make_unique<eng::BoxContainer>(true, TAB_GAP));
  eng::BoxContainer* row = nullptr;
  for (std::size_t i = 0; i < tab_buttons.size(); ++i) {
    auto& tab = tab_buttons[i];
    tab->set_font_size(TAB_TEXT * placed.text_scale);
    tab->set_ellipsis(true);
    tab->set_min_size({placed.width, TAB_HEIGHT});
    tab->expand_h = true;
    if (i % static_cast<std::size_t>(placed.columns) == 0)
      row = tabs->add(std::make_unique<eng::BoxContainer>(false, TAB_GAP));
    const bool shown = albums[i] == album;
    eng::Button* placed_tab = row->add(std::move(tab));
    if (shown) ui().focus().set(placed_tab);
  }

  const hud_layout::GalleryGrid cells = hud_layout::gallery_grid(vp.x);
  auto area = std::make_unique<eng::ScrollContainer>(true);
  area->set_bar_inset(true);
  auto* grid = area->add(std::make_unique<eng::GridContainer>(cells.columns, 12, 14));
  // A size chosen here is the size Play starts next: it is saved at once,
  // and only the grid is filled again.
  list->add(std::make_unique<SizeRow>(_size, [this, grid, album](int n) {
    _size = n;
    Game& g = Game::get();
    g.last_size = n;
    g.save();
    _fill(grid, album, n);
  }));
  auto* placed_area = list->add(std::move(area));
  _fill(grid, album, _size);
  // As high as the album's cells need, up to the room the viewport leaves.
  placed_area->set_min_size(
      {0, hud_layout::gallery_scroll_height(hud().safe().w, grid->combined_min_size().y)});
}

void Gallery::_add_how(eng::GridContainer* grid, float cell) {
  // Where the system has a picker the cell opens it; elsewhere it says to
  // drop a photo on the window.
  const bool picks = eng::has_file_picker();
  auto how = std::make_unique<eng::Panel>();
  eng::StyleBox box = Ui::panel_box(0.35f, 0.09f * cell);
  box.set_margins(HOW_MARGIN, HOW_MARGIN, HOW_MARGIN, HOW_MARGIN);
  how->set_box(box);
  how->set_min_size({cell, cell});
  how->set_pointer_filter(eng::PointerFilter::ignore);
  auto* lines = how->add(std::make_unique<eng::BoxContainer>(true, 8));
  lines->set_align(eng::BoxContainer::Align::centre);
  lines->set_fill_parent({HOW_MARGIN, HOW_MARGIN, HOW_MARGIN, HOW_MARGIN});
  auto* plus = lines->add(Icon::make("plus", HOW_ICON, picks ? Ui::TEXT : Ui::MUTED));
  plus->fill_h = false;
  auto* text = lines->add(Ui::label(Game::get().t(picks ? "photo_add" : "photo_drop_hint"), 17,
                                    picks ? Ui::TEXT : Ui::MUTED, 600));
  text->set_overflow(eng::Label::Overflow::wrap);
  // The cell is as wide as the grid's others and a caption's room lower.
  std::unique_ptr<eng::Control> holder;
  if (picks) {
    auto button = std::make_unique<eng::Button>();
    for (eng::ButtonState s : BUTTON_LOOKS) button->set_box(s, eng::StyleBox{});
    button->pressed.connect([] {
      play_cue(cues::CLICK);
      eng::open_file_picker();
    });
    holder = std::move(button);
  } else {
    holder = std::make_unique<eng::Control>();
    holder->set_pointer_filter(eng::PointerFilter::ignore);
  }
  holder->set_min_size({cell, cell + CAPTION});
  holder->add(std::move(how))->set_rect({0, 0, cell, cell});
  grid->add(std::move(holder));
}

void Gallery::_add_remove(eng::Button& cell_button, const std::string& key, float cell) {
  auto* remove = cell_button.add(Ui::icon_button("close", REMOVE_BUTTON));
  remove->set_position({cell - REMOVE_BUTTON - 8, 8});
  remove->pressed.connect([this, key] {
    play_cue(cues::CLICK);
    const std::string question =
        Game::fill(Game::get().t("photo_remove_q").c_str(), Photos::title(key).c_str());
    const auto back = [this] { show(std::string(Photos::MY_ALBUM)); };
    hud().confirm(
        question,
        [this, key, back] {
          if (Game::get().remove_photo(key)) Photos::forget(key);
          back();
        },
        back);
  });
}

void Gallery::_fill(eng::GridContainer* grid, const std::string& album, int n) {
  const Game& game = Game::get();
  grid->clear_children();
  const float cell = hud_layout::gallery_grid(ui().viewport().x).cell;
  const auto keys = Photos::in_album(album);
  const bool own = album == Photos::MY_ALBUM;
  // The album of own photos opens with how to bring one in.
  if (own) _add_how(grid, cell);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = keys[i];
    const int st = game.stars(key, n);
    const int best = game.best_stars(key);

    auto button = std::make_unique<eng::Button>();
    button->set_min_size({cell, cell + CAPTION});
    for (eng::ButtonState s : BUTTON_LOOKS) button->set_box(s, eng::StyleBox{});
    auto* picture = button->add(Ui::photo_rect(Photos::thumb(key), cell, 0.09f));
    picture->set_rect({0, 0, cell, cell});
    picture->set_pivot({cell / 2, cell / 2});
    if (best == 0) picture->material()->set("dim", NEVER_SOLVED_DIM);
    if (st > 0) {
      auto* badge = button->add(std::make_unique<eng::Panel>());
      eng::StyleBox box;
      box.fill = BADGE_FILL;
      box.set_radius(14);
      box.set_margins(8, 4, 8, 4);
      badge->set_box(box);
      badge->set_pointer_filter(eng::PointerFilter::ignore);
      badge->add(Ui::stars(st, 22));
      badge->set_position({8, cell - 42});
      badge->shrink_to_content();
    }
    auto* caption = button->add(Ui::label(Photos::title(key), 18, best > 0 ? Ui::TEXT : Ui::MUTED, 600));
    caption->set_overflow(eng::Label::Overflow::ellipsis);
    caption->set_rect({0, cell + 4, cell, 32});

    button->mouse_entered.connect([picture] {
      Ui::play_hover();
      picture->set_scale(glm::vec2(1.03f));
    });
    button->mouse_exited.connect([picture] { picture->set_scale(glm::vec2(1.0f)); });
    button->pressed.connect([this, key, n] {
      play_cue(cues::CONFIRM);
      hud().close_modal();
      hud().request_play(key, n, false);
    });
    // A held picture darkens a little: the press shows where hover does not (touch screens).
    button->button_down.connect([picture] { picture->set_tint(HELD_TINT); });
    button->button_up.connect([picture] { picture->set_tint(glm::vec4(1.0f)); });
    // The photo of the game beneath is not taken from under it.
    const bool in_play = hud().screen == "game" && hud().game_bar().key() == key;
    if (own && !in_play) _add_remove(*button, key, cell);
    auto* placed = grid->add(std::move(button));
    if (hud().dialog_frame().rebuilding()) continue;
    placed->set_opacity(0.0f);
    fade(placed, 1.0f, CELL_FADE, CELL_STAGGER * static_cast<double>(i));
  }
}
