// The interface by itself, stepped with scripted frames and driven by the
// platform's pointer events: the frame (resize pass, orientation, safe
// area, free_rect, pass-through, change tracking), the menu, the game bar
// and toasts, the solved sheet, the dialogs and the gallery, and the
// longest texts of both languages fitting their boxes at both orientations.

#include "hud_fixture.h"

#include "hud/dialog_frame.h"
#include "hud/gallery.h"
#include "hud/game_bar.h"
#include "hud/menu_screen.h"
#include "hud/solved_sheet.h"

#include "files/file_io.h"
#include "ui/colour_rect.h"
#include "ui/grid_container.h"
#include "ui/particles_2d.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/texture_rect.h"

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using hud_test::HudTest;
using hud_test::on_screen;
using hud_test::walk;

// Base of the interface tests. Its helpers look widgets up in the live tree on every call instead
// of caching them, because a resize, a language change or another dialog builds widgets anew. A
// pointer they return should not be kept across such a step.
class HudScreens : public HudTest {
 protected:
  // Reads the save file from disk, so a test sees what was written and not just the state in
  // memory. No readable file gives an empty object. Text that does not parse gives a discarded
  // value instead of an exception, on which contains() is false but value() with a key throws.
  nlohmann::json saved() const {
    return nlohmann::json::parse(eng::read_text(dir / "save.json").value_or("{}"), nullptr, false);
  }
  // The widgets of the open dialog's panel.
  eng::Panel* dialog() { return hud->dialog_frame().panel(); }
  // Returns -1 when the modal layer holds no dimmer, a value no real opacity takes, so a missing
  // dimmer cannot pass for a transparent one.
  float modal_root_dimmer_opacity() {
    auto* dimmer = find<eng::ColourRect>(hud->layers().modal);
    return dimmer ? dimmer->opacity() : -1;
  }
  // Counts the colour rectangles under the modal layer. One means a single open dialog, two would
  // mean a dialog stacked on another instead of replacing it. A dialog with a ColourRect of its
  // own would raise the count as well.
  int dimmers() {
    int n = 0;
    walk(hud->layers().modal, [&](eng::Control* c) { n += dynamic_cast<eng::ColourRect*>(c) != nullptr; });
    return n;
  }
  // The text of the open dialog's title, or "".
  std::string dialog_title() {
    // The title is taken to be the first label the search meets in the panel, so a label placed
    // before it would be returned instead.
    eng::Panel* panel = dialog();
    if (!panel) return "";
    auto* l = find<eng::Label>(panel);
    return l ? l->text() : "";
  }
  // Finds the button whose label, two levels down (button, its child, the label), reads as
  // Game::size_label(n). The menu and the gallery may both show such buttons at once, hence the
  // subtree to search. Gives null when none matches.
  eng::Button* size_chip(int n, eng::Control* under) {
    return find<eng::Button>(under, [n](eng::Button* b) {
      for (eng::Control* c : b->controls())
        for (eng::Control* k : c->controls())
          if (auto* l = dynamic_cast<eng::Label*>(k); l && l->text() == Game::size_label(n)) return true;
      return false;
    });
  }
  // Null when no grid is in the modal layer. cell() uses the result unchecked, so the gallery must
  // be open before it is called.
  eng::GridContainer* grid() { return find<eng::GridContainer>(hud->layers().modal); }
  // The picture, badge and caption of a gallery cell.
  struct Cell {
    eng::Button* button;
    eng::TextureRect* picture;
    eng::Panel* badge;
    eng::Label* caption;
  };
  // Sorts the direct children of the i-th grid cell by type. A picture without stars has no panel
  // among them, so its badge stays null, and tests read that as "no badge". An index past the last
  // cell throws from at(). The grid's children must all be buttons, as the cast is unchecked.
  Cell cell(std::size_t i) {
    auto* b = static_cast<eng::Button*>(grid()->controls().at(i));
    Cell c{b, nullptr, nullptr, nullptr};
    for (eng::Control* k : b->controls()) {
      if (auto* p = dynamic_cast<eng::TextureRect*>(k)) c.picture = p;
      if (auto* p = dynamic_cast<eng::Panel*>(k)) c.badge = p;
      if (auto* l = dynamic_cast<eng::Label*>(k)) c.caption = l;
    }
    return c;
  }
  // The eleven controls that fade in with the game screen. The hint text is left out on purpose of
  // the fade tests, since it shows at full opacity from the start.
  std::vector<eng::Control*> bar_controls() {
    const GameBar& bar = hud->game_bar();
    return {bar.back_button(),    bar.numbers_button(), bar.title(),       bar.subtitle(),
            bar.moves(),          bar.time(),           bar.peek_button(), bar.hint_button(),
            bar.shuffle_button(), bar.place_label(),    bar.place_bar()};
  }
  void solve(int n, int stars) { Game::get().progress["forest"][std::to_string(n)] = {{"stars", stars}}; }
};

// --- The frame ---

TEST_F(HudScreens, TheFirstResizePassRunsInTheFirstFrameAndLeavesTheDefaultRegion) {
  Hud& ui = open();
  EXPECT_GE(layouts, 1) << "announced even with nothing laid out";
  EXPECT_EQ(ui.free_rect, glm::vec4(0, 0.2f, 1, 0.6f));
  // The count is compared before and after, not with a fixed number, since opening may announce
  // more than once. No screen is shown here, so the second resize cannot move the region, yet it
  // must still be announced.
  const int before = layouts;
  step(0.2);
  EXPECT_EQ(layouts, before) << "an unchanged viewport lays nothing out";
  resize({720, 1000});
  step(0);
  EXPECT_EQ(layouts, before + 1) << "announced after every pass, also when the region stays";
}

// Keeps the same button pointer across the resize, so the column has to be moved and not rebuilt
// for this test to hold.
TEST_F(HudScreens, ResizingToLandscapeMovesTheMenuColumnToTheRight) {
  Hud& ui = open();
  ui.show_menu();
  step(0.5);
  EXPECT_FALSE(ui.landscape());
  eng::Button* play_button = button("Play");
  ASSERT_TRUE(play_button);
  const glm::vec4 portrait = on_screen(play_button);
  EXPECT_NEAR(portrait.x + portrait.z / 2, 360, 0.5) << "centred";
  const glm::vec4 region = ui.free_rect;
  resize({1280, 720});
  step(0);
  EXPECT_TRUE(ui.landscape());
  ui.settle();
  const glm::vec4 landscape = on_screen(play_button);
  EXPECT_NEAR(landscape.x + landscape.z, 1240, 0.5) << "40 from the right edge";
  EXPECT_NE(ui.free_rect, region);
  // 0.03 is the band's left inset as a share of the width, here with no safe margin to add to it.
  EXPECT_NEAR(ui.free_rect.x, 0.03f, 1e-5);
  EXPECT_LT((ui.free_rect.x + ui.free_rect.z) * 1280, landscape.x)
      << "the board's band ends left of the column";
}

TEST_F(HudScreens, TheSafeAreaIsTheOneTheWindowReports) {
  struct Case {
    const char* os;
    glm::vec4 reported;  // window units; zero width: the whole window, as a desktop's
    glm::vec4 safe;
  } cases[] = {{"Android", {0, 40, 720, 1200}, {0, 40, 720, 1200}},
               {"Web", {0, 40, 720, 1200}, {0, 40, 720, 1200}},  // a phone's browser under a notch
               {"Web", {}, {0, 0, 720, 1280}},                   // a desktop's
               {"Linux", {}, {0, 0, 720, 1280}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    Hud& ui = open({.os = c.os, .safe_area = c.reported});
    GameBar& bar = ui.game_bar();
    EXPECT_EQ(ui.safe(), c.safe);
    ui.show_game("forest", 4, false);
    // The bar hangs from the safe rectangle and not from the window. With a safe area from 40 to
    // 1240 the back button starts at 40 + 18 = 58 and the peek button at 1240 - 122 = 1118; with
    // the whole window they start at 18 and 1158.
    EXPECT_NEAR(on_screen(bar.back_button()).y, c.safe.y + 18, 1e-3);
    EXPECT_NEAR(on_screen(bar.peek_button()).y, c.safe.y + c.safe.w - 122, 1e-3);
  }
}

// press and release return whether the interface took the event. False means it is left to the
// board, so labels and stat boxes must not swallow a press on their way.
TEST_F(HudScreens, PressesOnNothingOrOnLabelsGoToTheBoard) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  step(1.0);
  ui.settle();
  EXPECT_FALSE(press({360, 600})) << "the board's region";
  EXPECT_FALSE(release({360, 600}));
  const glm::vec4 title = on_screen(bar.title());
  EXPECT_FALSE(press({title.x + title.z / 2, title.y + title.w / 2})) << "the title";
  // Each press is released at an empty spot before the next one, so no press is still pending when
  // the following widget is tried.
  release({0, 600});
  const glm::vec4 moves = on_screen(bar.moves());
  EXPECT_FALSE(press({moves.x + 20, moves.y + 20})) << "a stat box";
  release({0, 600});
  EXPECT_TRUE(click(bar.numbers_button()));
  ui.show_pause();
  ui.settle();
  // The point lies inside the hint button, which spans 312 to 408 across and 1158 to 1254 down in
  // this window. Without the dimmer the press would reach that button. The dialog also has to
  // survive it: a press on the dimmer does not close it.
  EXPECT_TRUE(press({360, 1250})) << "the dimmer shields everything below";
  EXPECT_TRUE(release({360, 1250}));
  EXPECT_TRUE(ui.modal_open());
}

