// The interface steered by keys and the gamepad alone: where each screen
// puts the focus, which keys are the interface's and which stay the
// board's, the settings changed by keys, the gallery scrolled to the
// focused picture, a dialog giving the focus back, and the pointer and the
// stick.

#include "focus_reading.h"
#include "hud_fixture.h"

#include "hud/dialog_frame.h"
#include "hud/gallery.h"
#include "hud/menu_screen.h"

#include "files/file_io.h"
#include "ui/grid_container.h"
#include "ui/scroll_container.h"
#include "ui/ui_root.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using eng::InputEvent;
using eng::Key;
using eng::PadButton;
using hud_test::HudTest;
using hud_test::on_screen;

// Input goes straight to the Hud, with no controller behind it, so the value returned by key and
// pad tells which side owns an event: true when the interface took it, false when it would be left
// to the controller or the board.
class HudKeys : public HudTest {
 protected:
  // A key pressed and let go, then a frame; true when the interface took the press.
  bool key(Key k, bool shift = false) {
    // Only the press decides the result; the release is sent so that no key stays held into the
    // next call, and its answer is dropped. The third argument marks a key repeat, false here.
    const bool took = hud->input(InputEvent::key_event(k, true, false, shift));
    hud->input(InputEvent::key_event(k, false));
    // Exactly one frame of 1/30 s, so anything done per frame has run before the caller looks at
    // the focus or the save.
    step(1.0 / 30);
    return took;
  }
  bool pad(PadButton b) {
    const bool took = hud->input(InputEvent::pad_event(b, true));
    hud->input(InputEvent::pad_event(b, false));
    step(1.0 / 30);
    return took;
  }
  eng::Focus& focus() { return hud->ui().focus(); }
  std::string focused() { return focus_test::reading_of(focus().focused()); }
  // Tabs until the focused control reads text; false when it went round without meeting it.
  bool tab_to(const std::string& text) {
    // The ring is part of the test because the first Tab after it was hidden only shows it and
    // moves nothing: a match on a hidden ring would leave the next Enter without effect. The bound
    // of 80 ends the search when the text never comes up.
    for (int i = 0; i < 80; ++i) {
      if (focus().ring_shown() && focused() == text) return true;
      key(Key::TAB);
    }
    return false;
  }
  nlohmann::json saved() const {
    // A missing save reads as an empty object, and the last argument turns off parse exceptions,
    // so a malformed file gives a discarded value here instead of throwing. Callers pass a default
    // that can't equal what they expect, so a key that was not written fails the check.
    return nlohmann::json::parse(eng::read_text(dir / "save.json").value_or("{}"), nullptr, false);
  }
  std::string t(const char* key) const { return Game::get().t(key); }
};

}  // namespace

// The cases share one Hud and run in order, each dialog opened over or in place of the one before.
// The last one leaves the solved sheet up with the focus on its next button, which the checks
// after the loop rely on.
TEST_F(HudKeys, EachScreenGivesTheFocusToItsFirstChoiceWithoutShowingTheRing) {
  Hud& ui = open();
  const struct {
    const char* screen;
    std::function<void()> show;
    std::string first;
  } cases[] = {
      {"menu", [&] { ui.show_menu(); }, t("play")},
      {"pause", [&] { ui.show_pause(); }, t("resume")},
      {"confirmation", [&] { ui.confirm(t("restart_q"), [] {}); }, t("no")},
      {"settings", [&] { ui.show_settings(); }, "slider"},
      {"statistics", [&] { ui.show_stats(); }, "icon close"},
      {"gallery", [&] { ui.show_gallery("travel"); }, Game::fill("%s  0/15", t("album_travel").c_str())},
      {"solved sheet",
       [&] {
         // The gallery of the case before is still open and has to go first, or the sheet would
         // come up under a dialog.
         ui.close_modal();
         ui.show_game("forest", 4, false);
         ui.show_solved("forest", 4, 30, 50, 3, 40, false, false);
       },
       t("next")},
  };
  for (const auto& c : cases) {
    c.show();
    step(0.5);
    EXPECT_EQ(focused(), c.first) << c.screen;
    EXPECT_FALSE(focus().ring_shown()) << c.screen << ": no key yet, no ring";
  }
  EXPECT_TRUE(key(Key::DOWN));
  EXPECT_TRUE(focus().ring_shown());
  EXPECT_EQ(focused(), t("next")) << "the first key shows where the focus is, and moves nothing";
}

