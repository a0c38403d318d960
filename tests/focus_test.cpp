// The keyboard's focus in the toolkit, on the CPU alone: the order Tab
// goes in, the nearest widget each way, what is skipped, scrolling the
// focus into view, the ring and the pointer that hides it.
#include "ui/focus.h"
#include "core/scene.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/painter.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/ui_root.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace eng;
using Move = Focus::Move;

namespace {

constexpr glm::vec4 RING_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float OUTSET = 4;

// A theme whose focus look is a plain white border, OUTSET outside the widget.
ThemeRef ring_theme() {
  auto t = std::make_shared<Theme>();
  StyleBox& ring = t->button_box[static_cast<std::size_t>(ButtonState::focus)];
  ring.draw_fill = false;
  ring.set_border(3);
  ring.set_border_colour(RING_COLOUR);
  t->focus_outset = OUTSET;
  return t;
}

// The largest opacity any vertex of a list is drawn with.
float max_alpha(const DrawList& list) {
  float most = 0;
  for (const DrawBatch& b : list.batches())
    for (const Vertex2D& v : b.vertices) most = std::max(most, v.colour.a);
  return most;
}

// The bounds of every vertex a list holds, or nothing for an empty list.
std::optional<Rect2D> bounds(const DrawList& list) {
  std::optional<Rect2D> out;
  for (const DrawBatch& b : list.batches())
    for (const Vertex2D& v : b.vertices) out = united(out, Rect2D{v.pos.x, v.pos.y, 0, 0});
  return out;
}

void expect_rect(const std::optional<Rect2D>& got, Rect2D want, float tolerance, const char* what) {
  ASSERT_TRUE(got) << what;
  EXPECT_NEAR(got->x, want.x, tolerance) << what;
  EXPECT_NEAR(got->y, want.y, tolerance) << what;
  EXPECT_NEAR(got->w, want.w, tolerance) << what;
  EXPECT_NEAR(got->h, want.h, tolerance) << what;
}

// A screen of buttons placed by hand, as a menu lays them out:
//   play                        (one wide button)
//   gallery        daily        (two cards side by side)
//   3  4  5  6                  (four chips)
//        stats  gear            (two round buttons, centred)
// with a label and a hidden button among them, which never take the focus.
class FocusScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    root.set_theme(ring_theme());
    root.set_pointer_filter(PointerFilter::ignore);
    screen = root.add(std::make_unique<Control>());
    screen->set_pointer_filter(PointerFilter::ignore);
    place("play", {20, 20, 360, 80});
    place("gallery", {20, 120, 170, 100});
    place("daily", {210, 120, 170, 100});
    screen->add(std::make_unique<Control>())->set_rect({20, 225, 360, 10});  // a caption: no focus
    for (int i = 0; i < 4; ++i) place(std::to_string(i + 3), {20.0f + 90.0f * i, 240, 80, 60});
    place("hidden", {20, 310, 360, 5})->set_visible(false);
    place("stats", {110, 320, 80, 80});
    place("gear", {210, 320, 80, 80});
    ui.set_viewport({400, 420});
    ui.focus().set_scope([this] { return screen; });
    ui.layout();
  }

  Button* place(const std::string& name, Rect2D r) {
    auto* b = screen->add(std::make_unique<Button>());
    b->set_rect(r);
    named[name] = b;
    return b;
  }
  std::string name_of(const Control* c) const {
    for (const auto& [name, b] : named)
      if (b == c) return name;
    return c ? "(unnamed)" : "(none)";
  }
  std::string focused() { return name_of(ui.focus().focused()); }
  // Focuses a widget with the ring showing, as a player steering by keys sees it.
  void steer_from(const std::string& name) {
    ui.focus().set(named.at(name));
    ui.focus().show_ring();
  }

  Control root;
  Control* screen = nullptr;
  std::map<std::string, Button*> named;
  UiRoot ui{root};
};

}  // namespace

TEST_F(FocusScreen, TabGoesInTheTreesOrderSkippingWhatCannotTakeTheFocusAndWrapsRound) {
  named["daily"]->set_disabled(true);
  auto* extra = screen->add(std::make_unique<Control>());
  extra->set_focusable(true);  // any widget may take the focus once told to
  Focus& focus = ui.focus();
  focus.show_ring();
  std::vector<std::string> went{focused()};
  for (int i = 0; i < 9; ++i) {
    focus.move(Move::next);
    went.push_back(extra == focus.focused() ? "extra" : focused());
  }
  EXPECT_EQ(went, (std::vector<std::string>{"play", "gallery", "3", "4", "5", "6", "stats", "gear", "extra",
                                            "play"}));
  focus.move(Move::previous);
  EXPECT_EQ(focus.focused(), extra) << "back from the first to the last";

  // Nothing focused yet: Tab starts at the first, Shift+Tab at the last.
  for (auto [move, first] : {std::pair{Move::next, "play"}, std::pair{Move::previous, "gear"}}) {
    extra->set_focusable(false);
    focus.set(nullptr);
    focus.move(move);
    EXPECT_EQ(focused(), first);
  }
}