// Drawing clears the dirty flag, and only a visible difference may set it again. The clock shows
// whole seconds, so 65 and 65.7 both read 1:05 and cost nothing, while 66.1 reads 1:06 and needs a
// new frame.
TEST_F(HudScreens, OnlyAChangedScreenIsDrawnAgain) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  bar.set_time(65);
  step(1.0);
  draw();
  EXPECT_FALSE(ui.ui().dirty());
  bar.set_time(65.7);
  EXPECT_FALSE(ui.ui().dirty()) << "the same readout";
  bar.set_time(66.1);
  EXPECT_TRUE(ui.ui().dirty());
  draw();
  EXPECT_FALSE(ui.ui().dirty());
  const glm::vec4 peek_box = on_screen(bar.peek_button());
  move({peek_box.x + 40, peek_box.y + 40});
  EXPECT_TRUE(ui.ui().dirty()) << "a hover look";
  draw();
  ui.root()->set_visible(false);
  EXPECT_TRUE(ui.ui().dirty()) << "the self-test hides everything for the board alone";
  draw();
  // Hiding the root is itself a change to be drawn; the frame after it records no vertices at all.
  EXPECT_EQ(ui.ui().record().vertex_count(), 0u);
}

// Checks partial redraws in two ways: the reported area has to surround the clock's digits without
// touching the moves box, and the pixels composed from that area alone have to equal a full draw.
TEST_F(HudScreens, ATickingClockIsDrawnAgainOnlyAroundItselfAndAsAWholeFrameShowsIt) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  bar.set_time(65);
  step(1.0);
  draw();
  EXPECT_FALSE(ui.changed_area()) << "nothing new since the frame was drawn";
  bar.set_time(65.7);
  EXPECT_FALSE(ui.changed_area()) << "the same readout";

  const glm::vec4 box = on_screen(bar.time()), moves = on_screen(bar.moves()),
                  clock = on_screen(bar.time()->value);
  // Sets the clock and returns the area the interface reports as changed. The early return keeps
  // the later checks from dereferencing an empty optional when nothing was reported.
  const auto tick = [&](double t) {
    bar.set_time(t);
    const std::optional<eng::Rect2D> area = ui.changed_area();
    EXPECT_TRUE(area);
    if (!area) return area;
    // The digits lie in their box, and the box beside it is left alone.
    EXPECT_GE(area->x, box.x);
    EXPECT_GE(area->y, box.y);
    EXPECT_LE(area->x + area->w, box.x + box.z);
    EXPECT_LE(area->y + area->h, box.y + box.w);
    // These two checks together mean that the area overlaps the digits horizontally; lying
    // somewhere in the box would not be enough.
    EXPECT_LT(area->x, clock.x + clock.z);
    EXPECT_GT(area->x + area->w, clock.x);
    // The moves box may be on either side of the clock, so the area has to end before it or begin
    // after it.
    EXPECT_TRUE(area->x >= moves.x + moves.z || area->x + area->w <= moves.x);
    return area;
  };
  const glm::ivec2 pixels = null_window->pixel_size();
  // Composes the frame with only the given area marked as changed, then reads the pixels back. An
  // empty optional handed on here would not test a partial draw, which is why tick checks for it
  // first.
  const auto recompose = [&](std::optional<eng::Rect2D> area) {
    renderer->recompose(app->scene().root(), nullptr, pixels, app->viewport_size(), area);
    EXPECT_TRUE(renderer->stats().recomposed);
    return renderer->read_viewport();
  };
  // The sizes are compared first so that the pixel comparison does not start on images of
  // different size. The channel count is taken from the first image alone; both images come from
  // the same renderer.
  const auto same = [](const eng::Image& a, const eng::Image& b) {
    const std::size_t bytes = static_cast<std::size_t>(a.width() * a.height() * a.channels());
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + bytes, b.data());
  };
  recompose(tick(66.1));
  // A window's back buffer holds anything after a swap.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Magenta stands in for whatever the window's buffer holds. If the partial frame were built on
  // top of those contents instead of the picture kept from before, magenta would show up in the
  // comparison below.
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const eng::Image part = recompose(tick(67.1));
  const glm::ivec4 drawn = renderer->stats().area;
  // The comparison alone would also pass if the renderer quietly drew everything. This bound rules
  // that out: on 720 × 1280 pixels the drawn part has to stay under 18432 pixels.
  EXPECT_LT(drawn.z * drawn.w, pixels.x * pixels.y / 50) << "a small part of the screen";
  EXPECT_TRUE(same(part, draw())) << "as a whole draw shows it";
}

TEST_F(HudScreens, APictureWhoseMaterialChangesItsLookIsDrawnAgain) {
  Hud& ui = open();
  ui.show_gallery("nature");
  step(0.8);
  draw();
  EXPECT_FALSE(ui.changed_area());
  // With three columns, cell 4 is the middle one of the second row, so it lies both right of and
  // below cell 0. An area tight enough around it can leave cell 0 out, which the last check relies
  // on.
  eng::TextureRect* picture = cell(4).picture;
  picture->material()->set("dim", 0.5f);
  // The new value goes to the material and not to the control, so the control is asked for a
  // redraw explicitly.
  picture->queue_redraw();
  const std::optional<eng::Rect2D> area = ui.changed_area();
  ASSERT_TRUE(area);
  const glm::vec4 shown = on_screen(picture), other = on_screen(cell(0).picture);
  EXPECT_LE(area->x, shown.x);
  EXPECT_LE(area->y, shown.y);
  EXPECT_GE(area->x + area->w, shown.x + shown.z);
  EXPECT_GE(area->y + area->h, shown.y + shown.w);
  EXPECT_TRUE(area->x >= other.x + other.z || area->y >= other.y + other.w)
      << "the first picture is left alone";
}

// --- Main menu ---

TEST_F(HudScreens, ThePlayButtonContinuesOnlyAGameOfTheCatalogue) {
  // A saved game is offered only if its picture still exists. In the second case the saved key is
  // not in the catalogue, so the button falls back to starting a new game.
  struct Case {
    const char* what;
    nlohmann::json current;
    std::string text;
    bool resumes;
  } cases[] = {{"no saved game", nlohmann::json::object(), "Play", false},
               {"a picture no longer there", {{"key", "volcano"}, {"n", 4}}, "Play", false},
               {"a saved game", {{"key", "forest"}, {"n", 5}}, "Continue 5×5 · Forest Path", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hud& ui = open();
    Game& game = Game::get();
    game.current = c.current;
    game.last_size = 5;
    ui.show_menu();
    step(0.5);
    int resumed = 0;
    std::vector<std::tuple<std::string, int, bool>> plays;
    ui.resume_saved.connect([&] { ++resumed; });
    ui.play.connect([&](std::string k, int n, bool daily) { plays.emplace_back(k, n, daily); });
    eng::Button* b = button(c.text);
    ASSERT_TRUE(b);
    EXPECT_TRUE(click(b));
    EXPECT_EQ(resumed, c.resumes ? 1 : 0);
    ASSERT_EQ(plays.size(), c.resumes ? 0u : 1u);
    if (!c.resumes) {
      // A new game takes the last chosen size, 5, and the picture that next_key gives for that
      // size with no picture before it.
      EXPECT_EQ(plays[0], std::make_tuple(game.next_key("", 5), 5, false));
    }
    EXPECT_TRUE(playing("confirm"));
  }
}

// The saved game is 5×5. While 5 is chosen the big button continues it; any other size turns the
// button into "Play", and from then on a confirmation stands between the press and the play
// signal.
TEST_F(HudScreens, TheBigButtonDoesWhatTheChosenSizeSaysAndAnUnfinishedGameIsNeverDroppedUnasked) {
  Hud& ui = open();
  Game& game = Game::get();
  game.current = {{"key", "forest"}, {"n", 5}};
  game.last_size = 5;
  ui.show_menu();
  step(0.5);
  int resumed = 0;
  std::vector<std::tuple<std::string, int, bool>> plays;
  ui.resume_saved.connect([&] { ++resumed; });
  ui.play.connect([&](std::string k, int n, bool daily) { plays.emplace_back(k, n, daily); });
  ASSERT_TRUE(button("Continue 5×5 · Forest Path"));

  // Another size: the big button starts a game of it, and asks first.
  EXPECT_TRUE(click(size_chip(6, ui.layers().menu)));
  step(0.1);
  ASSERT_TRUE(button("Play")) << "the button says what it does";
  EXPECT_TRUE(click(button("Play")));
  EXPECT_TRUE(ui.modal_open());
  EXPECT_TRUE(label("Start a new game? The unfinished 5×5 game of “Forest Path” will be lost."));
  EXPECT_TRUE(click(button("No")));
  // Time for the closing dialog to get out of the way before the menu button under it is clicked
  // again.
  step(0.3);
  EXPECT_FALSE(ui.modal_open());
  EXPECT_TRUE(plays.empty());
  EXPECT_TRUE(click(button("Play")));
  EXPECT_TRUE(click(button("Yes")));
  ASSERT_EQ(plays.size(), 1u);
  // The test only records the signal and starts no game, so the menu stays up and the saved 5×5
  // game is still there for the steps that follow.
  EXPECT_EQ(plays[0], std::make_tuple(game.next_key("", 6), 6, false));
  step(0.3);

  // Back at its size, it goes on with the saved game.
  EXPECT_TRUE(click(size_chip(5, ui.layers().menu)));
  step(0.1);
  EXPECT_TRUE(click(button("Continue 5×5 · Forest Path")));
  EXPECT_EQ(resumed, 1);

  // The daily puzzle asks too.
  plays.clear();
  // The card is found through its subtitle, which names the picture of the day; the label's parent
  // is what takes the click.
  EXPECT_TRUE(click(label(Photos::title(game.daily_key()))->parent_control()));
  EXPECT_TRUE(ui.modal_open());
  EXPECT_TRUE(plays.empty());
  EXPECT_TRUE(click(button("Yes")));
  ASSERT_EQ(plays.size(), 1u);
  // The size is 4 although 5 is chosen in the menu: the daily puzzle ignores the chosen size.
  EXPECT_EQ(plays[0], std::make_tuple(game.daily_key(), 4, true));
}

// A last size of 6 is set so that a daily puzzle following the player's choice would be noticed. A
// day already solved changes the subtitle but still lets the puzzle be played again.
TEST_F(HudScreens, TheDailyCardAlwaysStartsAFourByFour) {
  for (bool solved : {false, true}) {
    SCOPED_TRACE(solved);
    Hud& ui = open();
    Game& game = Game::get();
    game.last_size = 6;
    if (solved) game.daily[game.today()] = {{"stars", 2}, {"moves", 50}, {"time", 80.0}};
    ui.show_menu();
    step(0.5);
    eng::Label* subtitle = label(solved ? "Solved today ✓" : Photos::title(game.daily_key()));
    ASSERT_TRUE(subtitle);
    std::vector<std::tuple<std::string, int, bool>> plays;
    ui.play.connect([&](std::string k, int n, bool daily) { plays.emplace_back(k, n, daily); });
    EXPECT_TRUE(click(subtitle->parent_control()));
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0], std::make_tuple(game.daily_key(), 4, true));
  }
}