TEST_F(HudKeys, InPlayTheKeysAndTheDpadAreTheBoardsOnScreensOfControlsTheInterfaces) {
  Hud& ui = open();
  ui.show_game("forest", 4, false);
  step(1.0);
  for (Key k : {Key::DOWN, Key::LEFT, Key::TAB, Key::ENTER, Key::SPACE})
    EXPECT_FALSE(key(k)) << "in play: " << static_cast<int>(k);
  for (PadButton b : {PadButton::DPAD_UP, PadButton::A})
    EXPECT_FALSE(pad(b)) << "in play: pad " << static_cast<int>(b);

  // Each entry first takes down what the one before it put up, so the order matters. The menu
  // comes last and is still showing for the keys checked after the loop.
  const std::function<void()> screens[] = {[&] { ui.show_pause(); },
                                           [&] {
                                             ui.close_modal();
                                             ui.show_solved("forest", 4, 30, 50, 3, 40, false, false);
                                           },
                                           [&] {
                                             ui.close_sheet();
                                             ui.show_menu();
                                           }};
  for (const auto& show : screens) {
    show();
    step(0.5);
    EXPECT_TRUE(key(Key::DOWN));
    EXPECT_TRUE(pad(PadButton::DPAD_RIGHT));
    EXPECT_TRUE(key(Key::TAB));
  }
  // Even with the menu up and its ring showing, these pass through untaken.
  for (Key k : {Key::ESCAPE, Key::BACKSPACE, Key::N, Key::F11}) EXPECT_FALSE(key(k)) << "the controller's";
  for (PadButton b : {PadButton::B, PadButton::START}) EXPECT_FALSE(pad(b)) << "the controller's";
}

TEST_F(HudKeys, EnterPressesTheFocusOnlyOnceTheRingShowsAndElseStaysTheControllers) {
  Hud& ui = open();
  int plays = 0;
  ui.play.connect([&](const std::string&, int, bool) { ++plays; });
  ui.show_menu();
  step(1.0);
  EXPECT_FALSE(key(Key::ENTER)) << "a mouse player's Enter: the controller continues the game";
  EXPECT_EQ(plays, 0);
  EXPECT_TRUE(pad(PadButton::A)) << "A shows the ring first";
  EXPECT_EQ(plays, 0);
  EXPECT_TRUE(key(Key::ENTER));
  EXPECT_EQ(plays, 1) << "Play";
  // The same Enter as a key repeat, sent directly because the helper never marks one. The ring is
  // showing, so only the repeat flag keeps it from pressing Play again.
  EXPECT_FALSE(hud->input(InputEvent::key_event(Key::ENTER, true, true))) << "a held Enter presses once";
  EXPECT_EQ(plays, 1);
}

TEST_F(HudKeys, TabGoesThroughTheMenuInReadingOrderAndArrowsByPlace) {
  Hud& ui = open();
  ui.show_menu();
  step(1.0);
  // This Tab only brings up the ring on Play, so the list starts there. The nine Tabs that follow
  // visit the other eight controls and come round to Play again, which gives ten entries.
  key(Key::TAB);
  std::vector<std::string> went{focused()};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(key(Key::TAB));
    went.push_back(focused());
  }
  const std::string sizes[] = {Game::size_label(3), Game::size_label(4), Game::size_label(5),
                               Game::size_label(6)};
  EXPECT_EQ(went, (std::vector<std::string>{t("play"), t("gallery"), t("daily"), sizes[0], sizes[1], sizes[2],
                                            sizes[3], "icon stats", "icon gear", t("play")}));
  EXPECT_TRUE(key(Key::TAB, true));
  EXPECT_EQ(focused(), "icon gear") << "Shift+Tab goes back";

  // The round buttons stand in the middle: the gear under the third chip.
  const std::pair<Key, std::string> path[] = {
      {Key::UP, sizes[2]},  {Key::LEFT, sizes[1]}, {Key::UP, t("gallery")},  {Key::RIGHT, t("daily")},
      {Key::UP, t("play")}, {Key::UP, t("play")},  {Key::DOWN, t("gallery")}};
  // The walk starts on the gear, where Shift+Tab left it. Up on Play stays on Play, so arrows
  // don't wrap at the top as Tab does, and Down from there reaches the gallery card although the
  // focus had come up from the daily one.
  for (const auto& [k, to] : path) {
    key(k);
    EXPECT_EQ(focused(), to);
  }
  EXPECT_TRUE(playing("hover")) << "a move to another control sounds as hovering it does";
}