TEST_F(FocusScreen, ArrowsGoToTheNearestWidgetThatWay) {
  const struct {
    const char* from;
    Move move;
    const char* to;
  } cases[] = {
      {"play", Move::down, "gallery"},  // two at the same distance: the first in order
      {"gallery", Move::right, "daily"},
      {"daily", Move::left, "gallery"},
      {"daily", Move::up, "play"},
      {"daily", Move::down, "6"},  // of the two chips under it, the one more in line
      {"gallery", Move::down, "3"},
      {"3", Move::down, "stats"},  // the nearest, though not straight
                                   // below
      {"6", Move::down, "gear"},
      {"stats", Move::up, "4"},
      {"4", Move::right, "5"},
      {"gear", Move::left, "stats"},
      {"gear", Move::right, "6"},    // up and to the right: the only one
                                     // that way
      {"gear", Move::down, "gear"},  // nothing that way: the focus stays
      {"play", Move::up, "play"},
      {"3", Move::left, "3"},
  };
  for (const auto& c : cases) {
    steer_from(c.from);
    EXPECT_TRUE(ui.focus().move(c.move));
    EXPECT_EQ(focused(), c.to) << c.from << " moved " << static_cast<int>(c.move);
  }
}

TEST_F(FocusScreen, TheFirstMoveOnlyShowsTheRingAndThePointerHidesItWithoutMovingTheFocus) {
  Focus& focus = ui.focus();
  focus.set(named["daily"]);
  EXPECT_FALSE(focus.ring_shown()) << "focus given by a screen shows no ring by itself";
  EXPECT_TRUE(focus.move(Move::down));
  EXPECT_TRUE(focus.ring_shown());
  EXPECT_EQ(focused(), "daily") << "the first move shows where the focus is";

  const Rect2D gear = named["gear"]->rect();
  const glm::vec2 over_gear(gear.x + 10, gear.y + 10);
  ui.input(InputEvent::motion(over_gear));
  EXPECT_FALSE(focus.ring_shown()) << "the mouse moved";
  EXPECT_EQ(ui.hovered(), named["gear"]);
  EXPECT_EQ(focused(), "daily") << "hovering takes no focus";

  focus.move(Move::left);
  EXPECT_EQ(focused(), "daily");
  ui.input(InputEvent::motion(over_gear));
  EXPECT_TRUE(focus.ring_shown()) << "a motion to where the pointer already was is no use of it";
  ui.input(InputEvent::pointer({5, 5}, true));
  EXPECT_FALSE(focus.ring_shown()) << "a press (or a touch) hides it too";
  ui.input(InputEvent::pointer({5, 5}, false));

  focus.move(Move::left);
  focus.move(Move::left);
  EXPECT_EQ(focused(), "gallery");
  ui.input(InputEvent::wheel_event(over_gear, {0, 1}));
  EXPECT_TRUE(focus.ring_shown()) << "the wheel moves no pointer";
}

TEST_F(FocusScreen, EnterPressesTheFocusedButtonOnlyWhileTheRingShows) {
  int pressed = 0;
  named["gallery"]->pressed.connect([&] { ++pressed; });
  Focus& focus = ui.focus();
  focus.set(named["gallery"]);
  EXPECT_FALSE(focus.activate()) << "a key the player cannot see the target of is not the interface's";
  focus.show_ring();
  EXPECT_TRUE(focus.activate());
  EXPECT_EQ(pressed, 1);
  named["gallery"]->set_disabled(true);
  EXPECT_FALSE(focus.activate()) << "a disabled button does nothing";
  EXPECT_EQ(pressed, 1);
}