TEST_F(HudScreens, ChoosingASizeSavesItAndPlayStartsThatSize) {
  Hud& ui = open();
  ui.show_menu();
  step(0.5);
  EXPECT_TRUE(click(size_chip(5, ui.layers().menu)));
  EXPECT_EQ(Game::get().last_size, 5);
  // Read back with no frame stepped since the click, so the size has to be written by the click
  // itself and not by a later frame.
  EXPECT_EQ(saved().value("last_size", 0), 5) << "saved at once";
  EXPECT_TRUE(playing("toggle"));
  std::vector<int> sizes;
  ui.play.connect([&](std::string, int n, bool) { sizes.push_back(n); });
  EXPECT_TRUE(click(button("Play")));
  EXPECT_EQ(sizes, std::vector<int>{5});
}

// The menu is shown again before each look, since the picture is compared between freshly shown
// menus. The catalogue has 46 pictures, so at one a second the turn is complete after 1 + 45 = 46
// seconds.
TEST_F(HudScreens, TheGalleryCardShowsAnotherPictureEachSecondAndWrapsAround) {
  Hud& ui = open();
  const auto card_picture = [&] {
    eng::Label* title = label("Gallery", ui.layers().menu);
    return find<eng::TextureRect>(title->parent_control()->parent_control())->texture();
  };
  ui.show_menu();
  const eng::TextureRef first = card_picture();
  step(1.0);
  ui.show_menu();
  EXPECT_NE(card_picture(), first);
  step(45.0);
  ui.show_menu();
  EXPECT_EQ(card_picture(), first) << "46 seconds later the same picture again";
}

TEST_F(HudScreens, TheMenuEntersOnceItsSizesAreKnown) {
  Hud& ui = open();
  ui.show_menu();
  eng::Button* play_button = button("Play");
  // A frame of zero length runs the layout without moving the entrance on. The pivot has to be
  // half of the laid-out size; taken before the layout it would come from a size not yet known,
  // and the button would not grow from its centre.
  step(0);
  EXPECT_EQ(play_button->pivot(), play_button->size() / 2.0f) << "scaled about its laid-out centre";
  EXPECT_GT(play_button->size().x, 600);
  EXPECT_LT(play_button->opacity(), 0.2f);
  eng::Control* logo = ui.menu().logo();
  EXPECT_LT(logo->opacity(), 0.1f);
  step(0.3);
  EXPECT_GT(logo->opacity(), 0.4f);
  EXPECT_LT(logo->opacity(), 0.6f) << "half of its 0.6 s";
  // 0.8 s after the start every entrance has ended. The values are compared exactly, so an
  // animation has to finish on its end value and not merely near it.
  step(0.5);
  for (eng::Control* item : ui.menu().column()->controls()) {
    EXPECT_EQ(item->opacity(), 1);
    EXPECT_EQ(item->scale(), glm::vec2(1));
  }
}

TEST_F(HudScreens, ALanguageChangeRebuildsTheMenuUnderTheReopenedSettings) {
  Hud& ui = open();
  int relocalized = 0;
  ui.relocalized = [&] { ++relocalized; };
  ui.show_menu();
  ui.show_settings();
  step(0.5);
  step(0.1);
  // The panel is remembered so that pressing the current language can be shown to rebuild nothing:
  // a rebuilt dialog would have another panel.
  eng::Panel* before = dialog();
  click(button("English"));
  EXPECT_EQ(Game::get().lang, "en") << "the current language's button does nothing";
  EXPECT_EQ(dialog(), before);
  EXPECT_FALSE(playing("toggle"));
  EXPECT_TRUE(click(button("Русский")));
  EXPECT_EQ(Game::get().lang, "ru");
  EXPECT_EQ(saved().value("lang", ""), "ru");
  EXPECT_TRUE(ui.modal_open());
  EXPECT_EQ(dialog_title(), "Настройки");
  EXPECT_EQ(dimmers(), 1);
  EXPECT_TRUE(button("Играть", ui.layers().menu));
  // The menu is rebuilt by the interface itself, so the hook is not called there. On the game
  // screen the hook has to run, as the count of 1 further down shows.
  EXPECT_EQ(relocalized, 0);
  // In a game only the hook runs.
  ui.show_game("forest", 4, false);
  ui.show_settings();
  EXPECT_TRUE(click(button("English")));
  EXPECT_EQ(relocalized, 1);
  EXPECT_EQ(dialog_title(), "Settings");
}

// --- Game bar and toasts ---

TEST_F(HudScreens, TheGameBarShowsThePictureSizeAndHint) {
  struct Case {
    bool daily, touch, seen;
    std::string subtitle, hint;
  } cases[] = {
      {false, false, false, "4×4 · Classic", "Click tiles or use the arrow keys · hold the eye to peek"},
      {true, true, false, "Daily puzzle · 4×4",
       "Tap a tile next to the gap — or any tile in its row or column"},
      {false, true, true, "4×4 · Classic", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtitle + (c.touch ? " touch" : ""));
    touch = c.touch;
    Hud& ui = open({.touch = c.touch});
    GameBar& bar = ui.game_bar();
    // Set after open and before show_game, because showing the game is what decides whether the
    // hint appears.
    Game::get().seen_tutorial = c.seen;
    ui.show_game("forest", 4, c.daily);
    EXPECT_EQ(ui.screen, "game");
    EXPECT_EQ(bar.title()->text(), "Forest Path");
    EXPECT_EQ(bar.subtitle()->text(), c.subtitle);
    EXPECT_EQ(bar.moves()->caption->text(), "MOVES");
    EXPECT_EQ(bar.tutorial()->visible(), !c.seen);
    if (!c.seen) {
      EXPECT_EQ(bar.tutorial()->text(), c.hint);
    }
    EXPECT_TRUE(ui.layers().menu->controls().empty()) << "the menu is discarded";
  }
}

TEST_F(HudScreens, TheControlsFadeInOneByOne) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  // Checked before any frame is stepped: the controls have to start out invisible, or they would
  // flash once before fading in.
  for (eng::Control* c : bar_controls()) EXPECT_EQ(c->opacity(), 0);
  step(0.3);
  int lit = 0;
  for (eng::Control* c : bar_controls()) lit += c->opacity() > 0;
  EXPECT_GT(lit, 0);
  // Fewer than 10 lit of the eleven means that at least two are still waiting 0.3 s in, so the
  // controls cannot all share one start time.
  EXPECT_LT(lit, 10) << "delays differ from control to control";
  step(0.5);
  for (eng::Control* c : bar_controls()) EXPECT_EQ(c->opacity(), 1);
  EXPECT_EQ(ui.game_bar().tutorial()->opacity(), 1) << "the hint is not faded in";
}

TEST_F(HudScreens, AChangedMoveCountBumpsItsBoxOnce) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  step(1.0);
  // Sets the count, then steps 12 frames of 1/30 s, 0.4 s in all, and keeps the largest scale
  // seen. As the search starts from 1, a result of exactly 1 means that the box never grew.
  const auto peak_after = [&](int moves) {
    bar.set_moves(moves);
    float peak = 1;
    for (int i = 0; i < 12; ++i) {
      step(1.0 / 30);
      peak = std::max(peak, bar.moves()->scale().x);
    }
    return peak;
  };
  const float peak = peak_after(3);
  // The frames sample the bump and may miss its very top, so the lower bound leaves some room
  // below 1.04.
  EXPECT_GT(peak, 1.02f);
  EXPECT_LE(peak, 1.04f);
  EXPECT_EQ(bar.moves()->value->text(), "3");
  EXPECT_EQ(peak_after(3), 1) << "the same count neither rewrites nor bumps";
  EXPECT_EQ(bar.moves()->pivot(), bar.moves()->size() / 2.0f);
  bar.set_time(125.4);
  EXPECT_EQ(bar.time()->value->text(), "2:05");
}

TEST_F(HudScreens, TheInPlaceBarMovesToItsShareWithinItsRange) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  bar.set_place(7, 15);
  EXPECT_EQ(bar.place_label()->text(), "7 / 15 in place");
  step(0.15);
  EXPECT_GT(bar.place_bar()->value(), 0.05f);
  // 7 of 15 is about 0.467. At 0.15 s the bar is on its way there, and at 0.45 s it has arrived.
  EXPECT_LT(bar.place_bar()->value(), 7.0f / 15);
  step(0.3);
  EXPECT_NEAR(bar.place_bar()->value(), 7.0f / 15, 1e-5);
  // With a total of 0 the share would be a division by zero. Dividing by 1 instead gives 3, and
  // the bar's own range cuts that to 1.
  bar.set_place(3, 0);
  step(0.4);
  EXPECT_EQ(bar.place_bar()->value(), 1) << "total 0 divides by 1; the bar keeps to its range";
  // The language is changed directly, without the settings dialog, so the label has to take its
  // wording at each set_place. The Russian text also puts the words before the numbers.
  Game::get().lang = "ru";
  bar.set_place(2, 8);
  EXPECT_EQ(bar.place_label()->text(), "на месте 2 из 8");
}