TEST_F(HudKeys, ADialogGivesTheFocusBackToWhereItWasAsItCloses) {
  Hud& ui = open();
  ui.show_menu();
  step(1.0);
  ASSERT_TRUE(tab_to("icon gear"));
  key(Key::ENTER);
  EXPECT_TRUE(ui.modal_open());
  EXPECT_EQ(focused(), "slider") << "the ring shows at once on the new dialog";
  ui.close_modal();  // the back key
  EXPECT_EQ(focused(), "icon gear");
  EXPECT_TRUE(focus().ring_shown());
  // From the gear to the statistics button beside it, whose dialog Enter then opens.
  key(Key::LEFT);
  key(Key::ENTER);
  EXPECT_EQ(focused(), "icon close");
  // The statistics are not closed first. If the return point were taken again at this moment, it
  // would be a control of the dialog being replaced, and the focus would have nowhere to go back
  // to.
  ui.show_gallery();  // one dialog in the place of another
  ui.close_modal();
  EXPECT_EQ(focused(), "icon stats") << "back to before the first of them";
}

TEST_F(HudKeys, SettingsChangeByKeysAndAreSaved) {
  Hud& ui = open();
  Game& game = Game::get();
  ui.show_menu();
  ui.show_settings();
  step(0.5);
  const double sound = game.sfx_volume;
  key(Key::RIGHT);  // shows the ring only
  EXPECT_EQ(game.sfx_volume, sound);
  key(Key::LEFT);
  EXPECT_NEAR(game.sfx_volume, sound - 0.1, 1e-6) << "a tenth of the slider a step";
  // The default of -1 lies outside the slider's range, so a volume that was never written can't
  // pass.
  EXPECT_NEAR(saved().value("sfx", -1.0), sound - 0.1, 1e-6) << "saved within the frame";
  EXPECT_EQ(focused(), "slider") << "Left and Right step the slider, not the focus";

  key(Key::DOWN);
  key(Key::DOWN);
  ASSERT_EQ(focused(), t("off")) << "the numbers' toggle";
  // Right and Left set the toggle to a fixed side, so a second Right leaves it on, while Enter and
  // Space flip whatever it is. The sequence needs the numbers to start off, which the assertion
  // above makes sure of.
  const std::pair<Key, bool> toggles[] = {
      {Key::RIGHT, true}, {Key::RIGHT, true}, {Key::LEFT, false}, {Key::ENTER, true}, {Key::SPACE, false}};
  for (auto [k, on] : toggles) {
    key(k);
    EXPECT_EQ(game.numbers, on) << static_cast<int>(k);
    EXPECT_EQ(saved().value("numbers", !on), on);
    EXPECT_EQ(focused(), t(on ? "on" : "off"));
  }

  // Choosing a language builds the dialog anew in it; the focus stays on the choice.
  ASSERT_TRUE(tab_to("Русский"));
  key(Key::ENTER);
  EXPECT_EQ(game.lang, "ru");
  EXPECT_EQ(focused(), "Русский");
  EXPECT_TRUE(
      find<eng::Label>(hud->dialog_frame().panel(), [](eng::Label* l) { return l->text() == "Настройки"; }));
}