TEST_F(FocusScreen, LeftAndRightStepASliderOrATogglesButtonAndElseMoveOn) {
  auto* slider = screen->add(std::make_unique<Slider>(0.0f, 1.0f, 0.01f));
  slider->set_rect({20, 410, 360, 40});
  int changes = 0;
  slider->value_changed.connect([&](float) { ++changes; });
  Focus& focus = ui.focus();
  focus.set(slider);
  EXPECT_FALSE(focus.adjust(1)) << "not while the ring is hidden";
  focus.show_ring();
  EXPECT_TRUE(focus.adjust(1));
  EXPECT_TRUE(focus.adjust(1));
  EXPECT_NEAR(slider->value(), 0.2f, 1e-6) << "a tenth of the range a step";
  EXPECT_TRUE(focus.adjust(-1));
  EXPECT_NEAR(slider->value(), 0.1f, 1e-6);
  for (int i = 0; i < 12; ++i) focus.adjust(1);
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(focus.adjust(1)) << "taken at the end too, so the key never moves the focus out";
  EXPECT_EQ(changes, 12) << "only real changes are told";

  Button* toggle = named["gear"];
  focus.set(toggle);
  EXPECT_FALSE(focus.adjust(1)) << "a plain button leaves Left and Right to the focus";
  std::vector<int> steps;
  toggle->adjusted.connect([&](int step) { steps.push_back(step); });
  EXPECT_TRUE(focus.adjust(1));
  EXPECT_TRUE(focus.adjust(-1));
  EXPECT_EQ(steps, (std::vector<int>{1, -1}));
}

TEST_F(FocusScreen, AScreenBuiltAgainKeepsItsFocusInItsPlace) {
  Focus& focus = ui.focus();
  focus.set(named["5"]);
  EXPECT_EQ(focus.place(), 5);
  screen->clear_children();
  named.clear();
  EXPECT_EQ(focus.focused(), nullptr) << "the focused button is gone";
  EXPECT_EQ(focus.place(), -1);
  for (int i = 0; i < 7; ++i) place("again " + std::to_string(i), {0, 0, 10, 10});
  focus.set_place(5);
  EXPECT_EQ(focused(), "again 5");
  focus.set_place(40);
  EXPECT_EQ(focused(), "again 6") << "past the end: the last";
  ui.focus().set_scope({});
  EXPECT_FALSE(focus.move(Move::next)) << "no scope: the focus goes nowhere, and the key is the game's";
}

TEST_F(FocusScreen, TheRingIsTheFocusLookAroundTheWidgetInItsOpacityAndOnlyWhileShown) {
  // Buttons with the theme's empty looks draw nothing: all there is to see is the ring.
  Focus& focus = ui.focus();
  focus.set(named["daily"]);
  EXPECT_EQ(ui.record().vertex_count(), 0u) << "a hidden ring draws nothing";
  EXPECT_FALSE(ui.dirty());

  focus.show_ring();
  EXPECT_TRUE(ui.dirty()) << "the interface is recorded again";
  const DrawList& shown = ui.record();
  const Rect2D daily = named["daily"]->rect();
  expect_rect(bounds(shown), {daily.x - OUTSET, daily.y - OUTSET, daily.w + 2 * OUTSET, daily.h + 2 * OUTSET},
              1.5f, "the ring stands OUTSET outside the widget");
  EXPECT_EQ(max_alpha(shown), RING_COLOUR.a);

  screen->set_opacity(0.5f);
  DrawList faded;
  ui.draw(faded);
  EXPECT_NEAR(max_alpha(faded), 0.5f, 1e-6) << "the ring fades with its screen";
  named["daily"]->set_visible(false);
  DrawList gone;
  ui.draw(gone);
  EXPECT_EQ(gone.vertex_count(), 0u) << "a hidden widget shows no ring";
}

namespace {

// A button above a scroll area holding a column of ten buttons 100 high,
// three of them showing at a time.
class FocusScroll : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scene.root().add_child(std::make_unique<Control>());
    root->set_theme(ring_theme());
    root->set_pointer_filter(PointerFilter::ignore);
    header = root->add(std::make_unique<Button>());
    header->set_rect({0, 0, 300, 80});
    area = root->add(std::make_unique<ScrollContainer>(true));
    area->set_rect({0, 100, 300, 300});
    list = area->add(std::make_unique<BoxContainer>(true, 0));
    for (int i = 0; i < 10; ++i) {
      rows.push_back(list->add(std::make_unique<Button>()));
      rows.back()->set_min_size({100, 100});
    }
    ui = std::make_unique<UiRoot>(*root);
    ui->set_viewport({300, 500});
    ui->focus().set_scope([this] { return root; });
    ui->layout();
    ui->focus().set(header);
    ui->focus().show_ring();
  }

  Scene scene;
  Control* root = nullptr;
  Button* header = nullptr;
  ScrollContainer* area = nullptr;
  BoxContainer* list = nullptr;
  std::vector<Button*> rows;
  std::unique_ptr<UiRoot> ui;
};

}  // namespace