// Hiding the hint fades it out first, and the region grows only when it is gone: at 0.3 s nothing
// has been announced, at 0.6 s exactly one layout has. Laying out at the start would move the
// board under a hint still visible.
TEST_F(HudScreens, HidingTheHintGivesTheBoardItsPlaceInPortraitOnly) {
  for (glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
    SCOPED_TRACE(size.x);
    Hud& ui = open({.window = size});
    GameBar& bar = ui.game_bar();
    ui.show_game("forest", 4, false);
    ASSERT_TRUE(bar.tutorial()->visible());
    const glm::vec4 before = ui.free_rect;
    const int announced = layouts;
    bar.hide_tutorial();
    step(0.3);
    EXPECT_TRUE(bar.tutorial()->visible()) << "still fading";
    EXPECT_EQ(layouts, announced);
    step(0.3);
    EXPECT_FALSE(bar.tutorial()->visible());
    // The opacity goes back to 1 once the hint is invisible, so that it can be shown again later
    // without another fade.
    EXPECT_EQ(bar.tutorial()->opacity(), 1);
    EXPECT_EQ(layouts, announced + 1);
    // In portrait the board gains the hint's 70 units, 70 / 1280 = 0.055 of the height. In
    // landscape the hint stands in the side column, so the board's region stays as it was.
    EXPECT_NEAR(ui.free_rect.w - before.w, size.x < size.y ? 70.0f / size.y : 0.0f, 1e-6);
    bar.hide_tutorial();
    step(0.6);
    EXPECT_EQ(layouts, announced + 1) << "a hidden hint stays as it is";
  }
}

// The fade ends only after the menu has taken over. Its completion must then not lay out the game
// screen, or the bar's region would overwrite the menu's.
TEST_F(HudScreens, AHintFadingOutAfterThePlayerLeftLeavesTheMenusRegionAlone) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  ui.game_bar().hide_tutorial();
  step(0.2);
  ui.show_menu();
  step(0.2);
  const glm::vec4 menu_region = ui.free_rect;
  const int announced = layouts;
  // 0.9 s after the hint began to fade, so its end falls within this step.
  step(0.5);
  EXPECT_EQ(ui.free_rect, menu_region);
  EXPECT_EQ(layouts, announced);
}

TEST_F(HudScreens, TheBarsButtonsAskTheController) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  step(1.0);
  int numbers = 0, reshuffles = 0, hints = 0;
  std::vector<bool> peeks;
  ui.numbers_changed.connect([&] { ++numbers; });
  ui.reshuffle.connect([&] { ++reshuffles; });
  ui.peek.connect([&](bool on) { peeks.push_back(on); });
  ui.hint.connect([&] { ++hints; });

  EXPECT_TRUE(click(bar.numbers_button()));
  EXPECT_TRUE(Game::get().numbers);
  EXPECT_EQ(saved().value("numbers", false), true);
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(bar.numbers_button()->icon->color, Ui::GOLD);
  EXPECT_TRUE(playing("toggle"));
  EXPECT_TRUE(click(bar.numbers_button()));
  EXPECT_EQ(bar.numbers_button()->icon->color, glm::vec4(0.98f, 0.97f, 0.95f, 0.75f));

  const glm::vec4 eye = on_screen(bar.peek_button());
  // 48 is half of the button's 96 units, so the press lands in its middle.
  press({eye.x + 48, eye.y + 48});
  EXPECT_EQ(peeks, std::vector<bool>{true}) << "held down";
  EXPECT_TRUE(playing("peek"));
  // Peeking follows the press and the release and not a click, so letting go far from the button
  // still has to end it. Otherwise the peek would last after the finger is gone.
  move({eye.x + 300, eye.y - 300});
  release({eye.x + 300, eye.y - 300});
  EXPECT_EQ(peeks, (std::vector<bool>{true, false})) << "let go, even away from the button";

  EXPECT_TRUE(click(bar.hint_button()));
  EXPECT_EQ(hints, 1);
  // A hint is asked for at once. Shuffling loses progress, so it goes through a confirmation and
  // signals only after "Yes".
  EXPECT_FALSE(ui.modal_open());
  EXPECT_EQ(bar.hint_button()->icon->kind, "bulb");

  EXPECT_TRUE(click(bar.shuffle_button()));
  EXPECT_TRUE(ui.modal_open());
  EXPECT_TRUE(label("Shuffle the picture again?\nYour progress on it will be lost."));
  EXPECT_TRUE(click(button("Yes")));
  EXPECT_EQ(reshuffles, 1);
  EXPECT_FALSE(ui.modal_open());

  EXPECT_TRUE(click(bar.back_button()));
  EXPECT_EQ(dialog_title(), "Menu");
}

// The opposite of the peek button: an ordinary button acts on release, and only if the pointer is
// still over it, so a player can slide off to change their mind.
TEST_F(HudScreens, ADragThatLeavesAButtonDoesNotPressIt) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  step(1.0);
  ui.settle();
  const glm::vec4 r = on_screen(bar.back_button());
  press({r.x + 40, r.y + 40});
  EXPECT_EQ(bar.back_button()->state(), eng::ButtonState::pressed);
  move({r.x + 200, r.y + 300});
  EXPECT_EQ(bar.back_button()->state(), eng::ButtonState::normal) << "the pressed look goes with the pointer";
  release({r.x + 200, r.y + 300});
  EXPECT_FALSE(ui.modal_open());
}

TEST_F(HudScreens, ToastsStackWhileLiveAndFloatAway) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  const auto centre = [](eng::Control* l) { return l->position().y + l->size().y / 2; };
  bar.toast("Halfway there!", Ui::GOLD, 40, 0, 1.0);
  bar.toast("Again", Ui::GOLD, 40, 0, 1.0);
  ASSERT_EQ(ui.layers().toast->controls().size(), 2u);
  eng::Control* first = ui.layers().toast->controls()[0];
  eng::Control* second = ui.layers().toast->controls()[1];
  // Two live toasts of size 40 lie 0.8 × 40 + 0.7 × 40 = 60 apart, centre to centre.
  EXPECT_NEAR(centre(second) - centre(first), 60, 1e-3);
  EXPECT_NEAR(centre(first), (ui.free_rect.y + ui.free_rect.w * 0.45f) * 1280, 1e-3);
  {
    // Its words stay apart: the gap between them is wider than the outline
    // that grows into it from both words, with room to see.
    auto* words = static_cast<eng::Label*>(first);
    const eng::TextLayout& line = words->layout();
    ASSERT_FALSE(line.glyphs().empty());
    const auto measure = [&](std::string_view s) {
      return eng::TextLayout::measure(*words->font(), s, 40, words->word_gap());
    };
    EXPECT_EQ(words->text(), "Halfway there!") << "the words themselves as they were";
    // The whole line less its two words leaves the space together with the label's extra word gap.
    const float gap = measure(words->text()) - measure("Halfway") - measure("there!");
    EXPECT_GE(gap, words->outline_size() + 6) << "\"" << words->text() << "\"";
  }
  const float x = first->position().x;
  // The resize moves the region that new toasts are placed in, while a toast already shown keeps
  // its place.
  resize({720, 1000});
  step(0.7);
  EXPECT_EQ(first->position().x, x) << "a toast stays where it appeared";
  bar.toast("Later", Ui::GOLD, 40, 0, 1.0);
  EXPECT_NEAR(centre(ui.layers().toast->controls().back()), (ui.free_rect.y + ui.free_rect.w * 0.45f) * 1000,
              1e-3)
      << "0.7 s on, the earlier ones no longer count";
  // The first two are now 1.4 s old and gone; the third is 0.7 s old and still there.
  step(0.7);
  EXPECT_EQ(ui.layers().toast->controls().size(), 1u) << "gone 1.3 s after they appeared";
  step(0.7);
  EXPECT_TRUE(ui.layers().toast->controls().empty());
}

// --- Solved sheet ---