TEST_F(HudKeys, TheGalleryScrollsToKeepTheFocusedPictureInView) {
  Hud& ui = open();
  ui.show_gallery("nature");
  step(0.8);
  auto* area =
      find<eng::ScrollContainer>(hud->layers().modal, [](eng::ScrollContainer* s) { return s->vertical(); });
  ASSERT_TRUE(area);
  const auto pictures = Photos::in_album("nature");
  // Half a unit of slack at either edge allows for rounding in the scroll position and layout.
  const auto shows_whole = [&] {
    const glm::vec4 view = on_screen(area), cell = on_screen(focus().focused());
    return cell.y >= view.y - 0.5f && cell.y + cell.w <= view.y + view.w + 0.5f;
  };
  const std::size_t columns = static_cast<std::size_t>(find<eng::GridContainer>(area)->columns());
  ASSERT_TRUE(tab_to(Photos::title(pictures.back())));
  EXPECT_EQ(area->scroll(), area->max_scroll()) << "the last picture, at the bottom";
  EXPECT_TRUE(shows_whole());
  // Goes up from the row above the last one to row 0, keeping to the last picture's column. With
  // 15 pictures in 4 columns, say, the last has index 14, in row 3 and column 2, and the presses
  // of Up meet 10, 6 and 2.
  for (std::size_t row = (pictures.size() - 1) / columns; row-- > 0;) {
    key(Key::UP);
    EXPECT_EQ(focused(), Photos::title(pictures[row * columns + (pictures.size() - 1) % columns]));
    EXPECT_TRUE(shows_whole()) << "row " << row;
  }
  EXPECT_EQ(area->scroll(), 0);
  key(Key::UP);
  EXPECT_EQ(focused(), Game::size_label(6)) << "up out of the grid to the chip above the last column";
  // One chip to the left of size 6 is size 5, which Enter then chooses.
  key(Key::LEFT);
  key(Key::ENTER);
  EXPECT_EQ(ui.gallery().size(), 5) << "a size chosen by keys";

  // A tab chosen by keys builds the gallery anew; the focus stays on the tabs
  // (two rows of two at this width: the one under Travel is Flowers).
  ASSERT_TRUE(tab_to(Game::fill("%s  0/15", t("album_travel").c_str())));
  key(Key::DOWN);
  key(Key::ENTER);
  EXPECT_EQ(ui.gallery().album(), "bloom");
  EXPECT_EQ(focused(), Game::fill("%s  0/%d", t("album_bloom").c_str(),
                                  static_cast<int>(Photos::in_album("bloom").size())));
}

TEST_F(HudKeys, AResizeBuildsTheGalleryAgainWithTheFocusOnTheSamePicture) {
  Hud& ui = open({.window = {1280, 720}});
  ui.show_gallery("nature");
  step(0.8);
  // The picture is remembered by title because the rebuild makes new widgets; a pointer kept from
  // before the resize could not be compared.
  const std::string seventh = Photos::title(Photos::in_album("nature")[6]);
  ASSERT_TRUE(tab_to(seventh));
  resize({720, 1280});
  // One frame of zero length lets the new window size arrive without moving any animation on, and
  // settling then finishes the layout before the focus is read.
  step(0);
  ui.settle();
  EXPECT_EQ(focused(), seventh);
  EXPECT_TRUE(focus().ring_shown());
}

TEST_F(HudKeys, ThePointerHidesTheRingAndHoveringTakesNoFocus) {
  Hud& ui = open();
  ui.show_menu();
  step(1.0);
  key(Key::DOWN);
  ASSERT_TRUE(focus().ring_shown());
  // The second control of the menu's column is the row of cards, and the second in that row is the
  // daily one. The pointer is put 20 units inside its corner, clearly over a control other than
  // the focused one.
  const glm::vec4 daily = on_screen(ui.menu().column()->controls()[1]->controls()[1]);
  move({daily.x + 20, daily.y + 20});
  EXPECT_FALSE(focus().ring_shown());
  EXPECT_EQ(focused(), t("play"));
  key(Key::DOWN);
  EXPECT_EQ(focused(), t("play")) << "the first key after the mouse shows the ring where it was";
  key(Key::DOWN);
  EXPECT_EQ(focused(), t("gallery"));
}

TEST_F(HudKeys, TheStickStepsOnceAPushAndRepeatsWhileHeld) {
  Hud& ui = open();
  ui.show_menu();
  step(1.0);
  // Unlike key, this runs no frame, so the steps checked right after a push come from the event
  // itself, and time passes only where the test calls step. Positive Y is down.
  const auto stick = [&](float y) { hud->input(InputEvent::stick_event(eng::StickAxis::Y, y)); };
  stick(0.9f);
  // Back to the centre, so that the next push counts as a new one. The first push only showed the
  // ring, as a first key does.
  stick(0.0f);
  EXPECT_TRUE(focus().ring_shown());
  EXPECT_EQ(focused(), t("play"));
  stick(0.2f);
  EXPECT_EQ(focused(), t("play")) << "inside the dead zone";
  stick(1.0f);
  EXPECT_EQ(focused(), t("gallery"));
  step(0.3);
  EXPECT_EQ(focused(), t("gallery")) << "held: no repeat yet";
  // The stick has now been held for 0.5 s in all. The first repeat falls due at 0.4 s, and the
  // focus being one control further on shows that no second one has come yet.
  step(0.2);
  EXPECT_EQ(focused(), Game::size_label(3)) << "the first repeat, after 0.4 s";
  stick(0.0f);
  step(1.0);
  EXPECT_EQ(focused(), Game::size_label(3)) << "let go: no more";
}
