// Hud: the gallery — album tabs, the board-size chips, and a grid of the
// album's pictures, dimmed until solved, starred at the chosen size.

#include "hud/hud.h"

#include "rules/game.h"
#include "rules/photos.h"

#include "ui/scroll_container.h"

#include <algorithm>

namespace {

// Picks an album, opens a modal for it and fills a grid with one button for each of its pictures.
// Pressing an album tab runs show_gallery again and so builds the modal anew, while picking a size
// refills only the grid. Both choices go into the Game and are saved at once. Pressing a picture
// closes the modal and emits play with that picture and the size the grid was filled for.
constexpr glm::vec4 BADGE_FILL{0.03f, 0.02f, 0.04f, 0.72f};
constexpr float NEVER_SOLVED_DIM = 0.12f;

bool is_album(std::string_view id) {
  return std::find(Photos::ALBUMS.begin(), Photos::ALBUMS.end(), id) != Photos::ALBUMS.end();
}

}  // namespace

// The album asked for wins, then the one shown last, then the one in the save.
void Hud::show_gallery(const std::string& asked) {
  Game& game = Game::get();
  _on_close_cb = {};
  std::string album = !asked.empty() ? asked : !_gallery_album.empty() ? _gallery_album : game.last_album;
  // A damaged save may name no album; the first one stands in.
  if (!is_album(album)) album = std::string(Photos::ALBUMS.front());
  _gallery_album = album;
  _gallery_size = game.last_size;

  const glm::vec2 vp = _ui->viewport();
  eng::BoxContainer* list = _modal(game.t("gallery"), hud_layout::gallery_width(vp.x), true);
  // The member is read when the callback runs, so reopening lands on the tab chosen last, not on
  // the one this call began with.
  _reopen_with([this] { show_gallery(_gallery_album); });
  _gallery_shown = true;

  auto* tabs_area = list->add(std::make_unique<eng::ScrollContainer>(false));
  tabs_area->set_min_size({0, 70});
  tabs_area->set_bar_inset(true);
  auto* tabs = tabs_area->add(std::make_unique<eng::BoxContainer>(false, 10));
  for (std::string_view id : Photos::ALBUMS) {
    // An owned string, since it is joined to "album_" for the text key and copied into the press
    // handler.
    const std::string name(id);
    auto* tab =
        tabs->add(Ui::button(Game::fill("%s  %d/%d", game.t("album_" + name).c_str(), game.solved_count(id),
                                        static_cast<int>(Photos::in_album(id).size())),
                             id == album, Ui::GOLD, 21));
    tab->set_min_size({0, 60});
    tab->pressed.connect([this, name] {
      _sound(cues::TOGGLE);
      Game& g = Game::get();
      g.last_album = name;
      g.save();
      show_gallery(name);
    });
  }

  const hud_layout::GalleryGrid cells = hud_layout::gallery_grid(vp.x);
  auto area = std::make_unique<eng::ScrollContainer>(true);
  area->set_min_size({0, hud_layout::gallery_scroll_height(_safe.w)});
  area->set_bar_inset(true);
  auto* grid = area->add(std::make_unique<eng::GridContainer>(cells.columns, 12, 14));
  // A size chosen here is the size Play starts next: it is saved at once,
  // and only the grid is filled again.
  list->add(_size_row(_gallery_size, [this, grid, album](int n) {
    _gallery_size = n;
    Game& g = Game::get();
    g.last_size = n;
    g.save();
    _fill_gallery(grid, album, n);
  }));
  // The area goes in after the size row to stand below it, but is made before it because the
  // chips' handler needs the grid. Moving the unique_ptr leaves the widgets where they are, so
  // that pointer still holds.
  list->add(std::move(area));
  // Building the size row paints its chips without calling the handler, so the first fill has to
  // be done here.
  _fill_gallery(grid, album, _gallery_size);
}

void Hud::_fill_gallery(eng::GridContainer* grid, const std::string& album, int n) {
  const Game& game = Game::get();
  grid->clear_children();
  const float cell = hud_layout::gallery_grid(_ui->viewport().x).cell;
  const auto keys = Photos::in_album(album);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = keys[i];
    const int st = game.stars(key, n);
    // st belongs to size n and decides the badge; best is asked without a size and decides dimming
    // and caption colour. With st 0 and best 2 the picture is bright but has no badge.
    const int best = game.best_stars(key);

    auto button = std::make_unique<eng::Button>();
    // The extra 40 hold the caption, which starts 4 below the picture and is 32 high, leaving 4 at
    // the bottom.
    button->set_min_size({cell, cell + 40});
    for (eng::ButtonState s : {eng::ButtonState::normal, eng::ButtonState::hover, eng::ButtonState::pressed})
      button->set_box(s, eng::StyleBox{});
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
      // Comes after the stars are added, because the badge takes its size from them.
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
      _sound(cues::CONFIRM);
      close_modal();
      play.emit(key, n, false);
    });
    // A held picture darkens a little: the press shows where hover does not (touch screens).
    button->button_down.connect([picture] { picture->set_tint({0.82f, 0.82f, 0.82f, 1.0f}); });
    button->button_up.connect([picture] { picture->set_tint(glm::vec4(1.0f)); });
    auto* placed = grid->add(std::move(button));
    if (_instant) continue;
    placed->set_opacity(0.0f);
    // Each picture starts 0.02 s after the one before: number 10 waits 0.2 s and is fully shown at
    // 0.45 s.
    _fade(placed, 1.0f, 0.25, 0.02 * static_cast<double>(i));
  }
}