TEST_F(HudScreens, TheSheetsTitleAndLineFollowTheStars) {
  // A record replaces the line about three stars, and three stars without a record show no line at
  // all, so at most one of the two texts is on the sheet.
  struct Case {
    int stars;
    bool best;
    const char* title;
    const char* line;
  } cases[] = {{3, false, "Perfect!", nullptr},
               {2, false, "Great job!", "★★★ in 40 moves or fewer"},
               {1, false, "Solved!", "★★★ in 40 moves or fewer"},
               {3, true, "Perfect!", "New best!"},
               {2, true, "Great job!", "New best!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + std::string(c.best ? " best" : ""));
    Hud& ui = open();
    ui.show_game("forest", 4, false);
    ui.show_solved("forest", 4, 52, 143.2, c.stars, 40, c.best, false);
    eng::Panel* sheet = ui.solved_sheet().panel();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(label(c.title, sheet));
    EXPECT_TRUE(label("Forest Path · 4×4", sheet));
    EXPECT_TRUE(label("52", sheet));
    EXPECT_TRUE(label("2:23", sheet));
    EXPECT_EQ(label("New best!", sheet) != nullptr, c.best);
    EXPECT_EQ(label("★★★ in 40 moves or fewer", sheet) != nullptr, c.line && !c.best);
    if (c.best) {
      eng::Label* best = label("New best!", sheet);
      // The record text pulses. Half a second in it is at its brightest, above 1.3, and a full
      // second in it is back near 1.
      step(0.5);
      EXPECT_GT(best->tint().r, 1.3f) << "pulsing brighter";
      step(0.5);
      EXPECT_LT(best->tint().r, 1.05f);
    }
  }
}

// The way's line: the fewest moves when known and the hints when any, in
// the language's plural forms, and praise for a solve in the fewest moves.
TEST_F(HudScreens, TheSheetsWayLineTellsTheFewestMovesAndTheHints) {
  // best is empty when the fewest moves are not known; the line then holds the hints alone, or is
  // left out. Praise depends only on moves being equal to best, so 44 moves with two hints still
  // earn it. The Russian rows cover its plural forms: 51 ход, 44 хода, 5 подсказок.
  struct Case {
    const char* lang;
    int moves, hints;
    std::optional<int> best;
    const char* line;    // or none
    const char* praise;  // or none
  } cases[] = {
      {"en", 50, 0, 44, "Best possible: 44 moves", nullptr},
      {"en", 44, 2, 44, "Best possible: 44 moves · 2 hints", "You found the shortest way!"},
      {"en", 21, 1, 21, "Best possible: 21 moves · 1 hint", "You found the shortest way!"},
      {"en", 130, 1, std::nullopt, "1 hint", nullptr},
      {"en", 130, 0, std::nullopt, nullptr, nullptr},
      {"ru", 44, 5, 44, "Кратчайший путь: 44 хода · 5 подсказок", "Вы нашли кратчайший путь!"},
      {"ru", 60, 2, 51, "Кратчайший путь: 51 ход · 2 подсказки", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "nothing");
    Hud& ui = open();
    Game::get().lang = c.lang;
    ui.show_game("forest", 4, false);
    ui.show_solved("forest", 4, c.moves, 143.2, 2, 40, false, false);
    step(1.0);
    eng::Panel* sheet = ui.solved_sheet().panel();
    // The height before the line arrives, to compare with after. set_way is called on a sheet
    // already on screen, so the sheet has to grow in place with its bottom edge where it was.
    const float plain = on_screen(sheet).w;
    ui.solved_sheet().set_way(c.hints, c.best);
    step(0.1);
    const glm::vec4 shown = on_screen(sheet);
    if (c.line) {
      EXPECT_TRUE(label(c.line, sheet));
      EXPECT_GT(shown.w, plain) << "the sheet grows to hold it";
    } else {
      EXPECT_EQ(shown.w, plain) << "nothing to tell";
    }
    // Turns both sides into plain truth values: a row without praise gives false on each side and
    // searches for nothing.
    EXPECT_EQ(c.praise && label(c.praise, sheet), c.praise != nullptr);
    EXPECT_NEAR(shown.y + shown.w, 1280 - 20, 0.5) << "still standing 20 above the bottom";
  }
}

TEST_F(HudScreens, TheDailySheetSharesTheDaysResult) {
  for (bool daily : {false, true}) {
    SCOPED_TRACE(daily);
    Hud& ui = open();
    const Game& game = Game::get();
    ui.show_game(game.daily_key(), 4, daily);
    ui.show_solved(game.daily_key(), 4, 44, 72.5, 3, 40, false, daily);
    step(1.0);
    eng::Button* share = button("Share", ui.solved_sheet().panel());
    ASSERT_EQ(share != nullptr, daily) << "only the daily puzzle, the same for everyone, is shared";
    if (!daily) continue;
    EXPECT_TRUE(click(share));
    EXPECT_EQ(null_window->clipboard(), game.daily_share_text(4, 44, 72.5, 3));
    // 72.5 seconds read as 1:12, as the clock drops the fraction.
    EXPECT_NE(null_window->clipboard().find("44 moves · 1:12 · ★★★"), std::string::npos);
    EXPECT_TRUE(label("Copied to the clipboard", ui.layers().toast));
  }
}

// Runs 60 frames of 1/30 s, two seconds, which covers the last expected sound at 0.55 + 3 × 0.32 +
// 0.1 = 1.61 s.
TEST_F(HudScreens, StarsPopInOnRisingNotesAndTheRecordFollows) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  ui.show_solved("forest", 4, 30, 50, 3, 40, true, false);
  std::vector<double> pitches;
  bool record = false;
  for (int frame = 0; frame < 60; ++frame) {
    step(1.0 / 30);
    // A note is seen playing over several frames, so a pitch is kept only when it differs from the
    // last one kept. The rising pitches are what tells the three stars apart.
    if (eng::Player* star = playing("star"); star && (pitches.empty() || pitches.back() != star->pitch()))
      pitches.push_back(star->pitch());
    if (playing("record") && !record) {
      record = true;
      // The subtraction takes the fixture's clock to read 1000 ms when the sheet opens, so no time
      // may be stepped before that. The tolerance of 34 ms is about one frame.
      EXPECT_NEAR(now_ms - 1000, 1610, 34) << "0.55 + 3 × 0.32 + 0.1 s after the sheet";
    }
  }
  ASSERT_EQ(pitches.size(), 3u);
  EXPECT_NEAR(pitches[0], 1.0, 1e-9);
  EXPECT_NEAR(pitches[1], 1.12, 1e-9);
  EXPECT_NEAR(pitches[2], 1.24, 1e-9);
  EXPECT_TRUE(record);
}

TEST_F(HudScreens, ClosingTheSheetSilencesItsStarsButNotTheRecord) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  ui.show_solved("forest", 4, 30, 50, 3, 40, true, false);
  step(0.7);  // the first star only
  ui.close_sheet();
  bool later_star = false, record = false;
  // 45 more frames bring the total to 0.7 + 1.5 = 2.2 s, past both the remaining stars and the
  // record at 1.61 s.
  for (int frame = 0; frame < 45; ++frame) {
    step(1.0 / 30);
    // The first star, at pitch 1, may still be sounding when the sheet closes. Only a higher pitch
    // shows that a later star was played.
    if (eng::Player* star = playing("star"); star && star->pitch() > 1.01) later_star = true;
    record = record || playing("record");
  }
  EXPECT_FALSE(later_star);
  EXPECT_TRUE(record);
}

TEST_F(HudScreens, TheSheetSlidesInBesideTheBoardAndTheControlsWaitUnderIt) {
  Hud& ui = open();
  GameBar& bar = ui.game_bar();
  ui.show_game("forest", 4, false);
  step(1.0);
  const int announced = layouts;
  ui.show_solved("forest", 4, 30, 50, 2, 40, false, false);
  EXPECT_TRUE(ui.sheet_open());
  EXPECT_GE(layouts, announced + 1);
  // One frame in, the sheet still has to be far below its final place, which shows that it slides
  // and does not simply appear.
  step(1.0 / 30);
  EXPECT_GT(on_screen(ui.solved_sheet().panel()).y, 1000) << "coming up from below";
  step(0.6);
  const glm::vec4 sheet = on_screen(ui.solved_sheet().panel());
  EXPECT_NEAR(sheet.y + sheet.w, 1280 - 20, 0.5) << "its bottom 20 above the safe bottom";
  EXPECT_NEAR(sheet.z, 660, 0.5);
  EXPECT_NEAR(ui.free_rect.y, 120.0f / 1280, 1e-5);
  EXPECT_NEAR((ui.free_rect.y + ui.free_rect.w) * 1280, sheet.y - 16, 0.5);
  // Invisible controls must be disabled too, or the sheet's neighbours could still be pressed
  // where nothing is seen.
  for (IconButton* b : {bar.peek_button(), bar.hint_button(), bar.shuffle_button(), bar.numbers_button()}) {
    EXPECT_TRUE(b->disabled());
    EXPECT_EQ(b->opacity(), 0);
  }
  EXPECT_EQ(bar.back_button()->opacity(), 1) << "the pause dialog stays reachable";
  EXPECT_FALSE(bar.back_button()->disabled());
  // The sheet tells the title, moves and time; the bar's own give the board their room.
  for (eng::Control* c :
       std::initializer_list<eng::Control*>{bar.title(), bar.subtitle(), bar.moves(), bar.time()})
    EXPECT_EQ(c->opacity(), 0);

  // A resize lays out the game screen, then the sheet: the sheet's region stands.
  resize({1280, 720});
  step(0.7);
  const glm::vec4 wide = on_screen(ui.solved_sheet().panel());
  EXPECT_NEAR(wide.x + wide.z, 1280 - 30, 0.5);
  // The menu button begins at 28 and is 84 wide, and 20 more are left free, so the region begins
  // at 132 of 1280. A game bar laid out last would have left it at 388.
  EXPECT_NEAR(ui.free_rect.x, (28.0f + 84 + 20) / 1280, 1e-5) << "beside the menu button";
  EXPECT_NEAR((ui.free_rect.x + ui.free_rect.z) * 1280, wide.x - 30, 0.5);

  ui.close_sheet();
  EXPECT_FALSE(ui.sheet_open());
  EXPECT_EQ(ui.solved_sheet().panel(), nullptr);
  // The controls need time to fade back, while the panel is already gone as soon as the sheet
  // closes.
  step(0.4);
  for (IconButton* b : {bar.peek_button(), bar.hint_button(), bar.shuffle_button(), bar.numbers_button()}) {
    EXPECT_FALSE(b->disabled());
    EXPECT_EQ(b->opacity(), 1);
  }
  for (eng::Control* c : bar_controls()) EXPECT_EQ(c->opacity(), 1);
  EXPECT_NEAR(ui.free_rect.x, (28.0f + 330 + 30) / 1280, 1e-5) << "the game bar's region again";
}