TEST_F(FocusScroll, TheFocusIsScrolledIntoViewWithRoomForItsRing) {
  Focus& focus = ui->focus();
  for (int i = 0; i < 4; ++i) focus.move(Move::next);
  EXPECT_EQ(focus.focused(), rows[3]);
  EXPECT_EQ(area->scroll(), 400 + OUTSET - 300) << "its bottom and its ring just show";
  focus.move(Move::previous);
  EXPECT_EQ(area->scroll(), 104) << "rows[2] showed whole: nothing moves";
  for (int i = 0; i < 3; ++i) focus.move(Move::previous);
  EXPECT_EQ(focus.focused(), header);
  focus.move(Move::previous);
  EXPECT_EQ(focus.focused(), rows[9]) << "wrapped round to the last";
  EXPECT_EQ(area->scroll(), area->max_scroll());
  focus.move(Move::up);
  focus.move(Move::up);
  focus.move(Move::up);
  EXPECT_EQ(focus.focused(), rows[6]) << "inside its area the focus goes on to rows out of sight";
  EXPECT_EQ(area->scroll(), 600 - OUTSET);
}

TEST_F(FocusScroll, AMoveIntoTheAreaLandsOnWhatItShows) {
  area->set_scroll(280);  // rows[2] shows its lowest fifth at the top of the area
  Focus& focus = ui->focus();
  focus.move(Move::down);
  EXPECT_EQ(focus.focused(), rows[2])
      << "the first row that can be seen, not the first below whose middle lies";
  EXPECT_EQ(area->scroll(), 200 - OUTSET) << "and then shown whole";
}

TEST_F(FocusScroll, AWidgetFocusedBeforeItIsLaidOutIsScrolledIntoViewAfter) {
  Focus& focus = ui->focus();
  auto* late = list->add(std::make_unique<Button>());
  late->set_min_size({100, 100});
  focus.set(late);
  EXPECT_EQ(area->scroll(), 0) << "its place is not known yet";
  ui->update();
  EXPECT_EQ(area->scroll(), area->max_scroll());
  EXPECT_EQ(area->max_scroll(), 800);
}

TEST_F(FocusScroll, TheRingIsCutOnlyByTheAreaWidenedByItsOutsetAndGoesWithItsWidget) {
  Focus& focus = ui->focus();
  focus.set(rows[0]);
  DrawList list_;
  ui->draw(list_);
  ASSERT_GT(list_.vertex_count(), 0u);
  const DrawBatch& ring = list_.batches().back();
  ASSERT_TRUE(ring.clip);
  expect_rect(*ring.clip, {-OUTSET, 100 - OUTSET, 300 + 2 * OUTSET, 300 + 2 * OUTSET}, 1e-4f,
              "a row at the area's edge shows its whole ring");
  expect_rect(bounds(list_), {-OUTSET, 100 - OUTSET, 300 + 2 * OUTSET, 100 + 2 * OUTSET}, 1.5f, "ring");

  area->set_scroll(500);  // the wheel took rows[0] far out of sight
  DrawList scrolled;
  ui->draw(scrolled);
  EXPECT_EQ(scrolled.vertex_count(), 0u) << "no ring hangs where the widget was";
}

TEST(ScrollReveal, TheLeastScrollThatShowsTheWidget) {
  const struct {
    float scroll;       // before
    float top, height;  // the widget, in the content
    float margin;
    float expected;
  } cases[] = {
      {0, 50, 100, 0, 0},       // shows already
      {0, 350, 100, 0, 150},    // below: its bottom comes to the area's
      {0, 350, 100, 10, 160},   // with a margin under it
      {300, 100, 100, 10, 90},  // above: its top comes to the area's
      {0, 500, 400, 0, 500},    // longer than the area: its start shows
      {0, 950, 100, 0, 700},    // as far as the content goes
  };
  for (const auto& c : cases) {
    Control root;
    auto* area = root.add(std::make_unique<ScrollContainer>(true));
    area->set_rect({0, 20, 200, 300});
    auto* content = area->add(std::make_unique<Control>());
    content->set_min_size({200, 1000});
    auto* widget = content->add(std::make_unique<Control>());
    widget->set_rect({0, c.top, 200, c.height});
    root.layout_tree();
    area->set_scroll(c.scroll);
    area->reveal(*widget, c.margin);
    EXPECT_EQ(area->scroll(), c.expected) << "widget at " << c.top << " seen from " << c.scroll;
  }
}