TEST_F(HudScreens, TheSheetsButtonsAndTheDailyPuzzlesGallery) {
  struct Case {
    bool daily;
    std::string main;
  } cases[] = {{false, "Next picture"}, {true, "Gallery"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    Hud& ui = open();
    int next = 0, again = 0;
    ui.next_picture.connect([&] { ++next; });
    ui.again.connect([&] { ++again; });
    ui.show_game("forest", 4, c.daily);
    ui.show_solved("forest", 4, 30, 50, 2, 40, false, c.daily);
    step(1.0);
    EXPECT_TRUE(click(button(c.main, ui.solved_sheet().panel())));
    if (c.daily) {
      EXPECT_EQ(dialog_title(), "Gallery");
      // The gallery opens over the sheet without closing it, so leaving the gallery brings the
      // player back to the result.
      EXPECT_TRUE(ui.sheet_open()) << "the sheet waits under the gallery";
      ui.close_modal();
    } else {
      EXPECT_EQ(next, 1);
      EXPECT_FALSE(ui.sheet_open());
      // "Next picture" has closed the sheet, so it is shown again to reach its shuffle button. In
      // the daily case it never closed.
      ui.show_solved("forest", 4, 30, 50, 2, 40, false, false);
      step(1.0);
    }
    auto* shuffle =
        find<IconButton>(ui.solved_sheet().panel(), [](IconButton* b) { return b->icon->kind == "shuffle"; });
    EXPECT_TRUE(click(shuffle));
    EXPECT_EQ(again, 1);
    EXPECT_FALSE(ui.sheet_open());
    EXPECT_FALSE(ui.game_bar().shuffle_button()->disabled()) << "the next game starts with working controls";
  }
}

TEST_F(HudScreens, ConfettiFliesFromBothSidesAndIsGoneAfterItsLife) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  // With a palette of a single colour every piece has to carry it, so any other colour would not
  // have come from the palette given.
  const glm::vec4 only{0.2f, 0.6f, 0.9f, 1};
  ui.solved_sheet().confetti({only});
  const auto emitters = ui.layers().toast->controls();
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(emitters[0]->position(), glm::vec2(0, 0.55f * 1280));
  EXPECT_EQ(emitters[1]->position(), glm::vec2(720, 0.55f * 1280));
  auto* left = static_cast<eng::Particles2D*>(emitters[0]);
  EXPECT_EQ(left->pieces().size(), 110u);
  EXPECT_GT(left->settings().direction.x, 0) << "toward the middle";
  for (const auto& piece : left->pieces()) EXPECT_EQ(piece.colour, only);
  step(1.0);
  EXPECT_TRUE(ui.ui().dirty());
  // 3.5 s after the start both emitters have to have removed themselves from the toast layer, or
  // every solve would leave two behind.
  step(2.5);
  EXPECT_TRUE(ui.layers().toast->controls().empty());
}

// --- Dialogs ---

TEST_F(HudScreens, SettingsFromThePauseDialogReturnToItOnlyByTheCloseButton) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  ui.show_pause();
  step(0.5);
  EXPECT_TRUE(click(button("Settings")));
  EXPECT_EQ(dialog_title(), "Settings");
  EXPECT_EQ(dimmers(), 1) << "one dialog at a time";
  EXPECT_TRUE(click(close_button()));
  EXPECT_EQ(dialog_title(), "Menu");
  EXPECT_TRUE(playing("back"));
  EXPECT_TRUE(click(button("Settings")));
  // Closing the modal layer closes everything, wherever the settings were opened from. Only the
  // dialog's own close button remembers the pause dialog as the way back.
  ui.close_modal();  // the back key
  EXPECT_FALSE(ui.modal_open());
  EXPECT_EQ(dimmers(), 0);
}

TEST_F(HudScreens, ThePauseDialogsItems) {
  Hud& ui = open();
  int menus = 0, reshuffles = 0;
  ui.to_menu.connect([&] { ++menus; });
  ui.reshuffle.connect([&] { ++reshuffles; });
  ui.show_game("forest", 4, false);
  ui.show_pause();
  step(0.5);
  EXPECT_TRUE(click(button("Resume")));
  EXPECT_FALSE(ui.modal_open());
  ui.show_pause();
  EXPECT_TRUE(click(button("Shuffle again")));
  EXPECT_TRUE(ui.modal_open());
  EXPECT_TRUE(click(button("No")));
  EXPECT_FALSE(ui.modal_open()) << "No closes everything";
  EXPECT_EQ(reshuffles, 0);
  ui.show_pause();
  EXPECT_TRUE(click(button("Gallery")));
  EXPECT_EQ(dialog_title(), "Gallery");
  // Opened straight over the gallery: the new dialog takes the old one's place, with no need to
  // close it first.
  ui.show_pause();
  EXPECT_TRUE(click(button("Menu", dialog())));
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(ui.modal_open());
}

TEST_F(HudScreens, TheVibrationRowOnlyWhereTheDeviceVibratesOrInTheSelfTest) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool vibrator, row;
  } cases[] = {{"a desktop", {}, false, false},
               {"a phone", {}, true, true},
               {"the self-test on a desktop", {"--autotest"}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hud& ui = open({.args = c.args, .vibrator = c.vibrator});
    ui.show_settings();
    EXPECT_EQ(label("Vibration") != nullptr, c.row);
  }
}

TEST_F(HudScreens, TogglesWriteTheSettingAndRestyleThemselves) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  int numbers = 0, ghosts = 0;
  ui.numbers_changed.connect([&] { ++numbers; });
  ui.ghost_changed.connect([&] { ++ghosts; });
  ui.show_settings();
  step(0.5);
  eng::Label* row = label("Numbers on tiles");
  // The same toggle is used across clicks, so it has to restyle itself in place; a dialog rebuilt
  // on each click would leave this pointer dangling.
  eng::Button* toggle = find<eng::Button>(row->parent_control());
  EXPECT_EQ(toggle->text(), "Off");
  EXPECT_TRUE(click(toggle));
  EXPECT_EQ(toggle->text(), "On");
  EXPECT_TRUE(Game::get().numbers);
  EXPECT_EQ(saved().value("numbers", false), true);
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(ui.game_bar().numbers_button()->icon->color, Ui::GOLD) << "the game bar's icon at once";
  EXPECT_EQ(toggle->box(eng::ButtonState::normal).fill, Ui::GOLD);
  EXPECT_EQ(toggle->text_colour(eng::ButtonState::normal), Ui::ON_PRIMARY);
  EXPECT_TRUE(click(toggle));
  EXPECT_EQ(toggle->text(), "Off");
  // Switching off has to remove the gold fill and dark text set while it was on, and not just
  // change the word.
  EXPECT_EQ(toggle->box(eng::ButtonState::normal).fill, glm::vec4(1, 1, 1, 0.08f));
  EXPECT_EQ(toggle->text_colour(eng::ButtonState::normal), Ui::TEXT) << "the theme's colours again";

  eng::Button* ghost = find<eng::Button>(label("Picture hint on the board")->parent_control());
  EXPECT_EQ(ghost->text(), "On");
  EXPECT_TRUE(click(ghost));
  EXPECT_FALSE(Game::get().ghost);
  EXPECT_EQ(ghosts, 1);
}

TEST_F(HudScreens, ADraggedVolumeIsSavedOnceAFrameAndOnRelease) {
  Hud& ui = open();
  ui.show_settings();
  step(0.5);
  auto* slider = find<eng::Slider>(label("Sounds")->parent_control());
  const glm::vec4 r = on_screen(slider);
  press({r.x + 17, r.y + 22});
  EXPECT_EQ(Game::get().sfx_volume, 0);
  // Five motions without a frame between them. The setting changes with each, but a write for each
  // would touch the disk far more often than the screen is drawn.
  for (int i = 1; i <= 5; ++i) move({r.x + r.z * 0.1f * static_cast<float>(i), r.y + 22});
  EXPECT_NEAR(Game::get().sfx_volume, slider->value(), 1e-6) << "the setting follows every motion";
  EXPECT_FALSE(saved().contains("sfx")) << "not written in the middle of a frame";
  // A frame of zero length is enough to write the pending volume, so the save depends on a frame
  // passing and not on time.
  step(0);
  const double first = saved().value("sfx", -1.0);
  EXPECT_NEAR(first, slider->value(), 1e-6);
  move({r.x + r.z * 0.8f, r.y + 22});
  release({r.x + r.z * 0.8f, r.y + 22});
  // No frame runs between the release and this check, so the release itself has to write the last
  // value.
  EXPECT_NEAR(saved().value("sfx", -1.0), slider->value(), 1e-6) << "written on release";
  EXPECT_TRUE(playing("click"));
}

TEST_F(HudScreens, StatisticsOfAPlayerWhoNeverPlayed) {
  Hud& ui = open();
  ui.show_stats();
  EXPECT_TRUE(playing("click"));
  eng::Panel* panel = dialog();
  // The album totals have to add up to the catalogue: 12 + 15 + 11 + 8 = 46, and 552 stars are 12
  // for each of the 46 pictures. The collected counts are 0 but the totals are still shown.
  const std::pair<const char*, std::string> rows[] = {{"Pictures collected", "0 / 46"},
                                                      {"Stars", "0 / 552"},
                                                      {"Puzzles started", "0"},
                                                      {"Puzzles solved", "0"},
                                                      {"Tiles moved", "0"},
                                                      {"Time played", "0:00"},
                                                      {"Nature", "0 / 12"},
                                                      {"Travel", "0 / 15"},
                                                      {"Animals", "0 / 11"},
                                                      {"Flowers & Cozy", "0 / 8"}};
  for (const auto& [key, value] : rows) {
    SCOPED_TRACE(key);
    eng::Label* k = label(key, panel);
    ASSERT_TRUE(k);
    // Each row holds two labels, the name and the value; the value is the one that is not the
    // name.
    auto* v = find<eng::Label>(k->parent_control(), [&](eng::Label* l) { return l != k; });
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text(), value);
    EXPECT_EQ(v->align(), eng::HAlign::right);
  }
  auto* area = find<eng::ScrollContainer>(panel);
  ui.settle();
  // The rows fit the room of a tall screen: the area is as high as they are, with nothing to scroll.
  EXPECT_NEAR(area->size().y, area->content()->combined_min_size().y, 0.5);
  // 0.62 of the height, 793.6 here, is the cap of the scroll area. Staying below it shows that the
  // area took its height from its rows and not from the cap.
  EXPECT_LT(area->size().y, 0.62f * 1280);
  EXPECT_EQ(area->max_scroll(), 0);
  EXPECT_LE(area->content()->size().x, area->size().x - 6)
      << "right-aligned values keep clear of the grabber";
}

TEST_F(HudScreens, AResizeBuildsTheOpenDialogAgainForTheNewViewport) {
  Hud& ui = open({.window = {1280, 720}});
  ui.show_game("forest", 4, false);
  ui.show_pause();
  step(0.5);
  EXPECT_TRUE(click(button("Settings")));
  step(0.5);
  resize({720, 1280});
  step(0);
  EXPECT_EQ(dialog_title(), "Settings");
  EXPECT_EQ(dimmers(), 1);
  // Checked after a frame of zero length, so an entrance animation started by the rebuild would
  // still show as a lower opacity.
  EXPECT_EQ(dialog()->opacity(), 1) << "built again at once, without its entrance";
  EXPECT_EQ(modal_root_dimmer_opacity(), 1);
  EXPECT_TRUE(click(close_button()));
  EXPECT_EQ(dialog_title(), "Menu") << "the way back survives the rebuild";

  ui.show_stats();
  step(0.5);
  resize({1280, 720});
  step(0);
  ui.settle();
  const auto* rows = find<eng::ScrollContainer>(dialog());
  // 0.62 × 720 = 446.4 is the most the area may take in this window; if the rows need less, it is
  // as high as they are.
  EXPECT_NEAR(rows->size().y, std::min(0.62f * 720, rows->content()->combined_min_size().y), 0.5);
  EXPECT_LE(on_screen(dialog()).w, 720) << "the statistics fit the shorter viewport";

  ui.show_gallery("nature");
  step(0.8);
  EXPECT_EQ(grid()->columns(), 5);
  resize({720, 1280});
  step(0);
  ui.settle();
  EXPECT_EQ(grid()->columns(), 3);
  EXPECT_EQ(cell(0).button->opacity(), 1);
  const glm::vec4 panel = on_screen(dialog());
  EXPECT_GE(panel.x, 0);
  EXPECT_LE(panel.x + panel.z, 720);
  EXPECT_FALSE(playing("click")) << "a rebuild makes no sound";
}

TEST_F(HudScreens, ANarrowViewportStillGetsAWideEnoughDialog) {
  Hud& ui = open({.window = {400, 800}});
  ui.show_pause();
  ui.settle();
  // A dialog would like to be wider than this window, so it is cut to 400 less 16 on each side,
  // which is 368.
  EXPECT_GE(dialog()->size().x, 368);
  EXPECT_LE(dialog()->size().x, 400);
}

// --- Gallery ---

TEST_F(HudScreens, TheGalleryRemembersItsAlbumForTheRun) {
  Hud& ui = open();
  Game& game = Game::get();
  ui.show_gallery("animals");
  EXPECT_EQ(grid()->controls().size(), Photos::in_album("animals").size());
  ui.close_modal();
  ui.show_gallery();
  EXPECT_EQ(ui.gallery().album(), "animals");
  // Opening the gallery at a given album changes what it shows next time in this run, but does not
  // touch the saved choice. Only pressing a tab does that.
  EXPECT_EQ(game.last_album, "nature") << "a shown album is not the player's choice";
  // A tab is the player's choice: saved, and the whole dialog shows that album.
  EXPECT_TRUE(click(button("Travel  0/15")));
  EXPECT_EQ(game.last_album, "travel");
  EXPECT_EQ(saved().value("last_album", ""), "travel");
  EXPECT_EQ(grid()->controls().size(), 15u);
  EXPECT_EQ(dimmers(), 1);
}

TEST_F(HudScreens, CellsShowWhatThePlayerHasDoneWithEachPicture) {
  Hud& ui = open();
  Game& game = Game::get();
  game.last_size = 4;
  // Two different rules meet in a cell: dimming ends once the picture is solved at any size, while
  // the badge shows only stars won at the size on display. "clouds", solved at 5 and seen at 4, is
  // therefore bright but has no badge.
  game.progress["clouds"]["5"] = {{"stars", 3}};  // solved at another size only
  game.progress["milkyway"]["4"] = {{"stars", 2}};
  ui.show_gallery("nature");
  struct Case {
    std::size_t index;
    const char* key;
    bool dimmed, badge;
    glm::vec4 caption;
  } cases[] = {{1, "clouds", false, false, Ui::TEXT},
               {2, "milkyway", false, true, Ui::TEXT},
               {0, "forest", true, false, Ui::MUTED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Ties the index to its picture first, so a reordered catalogue stops here instead of
    // confusing the checks below.
    ASSERT_EQ(Photos::in_album("nature")[c.index], c.key);
    const Cell cell_of = cell(c.index);
    EXPECT_NEAR(cell_of.picture->material()->value("dim")->x, c.dimmed ? 0.12f : 0.0f, 1e-6);
    EXPECT_EQ(cell_of.badge != nullptr, c.badge);
    EXPECT_EQ(cell_of.caption->colour(), c.caption);
    EXPECT_EQ(cell_of.caption->text(), Photos::title(c.key));
  }
  auto* stars = find<eng::BoxContainer>(cell(2).badge);
  int gold = 0;
  // The badge also holds stars not won, in another colour, so the gold ones are counted and not
  // the children.
  for (eng::Control* s : stars->controls()) gold += static_cast<Icon*>(s)->color == Ui::GOLD;
  EXPECT_EQ(gold, 2);
  EXPECT_EQ(cell(2).badge->position(), glm::vec2(8, 199 - 42));
}

TEST_F(HudScreens, TheGridFollowsTheViewportWidth) {
  // Each row is the cell plus 40 for its caption, with 14 between rows. At 720 wide twelve
  // pictures make four rows, 4 × 239 + 3 × 14 = 998, more than the 860 allowed, so they scroll. At
  // 1280 × 720 three rows of 235 need 733 against 300.
  struct Case {
    glm::ivec2 window;
    int columns;
    float cell, scroll;
    bool scrolls;  // whether twelve pictures are more than the area shows
  } cases[] = {{{720, 1280}, 3, 199, 860, true},
               // Twelve pictures in three rows: the area is as high as they are, not its cap of 1400.
               {{1080, 1920}, 4, 236, 3 * 276 + 2 * 14, false},
               {{1280, 720}, 5, 195, 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.x);
    Hud& ui = open({.window = c.window});
    ui.show_gallery("nature");
    ui.settle();
    EXPECT_EQ(grid()->columns(), c.columns);
    EXPECT_EQ(cell(0).picture->size(), glm::vec2(c.cell));
    EXPECT_EQ(cell(0).button->size(), glm::vec2(c.cell, c.cell + 40));
    auto* area = static_cast<eng::ScrollContainer*>(grid()->parent_control());
    EXPECT_NEAR(area->size().y, c.scroll, 0.5);
    EXPECT_LE(grid()->size().x, area->size().x - 6);
    EXPECT_EQ(area->max_scroll() > 0, c.scrolls);
  }
}

TEST_F(HudScreens, ASizeChosenInTheGalleryIsSavedAndTheMenuBeneathFollows) {
  Hud& ui = open();
  Game& game = Game::get();
  // Solved at 6×6 only, so the badge is missing at the size first shown and has to appear when 6
  // is chosen.
  game.progress["forest"]["6"] = {{"stars", 1}};
  ui.show_menu();
  ui.show_gallery("nature");
  step(0.5);
  EXPECT_EQ(cell(0).badge, nullptr);
  EXPECT_TRUE(click(size_chip(6, ui.layers().modal)));
  EXPECT_EQ(game.last_size, 6);
  EXPECT_EQ(saved().value("last_size", 0), 6);
  EXPECT_EQ(ui.gallery().size(), 6);
  EXPECT_NE(cell(0).badge, nullptr) << "the grid shows the stars at 6×6";
  EXPECT_EQ(cell(0).button->opacity(), 0) << "refilled, fading in again";
  auto* menu_sizes = ui.menu().sizes();
  // The choice is saved at once, yet the menu takes it over only when the gallery closes.
  EXPECT_EQ(menu_sizes->selected(), 4) << "under the gallery the menu still shows its old choice";
  EXPECT_TRUE(click(close_button()));
  EXPECT_EQ(menu_sizes->selected(), 6) << "and follows once the gallery closes";
  EXPECT_EQ(size_chip(6, ui.layers().menu)->box(eng::ButtonState::normal).fill, Ui::GOLD);
}

TEST_F(HudScreens, PressingAPictureStartsItAtTheShownSize) {
  Hud& ui = open();
  Game::get().last_size = 3;
  std::vector<std::tuple<std::string, int, bool>> plays;
  ui.play.connect([&](std::string k, int n, bool daily) { plays.emplace_back(k, n, daily); });
  ui.show_gallery("travel");
  step(0.8);
  EXPECT_TRUE(click(cell(1).button));
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], std::make_tuple(Photos::in_album("travel")[1], 3, false));
  EXPECT_FALSE(ui.modal_open());
}

TEST_F(HudScreens, HoveringAPictureLiftsItAndHoldingItDarkensIt) {
  Hud& ui = open();
  ui.show_gallery("nature");
  step(0.8);
  ui.settle();
  const glm::vec4 r = on_screen(cell(4).button);
  move({r.x + 50, r.y + 50});
  EXPECT_EQ(cell(4).picture->scale(), glm::vec2(1.03f));
  // Half of the 199-unit cell, so the picture grows evenly about its centre.
  EXPECT_EQ(cell(4).picture->pivot(), glm::vec2(99.5f));
  press({r.x + 50, r.y + 50});
  EXPECT_LT(cell(4).picture->tint().r, 1);
  // Sliding off while holding has to undo both the lift and the darkening, and the release
  // elsewhere must not start a game.
  move({5, 5});
  release({5, 5});
  EXPECT_EQ(cell(4).picture->scale(), glm::vec2(1));
  EXPECT_EQ(cell(4).picture->tint(), glm::vec4(1));
  EXPECT_TRUE(ui.modal_open()) << "released away from it: no game starts";
}

TEST_F(HudScreens, ADamagedAlbumChoiceFallsBackToTheFirstAlbum) {
  Hud& ui = open();
  // The name matches no album. The gallery has to show the first one with its twelve pictures
  // instead of an empty grid.
  Game::get().last_album = "volcanoes";
  ui.show_gallery();
  EXPECT_EQ(ui.gallery().album(), "nature");
  EXPECT_EQ(grid()->controls().size(), 12u);
}

// --- Texts in their boxes ---

// Every shown text of a screen inside its box: plain labels and buttons at
// their natural width, wrapped lines at the label's width, cut texts cut
// rather than spilling. And every shown widget inside the viewport's width.
void expect_texts_fit(eng::Control* screen, glm::vec2 viewport, const std::string& where) {
  walk(screen, [&](eng::Control* c) {
    // Hidden and fully transparent controls are passed over, so a caller has to let entrance
    // animations run first, or texts not yet faded in would go unchecked.
    if (!hud_test::shown(c) || c->opacity() <= 0) return;
    const glm::vec4 r = on_screen(c);
    bool scrolled = false;
    // Looks for a scroll area among all the ancestors. What lies inside one may extend past the
    // viewport and is exempt from the edge check, but its texts are still measured.
    for (const eng::Control* p = c->parent_control(); p; p = p->parent_control())
      scrolled = scrolled || dynamic_cast<const eng::ScrollContainer*>(p);
    if (!scrolled && !dynamic_cast<eng::Particles2D*>(c)) {
      EXPECT_GE(r.x, -0.5f) << where << ": " << c->name() << " left of the viewport";
      EXPECT_LE(r.x + r.z, viewport.x + 0.5f)
          << where << ": a " << typeid(*c).name() << " past the right edge";
    }
    if (auto* l = dynamic_cast<eng::Label*>(c); l && !l->text().empty()) {
      const eng::TextLayout& layout = l->layout();
      // Every line is measured by itself, so a wrapped text with one word too long for the label
      // is caught even when the others fit.
      for (const auto& line : layout.lines())
        EXPECT_LE(line.width, l->size().x + 0.5f) << where << ": \"" << line.text << "\" in " << l->size().x;
      EXPECT_LE(layout.height(), l->size().y + 0.5f) << where << ": \"" << l->text() << "\" too high";
    }
    if (auto* b = dynamic_cast<eng::Button*>(c); b && !b->text().empty()) {
      const glm::vec4 m = b->box(eng::ButtonState::normal).margin;
      const float inner = b->size().x - m.x - m.z;
      // Lays the text out again as the button shows it: in the type size it settled on, in the
      // width left between its side margins, and with its own rule for cutting.
      const eng::TextLayout shown(
          *b->font(), b->text(),
          {.size = b->shown_font_size(), .max_width = inner, .ellipsis = b->ellipsis()});
      EXPECT_LE(shown.width(), inner + 0.5f) << where << ": \"" << b->text() << "\" in " << inner;
      const std::string& line = shown.lines().at(0).text;
      // A text cut with an ellipsis passes the width check, so the cut is looked for separately.
      // The ellipsis takes three bytes in UTF-8, hence the last three; the length test keeps the
      // subtraction from wrapping on shorter lines.
      const bool cut = line.size() >= 3 && line.substr(line.size() - 3) == "…";
      EXPECT_FALSE(cut) << where << ": \"" << b->text() << "\" cut to \"" << line << "\"";
    }
  });
}

TEST_F(HudScreens, TheLongestTextsOfBothLanguagesFitTheirBoxes) {
  // The desktop's window both ways, and a phone's page 390 × 844 CSS pixels
  // both ways as it is laid out, 720 units across its short side, with the
  // notch and the home bar kept clear of (47 and 34 pixels in portrait, 47
  // at either side and 21 in landscape).
  struct Shape {
    glm::ivec2 size;
    glm::vec4 safe;
  };
  // An empty rectangle stands for the whole window. The phone's numbers are its pixels times 720 /
  // 390: 844 becomes 1558, 47 becomes 87 and 34 becomes 63, so in portrait 1558 - 87 - 63 = 1408
  // stay free. In landscape 1558 - 2 × 87 = 1384 and 720 - 39 = 681.
  const Shape shapes[] = {{{720, 1280}, {}},
                          {{1280, 720}, {}},
                          {{720, 1558}, {0, 87, 720, 1408}},
                          {{1558, 720}, {87, 0, 1384, 681}}};
  for (const char* lang : {"ru", "en"})
    for (const auto& [size, safe] : shapes) {
      const std::string where =
          std::string(lang) + " " + std::to_string(size.x) + "×" + std::to_string(size.y);
      SCOPED_TRACE(where);
      Hud& ui =
          open({.window = size, .args = {std::string("--lang=") + lang, "--autotest"}, .safe_area = safe});
      GameBar& bar = ui.game_bar();
      Game& game = Game::get();
      // The longest title of the catalogue: saved, played as a daily puzzle at the biggest size, solved.
      std::string longest = "forest";
      for (const auto& e : Photos::LIST)
        if (Photos::title(e.key).size() > Photos::title(longest).size()) longest = std::string(e.key);
      game.current = {{"key", longest}, {"n", 4}};
      game.daily[game.today()] = {{"stars", 3}};
      game.stats = {{"started", 123456}, {"solved", 99999}, {"moves", 9876543}, {"time", 3600000.0}};
      // Steps a full second before looking, since expect_texts_fit ignores controls that are still
      // transparent. It walks the whole root, so a menu or game bar under a dialog is checked
      // along with it.
      const auto check = [&](const std::string& screen) {
        step(1.0);
        ui.settle();
        expect_texts_fit(ui.root(), size, where + " " + screen);
      };
      ui.show_menu();
      check("menu");
      ui.show_settings();
      check("settings");
      ui.show_stats();
      check("statistics");
      for (std::string_view album : Photos::ALBUMS) {
        ui.show_gallery(std::string(album));
        check("gallery " + std::string(album));
      }
      ui.close_modal();
      ui.show_game(longest, 6, true);
      bar.set_moves(1234);
      // Ten hours, far longer than a usual game, so that the clock's widest readout is tried in
      // its box.
      bar.set_time(36000);
      // A 6×6 board has 35 tiles and a gap, so this is the longest count the label can show.
      bar.set_place(35, 35);
      check("game bar");
      ui.show_pause();
      check("pause");
      ui.confirm(game.t("restart_q"), [] {});
      check("confirmation");
      ui.close_modal();
      ui.show_solved(longest, 6, 1234, 36000, 2, 400, false, false);
      check("solved sheet");
      ui.show_solved(longest, 6, 1234, 36000, 3, 400, true, true);
      check("daily solved sheet");
    }
}

// Checks the smallest windows, where logo, board and column compete for height: nothing may be
// cut, and the board still has to get at least a quarter of the height.
TEST_F(HudScreens, SmallWindowsShowTheWholeMenuAndKeepTheBoardRoom) {
  for (const char* lang : {"ru", "en"})
    for (glm::ivec2 size : {glm::ivec2(480, 800), glm::ivec2(480, 640), glm::ivec2(720, 820)}) {
      const std::string where =
          std::string(lang) + " " + std::to_string(size.x) + "×" + std::to_string(size.y);
      SCOPED_TRACE(where);
      Hud& ui = open({.window = size, .args = {std::string("--lang=") + lang}});
      ui.show_menu();
      step(1.0);
      ui.settle();
      expect_texts_fit(ui.layers().menu, size, where);
      const glm::vec4 logo = on_screen(ui.menu().logo());
      const glm::vec4 column = on_screen(ui.menu().column());
      EXPECT_GE(logo.x, 0);
      EXPECT_LE(logo.x + logo.z, static_cast<float>(size.x)) << "the logo is not cut at the sides";
      // The board's region lies between logo and column and keeps a useful height.
      const float H = static_cast<float>(size.y);
      // free_rect holds shares of the window, so it is multiplied by the height to compare it with
      // widgets measured in units. Half a unit is allowed for rounding.
      EXPECT_GE(ui.free_rect.y * H, logo.y + logo.w - 0.5f);
      EXPECT_LE((ui.free_rect.y + ui.free_rect.w) * H, column.y + 0.5f);
      EXPECT_GE(ui.free_rect.w, 0.25f);

      // Every dialog stays inside the window with its texts whole.
      const std::vector<std::pair<const char*, std::function<void()>>> dialogs{
          {"settings", [&] { ui.show_settings(); }},
          {"statistics", [&] { ui.show_stats(); }},
          {"gallery", [&] { ui.show_gallery(); }},
          {"pause", [&] { ui.show_pause(); }},
          {"confirmation", [&] { ui.confirm(Game::get().t("restart_q"), [] {}); }}};
      // Each dialog is closed again before the next, so every one is measured alone over the menu.
      // The confirmation gets an empty action because it is never answered here.
      for (const auto& [name, show] : dialogs) {
        show();
        step(1.0);
        ui.settle();
        expect_texts_fit(ui.layers().modal, size, where + " " + name);
        ui.close_modal();
      }

      // The solved sheet's buttons read whole too, the main one in smaller type if it must.
      for (bool daily : {false, true}) {
        // The sheet opens over a game screen, so one is shown before it each time; the daily flag
        // changes its buttons, and both sets have to fit.
        ui.show_game("forest", 4, daily);
        ui.show_solved("forest", 4, 52, 143, 2, 40, false, daily);
        step(1.0);
        ui.settle();
        expect_texts_fit(ui.layers().sheet, size, where + (daily ? " daily sheet" : " sheet"));
      }
    }
}

}  // namespace
