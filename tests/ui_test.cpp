/*
 * Checks the interface toolkit by building small widget trees and reading back where widgets lie,
 * which of them gets an event and what is drawn. A tree is laid out directly or through a UiRoot,
 * which also turns pointer events into hover, press and drag and reports whether a widget took
 * them. Drawing is recorded into a DrawList, whose batches and vertices are inspected in place of
 * a picture, and two recordings are compared to find the area that changed. The change tracking
 * tests run a small screen frame by frame and count its layouts and recordings.
 */
#include "core/input_router.h"
#include "core/scene.h"
#include "text/font_library.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/center_container.h"
#include "ui/colour_rect.h"
#include "ui/grid_container.h"
#include "ui/label.h"
#include "ui/painter.h"
#include "ui/panel.h"
#include "ui/particles_2d.h"
#include "ui/progress_bar.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/texture_rect.h"
#include "ui/ui_root.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The library is built on the first call and then shared by the tests of this run, so the font
// files are opened once. The second file adds the Cyrillic letters to the first.
FontLibrary& fonts() {
  static FontLibrary library({std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts/Rubik.ttf",
                              std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts/Rubik-Cyrillic.ttf"});
  return library;
}

// Makes a new theme at every call, so a test may alter its copy without touching another test.
// Several expected sizes count on these panel margins: they add 30 + 30 = 60 to a panel's width
// and 24 + 24 = 48 to its height.
ThemeRef test_theme() {
  auto t = std::make_shared<Theme>();
  t->font = fonts().font(500);
  t->panel.set_margins(30, 24, 30, 24);
  return t;
}

// A fixed-size child, standing in for any widget with a minimum size.
std::unique_ptr<Control> block(float w, float h) {
  auto c = std::make_unique<Control>();
  c->set_min_size({w, h});
  return c;
}

// The shoelace formula: the cross products of neighbouring corners add up to twice the area, the
// last corner pairing with the first through the modulo. The absolute value makes the winding
// direction irrelevant. A square of side 100 sums to 20000 and gives 10000.
float area(std::span<const glm::vec2> p) {
  float sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    sum += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return std::abs(sum) / 2;
}

// Adds the absolute area of every index triple. Since no triangle can count as negative,
// overlapping triangles push the sum above the polygon's own area instead of cancelling out, which
// is what the triangulation test relies on.
float triangles_area(std::span<const glm::vec2> p, const std::vector<int>& tris) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const glm::vec2 t[] = {p[tris[i]], p[tris[i + 1]], p[tris[i + 2]]};
    sum += area(t);
  }
  return sum;
}

// Builds an event with no wheel movement. It counts as a mouse unless touch is asked for, and the
// toolkit treats the two differently for dragging and hovering.
PointerEvent at(PointerEvent::Kind kind, glm::vec2 p, bool touch = false) {
  return {kind, p, {0, 0}, touch};
}

// A custom material as the toolkit sees it, with no program behind it:
// every value set gives it a new look.
struct Look : MaterialParams {
  using MaterialParams::set;
  // Counts the change without keeping the picture or the value, so reading one back gives nothing.
  bool set(std::string_view, TextureRef) override {
    ++changes;
    return true;
  }
  bool set_value(std::string_view, glm::vec4) override {
    ++changes;
    return true;
  }
  std::optional<glm::vec4> value(std::string_view) const override { return std::nullopt; }
  TextureRef texture(std::string_view) const override { return nullptr; }
  // The count doubles as the revision, by which a recording can tell that the material looks
  // different from last time. A copy of a Look starts with the same count.
  std::uint64_t revision() const override { return changes; }
  std::uint64_t changes = 0;
};

}  // namespace

// The minimum height is 60 + 200 − 26 = 234, and the second child starts at 60 − 26 = 34, inside
// the first. The width is that of the widest child, 300.
TEST(BoxLayout, NegativeSpacingOverlapsAndCountsInTheMinimum) {
  BoxContainer column(true, -26);
  auto* title = column.add(block(300, 60));
  auto* big = column.add(block(200, 200));
  EXPECT_EQ(column.combined_min_size(), glm::vec2(300, 234));
  column.shrink_to_content();
  column.layout_tree();
  EXPECT_EQ(title->rect().y, 0);
  EXPECT_EQ(big->rect().y, 34);
  EXPECT_EQ(big->size().x, 300) << "children fill across the axis";
  // Without filling, the child keeps its minimum width of 200 and is centred: (300 − 200) / 2 =
  // 50.
  big->fill_h = false;
  column.layout_tree();
  EXPECT_EQ(big->rect().x, 50) << "a child that does not fill is centred at its minimum";
  EXPECT_EQ(big->size().x, 200);
}

TEST(BoxLayout, ExpandingChildrenShareTheFreeSpaceOthersKeepTheirMinimum) {
  BoxContainer row(false, 16);
  auto* a = row.add(block(100, 40));
  auto* fixed = row.add(block(50, 40));
  auto* b = row.add(block(150, 40));
  // Only the two outer children ask for spare room. The middle one stays at 50 wide however long
  // the row gets.
  a->expand_h = b->expand_h = true;
  row.set_size({632, 80});
  row.layout_tree();
  // 632 − 300 − 32 = 300 spare, 150 each.
  EXPECT_EQ(a->rect().w, 250);
  // The first child ends at 100 + 150 = 250, so with the spacing of 16 the fixed one starts at 266
  // and the last at 266 + 50 + 16 = 332. Its 300 units reach exactly to 632.
  EXPECT_EQ(fixed->rect().x, 266);
  EXPECT_EQ(fixed->rect().w, 50);
  EXPECT_EQ(b->rect().x, 332);
  EXPECT_EQ(b->rect().w, 300);
  EXPECT_EQ(a->rect().h, 80);

  // With no expanding child the spare room is left over, and the alignment decides where it goes.
  // The content is 84 + 22 + 84 = 190 wide, so half of the remaining 210 lies before the first
  // child.
  BoxContainer centred(false, 22);
  auto* x = centred.add(block(84, 84));
  centred.add(block(84, 84));
  centred.set_align(BoxContainer::Align::centre);
  centred.set_size({400, 84});
  centred.layout_tree();
  EXPECT_EQ(x->rect().x, (400 - 190) / 2.0f);
}

TEST(BoxLayout, HiddenChildrenTakeNoSpace) {
  BoxContainer column(true, 10);
  column.add(block(10, 10));
  auto* hidden = column.add(block(10, 500));
  auto* last = column.add(block(10, 10));
  // A hidden child gives up its spacing as well as its size: 10 + 10 + 10 = 30, with one gap
  // instead of two. The column's own height of 0 does not squeeze the children below their
  // minimum.
  hidden->set_visible(false);
  column.set_size({10, 0});
  column.layout_tree();
  EXPECT_EQ(column.combined_min_size().y, 30);
  EXPECT_EQ(last->rect().y, 20);
}

TEST(BoxLayout, WidgetsCanCoverTheirParentInsetByMargins) {
  Control root;
  auto* card = root.add(std::make_unique<Button>());
  card->set_rect({20, 20, 300, 124});
  auto* row = card->add(std::make_unique<BoxContainer>(false, 14));
  // The margins go left, top, right, bottom: the width is 300 − 12 − 10 = 278 and the height 124 −
  // 12 − 12 = 100. After the card grows to 400 by 150 the same margins leave 378 by 126.
  row->set_fill_parent({12, 12, 10, 12});
  auto* picture = row->add(block(100, 100));
  UiRoot ui(root);
  ui.set_viewport({800, 600});
  ui.layout();
  EXPECT_EQ(row->rect().x, 12);
  EXPECT_EQ(row->rect().w, 278);
  EXPECT_EQ(row->rect().h, 100);
  card->set_size({400, 150});
  ui.layout();
  EXPECT_EQ(row->rect().w, 378) << "it follows its parent at every layout";
  EXPECT_EQ(picture->rect().h, 126);
}

TEST(GridLayout, PlacesInReadingOrderWithSpacings) {
  // Seven cells in three columns need three rows, and the last one counts at full height although
  // it holds a single cell.
  GridContainer grid(3, 12, 14);
  std::vector<Control*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(grid.add(block(199, 239)));
  EXPECT_EQ(grid.combined_min_size(), glm::vec2(3 * 199 + 24, 3 * 239 + 28));
  grid.shrink_to_content();
  grid.layout_tree();
  // Cell 4 is in the second column of the second row, at 199 + 12 = 211 and 239 + 14 = 253. Cell 6
  // opens the third row at 2 × 253 = 506.
  EXPECT_EQ(cells[4]->rect().x, 211);
  EXPECT_EQ(cells[4]->rect().y, 253);
  EXPECT_EQ(cells[6]->rect().x, 0);
  EXPECT_EQ(cells[6]->rect().y, 506);
}

TEST(CentreAndPanel, CentreKeepsTheMinimumAndPanelsKeepTheirMargins) {
  CenterContainer centre;
  auto* panel = centre.add(std::make_unique<Panel>());
  // The theme must be set before layout, since the panel's margins come from it: 400 + 60 = 460 by
  // 100 + 48 = 148. Centring then gives (1000 − 460) / 2 = 270 and (800 − 148) / 2 = 326.
  panel->set_theme(test_theme());
  auto* inside = panel->add(block(400, 100));
  centre.set_size({1000, 800});
  centre.layout_tree();
  EXPECT_EQ(panel->rect().w, 460);
  EXPECT_EQ(panel->rect().h, 148);
  EXPECT_EQ(panel->rect().x, 270);
  EXPECT_EQ(panel->rect().y, 326);
  EXPECT_EQ(inside->rect().x, 30);
  EXPECT_EQ(inside->rect().y, 24);
}

TEST(Routing, APressOnAnIgnoringLabelReachesTheButtonBeneath) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  root.set_theme(test_theme());
  auto* button = root.add(std::make_unique<Button>());
  button->set_rect({100, 100, 200, 80});
  // The caption covers the whole button and its pointer filter is left as it was built, so the
  // test also shows that a label lets events through by default.
  auto* caption = button->add(std::make_unique<Label>("Play"));
  caption->set_rect({0, 0, 200, 80});
  UiRoot ui(root);
  ui.set_viewport({800, 600});
  ui.layout();

  int pressed = 0, entered = 0, exited = 0;
  button->pressed.connect([&] { ++pressed; });
  button->mouse_entered.connect([&] { ++entered; });
  button->mouse_exited.connect([&] { ++exited; });

  EXPECT_TRUE(ui.pointer(at(PointerEvent::Kind::motion, {150, 140})));
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(button->state(), ButtonState::hover);
  EXPECT_TRUE(ui.pointer(at(PointerEvent::Kind::press, {150, 140})));
  EXPECT_EQ(ui.pressed(), button);
  EXPECT_EQ(button->state(), ButtonState::pressed);
  // The release comes at another point than the press. What matters is that it is still inside the
  // button.
  EXPECT_TRUE(ui.pointer(at(PointerEvent::Kind::release, {160, 150})));
  EXPECT_EQ(pressed, 1);

  // Released off the button: no press.
  ui.pointer(at(PointerEvent::Kind::press, {150, 140}));
  // The button stays pressed for the root while the pointer is away, but it no longer looks
  // pressed. The later release outside therefore ends the press without adding to the count.
  ui.pointer(at(PointerEvent::Kind::motion, {500, 500}));
  EXPECT_EQ(button->state(), ButtonState::normal);
  ui.pointer(at(PointerEvent::Kind::release, {500, 500}));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(exited, 1);

  // Nothing takes a press on the empty root: it belongs to the game.
  EXPECT_FALSE(ui.pointer(at(PointerEvent::Kind::press, {600, 500})));
  EXPECT_FALSE(ui.pointer(at(PointerEvent::Kind::release, {600, 500})));

  // A disabled button still takes the press but does nothing with it.
  button->set_disabled(true);
  EXPECT_TRUE(ui.pointer(at(PointerEvent::Kind::press, {150, 140})));
  ui.pointer(at(PointerEvent::Kind::release, {150, 140}));
  EXPECT_EQ(pressed, 1);
}

TEST(Routing, TopMostTakerWinsPassGoesOnAndHiddenWidgetsAreSkipped) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* below = root.add(std::make_unique<Button>());
  // Children added later lie on top: the dimmer covers the same 400 by 400 square and is asked
  // first.
  below->set_rect({0, 0, 400, 400});
  auto* dimmer = root.add(std::make_unique<ColourRect>(glm::vec4(0, 0, 0, 0.6f)));
  dimmer->set_rect({0, 0, 400, 400});
  UiRoot ui(root);
  ui.set_viewport({400, 400});
  int below_pressed = 0;
  below->pressed.connect([&] { ++below_pressed; });

  EXPECT_TRUE(ui.pointer(at(PointerEvent::Kind::press, {10, 10})));
  ui.pointer(at(PointerEvent::Kind::release, {10, 10}));
  EXPECT_EQ(below_pressed, 0) << "the dimmer shields what lies beneath";

  dimmer->set_visible(false);
  ui.pointer(at(PointerEvent::Kind::press, {10, 10}));
  ui.pointer(at(PointerEvent::Kind::release, {10, 10}));
  EXPECT_EQ(below_pressed, 1);

  // A passing widget is told, and so is its taking parent.
  struct Counter : Control {
    int events = 0;
    // Replaces the ordinary handling with a count, so how far an event travels shows in the
    // numbers alone.
    void pointer(const PointerEvent&, glm::vec2) override { ++events; }
  };
  auto* outer = root.add(std::make_unique<Counter>());
  outer->set_rect({0, 0, 100, 100});
  auto* inner = outer->add(std::make_unique<Counter>());
  inner->set_rect({0, 0, 50, 50});
  // A passing widget sees the event and then lets its parent have it too, so both counters go up
  // while the parent is the one that takes it.
  inner->set_pointer_filter(PointerFilter::pass);
  EXPECT_TRUE(ui.pointer(at(PointerEvent::Kind::press, {10, 10})));
  EXPECT_EQ(inner->events, 1);
  EXPECT_EQ(outer->events, 1);
  // With both widgets passing, the press ends with no taker. It travels up through the parents
  // only: the button added first also lies under this point but is not offered the event.
  outer->set_pointer_filter(PointerFilter::pass);
  ui.pointer(at(PointerEvent::Kind::release, {10, 10}));
  EXPECT_FALSE(ui.pointer(at(PointerEvent::Kind::press, {10, 10}))) << "no taker: the game gets it";
}

TEST(Routing, HitTestingFollowsScaleAboutThePivot) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* button = root.add(std::make_unique<Button>());
  button->set_rect({100, 100, 100, 100});
  // The pivot is the button's centre, at (150, 150) on the root. At half scale the button covers
  // 125 to 175, so 110 misses it although it is inside the unscaled rectangle. The centre maps
  // back to 50 in the button's own units.
  button->set_pivot({50, 50});
  button->set_scale({0.5f, 0.5f});
  EXPECT_EQ(root.hit({110, 110}), nullptr);
  EXPECT_EQ(root.hit({130, 130}), button);
  EXPECT_NEAR(button->to_local({150, 150}).x, 50, 1e-4);
}

TEST(Routing, AButtonThatDiscardsItselfWhenPressedIsSafe) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* button = root.add(std::make_unique<Button>());
  button->set_rect({0, 0, 100, 100});
  bool done = false;
  // The handler empties the tree while the button's own signal is still running. The button
  // pointer must not be used after this, which is why the checks below ask the root instead.
  button->pressed.connect([&] {
    root.clear_children();
    done = true;
  });
  UiRoot ui(root);
  ui.pointer(at(PointerEvent::Kind::press, {10, 10}));
  ui.pointer(at(PointerEvent::Kind::release, {10, 10}));
  EXPECT_TRUE(done);
  // The root has to let go of the pressed and the hovered widget, or the next motion would be sent
  // to one that has left the tree.
  EXPECT_EQ(ui.pressed(), nullptr);
  EXPECT_EQ(ui.hovered(), nullptr);
  EXPECT_FALSE(ui.pointer(at(PointerEvent::Kind::motion, {20, 20})));
}

TEST(Routing, AFingerLiftedLeavesNothingHoveredAMouseKeepsItsHover) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* button = root.add(std::make_unique<Button>());
  button->set_rect({0, 0, 100, 100});
  // A finger has no position once it is lifted, while a mouse still rests on the button. Each
  // round has a new UiRoot but the same button, so the finger's round begins with the hover look
  // left by the mouse.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "a finger" : "a mouse");
    UiRoot ui(root);
    ui.pointer(at(PointerEvent::Kind::motion, {10, 10}, touch));
    ui.pointer(at(PointerEvent::Kind::press, {10, 10}, touch));
    ui.pointer(at(PointerEvent::Kind::release, {10, 10}, touch));
    EXPECT_EQ(ui.hovered(), touch ? nullptr : button);
    EXPECT_EQ(button->hovered(), !touch) << "the button's hover look goes with it";
  }
}

// A scrolling column for the tests below: ten buttons of 100 units in an area 300 high, so the
// content is 1000 high and 700 of it can be scrolled. Inside these tests the name area means the
// scroll container and hides the polygon helper above.
class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scene.root().add_child(std::make_unique<Control>());
    root->set_pointer_filter(PointerFilter::ignore);
    area = root->add(std::make_unique<ScrollContainer>(true));
    area->set_rect({0, 0, 300, 300});
    list = area->add(std::make_unique<BoxContainer>(true, 0));
    for (int i = 0; i < 10; ++i) buttons.push_back(list->add(std::make_unique<Button>()));
    for (auto* b : buttons) b->set_min_size({100, 100});
    // The root is made once the tree is complete, and laying it out here means a test starts with
    // final sizes and scroll limits.
    ui = std::make_unique<UiRoot>(*root);
    ui->set_viewport({300, 300});
    ui->layout();
  }
  // The scene owns the widgets, and the plain pointers below only refer to them. Members are
  // destroyed in reverse order, so the UiRoot, declared last, goes before the tree it refers to.
  Scene scene;
  Control* root = nullptr;
  ScrollContainer* area = nullptr;
  BoxContainer* list = nullptr;
  std::vector<Button*> buttons;
  std::unique_ptr<UiRoot> ui;
};

TEST_F(ScrollTest, OffsetStaysWithinTheContent) {
  EXPECT_EQ(list->size(), glm::vec2(300, 1000));
  EXPECT_EQ(area->max_scroll(), 700);
  // Offsets outside 0 to 700 are brought back to the nearest end. The last case leaves the area at
  // 700, which is where the wheel check starts.
  for (auto [asked, got] : std::vector<std::pair<float, float>>{{-50, 0}, {350, 350}, {5000, 700}}) {
    area->set_scroll(asked);
    EXPECT_EQ(area->scroll(), got);
  }
  PointerEvent wheel = at(PointerEvent::Kind::wheel, {150, 150});
  // A negative wheel value goes back toward the start, three steps from the end.
  wheel.wheel = {0, -3};
  EXPECT_TRUE(ui->pointer(wheel));
  EXPECT_EQ(area->scroll(), 700 - 3 * ScrollContainer::WHEEL_STEP);
  // Less content lowers the limit, and the offset follows it.
  for (int i = 0; i < 7; ++i) buttons[i]->set_visible(false);
  ui->layout();
  // Three buttons of 100 are left and exactly fill the 300 units of the area, so there is nothing
  // to scroll and the old offset must fall back to 0. Button 7 is now the first one shown.
  EXPECT_EQ(area->max_scroll(), 0);
  EXPECT_EQ(area->scroll(), 0);
  EXPECT_EQ(root->hit({150, 50}), buttons[7]);
}

TEST_F(ScrollTest, ScrolledContentIsHitWhereItIsDrawnAndClipped) {
  // With an offset of 250 the point at height 10 is 260 into the content, inside button 2, which
  // runs from 200 to 300. Height 320 would fall on button 5 if the area did not cut its content
  // off.
  area->set_scroll(250);
  EXPECT_EQ(root->hit({150, 10}), buttons[2]);
  EXPECT_EQ(root->hit({150, 320}), nullptr) << "content outside the area is clipped";
}

TEST_F(ScrollTest, ATouchDragScrollsCancelsThePressAndCoasts) {
  int pressed = 0;
  buttons[1]->pressed.connect([&] { ++pressed; });
  // With nothing scrolled yet, height 150 lies in button 1, so this press first belongs to that
  // button. The drag has to take it away for the pressed count to stay at 0.
  ui->pointer(at(PointerEvent::Kind::press, {150, 150}, true));
  for (int i = 1; i <= 5; ++i) {
    ui->pointer(at(PointerEvent::Kind::motion, {150, 150.0f - 20 * i}, true));
    // A frame runs between the moves so that time passes during the drag. The speed of the fling
    // after the release depends on it.
    scene.frame(1.0 / 60);
  }
  EXPECT_TRUE(area->dragging());
  EXPECT_FALSE(buttons[1]->held());
  EXPECT_NEAR(area->scroll(), 100, 1e-3);
  ui->pointer(at(PointerEvent::Kind::release, {150, 50}, true));
  EXPECT_EQ(pressed, 0);
  const float released_at = area->scroll();
  // Half a second is enough to see the area coast on, and the ten seconds that follow give it time
  // to come to rest within its limit.
  for (int i = 0; i < 30; ++i) scene.frame(1.0 / 60);
  EXPECT_GT(area->scroll(), released_at + 20) << "a fling goes on after the finger lifts";
  for (int i = 0; i < 600; ++i) scene.frame(1.0 / 60);
  EXPECT_EQ(area->velocity(), 0);
  EXPECT_LE(area->scroll(), area->max_scroll());
  // A mouse press that moves is an ordinary press, not a drag.
  const float before = area->scroll();
  ui->pointer(at(PointerEvent::Kind::press, {150, 150}));
  ui->pointer(at(PointerEvent::Kind::motion, {150, 100}));
  EXPECT_EQ(area->scroll(), before);
}

TEST(SliderSteps, ValuesSnapToTheStepAndStayInRange) {
  Slider slider(0, 1, 0.01f);
  std::vector<float> changes;
  slider.value_changed.connect([&](float v) { changes.push_back(v); });
  struct Case {
    float asked, expected;
  } cases[] = {{0.123f, 0.12f}, {0.126f, 0.13f}, {-1, 0}, {7, 1}, {0.995f, 1}};
  for (const auto& c : cases) {
    slider.set_value(c.asked);
    EXPECT_NEAR(slider.value(), c.expected, 1e-5) << c.asked;
  }
  EXPECT_EQ(changes.size(), 4u) << "1 then 1 again is no change";
  // Not a number has no nearest step, so the slider ignores it and keeps the 1 it had.
  slider.set_value(std::nanf(""));
  EXPECT_EQ(slider.value(), 1);
  Slider coarse(0, 10, 2.5f);
  // 6.1 / 2.5 is 2.44, which rounds to two steps, so the value is 5.
  coarse.set_value(6.1f);
  EXPECT_EQ(coarse.value(), 5);
}

TEST(SliderSteps, ADragReportsEveryChangeAndItsEnd) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* slider = root.add(std::make_unique<Slider>(0, 1, 0.01f));
  slider->set_rect({0, 0, 234, 44});
  UiRoot ui(root);
  int changes = 0, ends = 0;
  slider->value_changed.connect([&](float) { ++changes; });
  slider->drag_ended.connect([&] { ++ends; });
  // The handle (44 × 0.7 wide without a theme image) keeps its centre inside.
  ui.pointer(at(PointerEvent::Kind::press, {0, 22}));
  EXPECT_EQ(slider->value(), 0);
  // The handle is 30.8 wide, so its centre travels from 15.4 to 218.6 across the 234 units. The
  // middle of that way is 117, which gives one half.
  ui.pointer(at(PointerEvent::Kind::motion, {117, 22}));
  EXPECT_NEAR(slider->value(), 0.5f, 1e-5);
  ui.pointer(at(PointerEvent::Kind::motion, {400, 30}));
  EXPECT_EQ(slider->value(), 1) << "the drag goes on outside the slider";
  ui.pointer(at(PointerEvent::Kind::release, {400, 30}));
  // The press at the left end asks for 0, which the slider already has, and the release repeats
  // the last value. Only the two moves in between count as changes.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ends, 1);
}

TEST(SliderSteps, TheHandleGrowsUnderThePointerAndWhileDragged) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* slider = root.add(std::make_unique<Slider>(0, 1, 0.01f));
  slider->set_rect({0, 0, 234, 44});
  slider->set_value(0.5f);
  UiRoot ui(root);
  // Draws the slider afresh and measures its handle from the vertices. The handle is in the last
  // batch, and taking only vertices with full alpha leaves out the transparent outer ring of the
  // soft edge.
  auto handle_width = [&] {
    DrawList list;
    ui.draw(list);
    // Without a theme only the handle draws: the opaque part of its disc.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : list.batches().back().vertices)
      if (v.colour.a == 1) lo = std::min(lo, v.pos.x), hi = std::max(hi, v.pos.x);
    return hi - lo;
  };
  const float normal = handle_width();
  ui.pointer(at(PointerEvent::Kind::motion, {117, 22}));
  const float hovered = handle_width();
  // No scene frame runs in this test, so the larger handle has to show in the very next drawing.
  EXPECT_NEAR(hovered / normal, Slider::HANDLE_LIFT, 0.05f);
  ui.pointer(at(PointerEvent::Kind::press, {117, 22}));
  // The pointer is now far outside the slider, so only the drag can still keep the handle large.
  // After the release nothing does.
  ui.pointer(at(PointerEvent::Kind::motion, {500, 300}));
  EXPECT_TRUE(slider->dragging());
  EXPECT_NEAR(handle_width() / normal, Slider::HANDLE_LIFT, 0.05f) << "still while dragged away from it";
  ui.pointer(at(PointerEvent::Kind::release, {500, 300}));
  EXPECT_NEAR(handle_width(), normal, 0.5f);
}

TEST(Labels, WrapGrowsTheHeightAndEllipsisKeepsTheWidth) {
  BoxContainer column_root(true, 0);
  BoxContainer* column = &column_root;
  // The theme has to be set before the layout, because the labels take their font from it and
  // cannot measure text without one.
  column->set_theme(test_theme());
  auto* wrapped =
      column->add(std::make_unique<Label>("Tap a tile next to the gap — or any tile in its row or column"));
  wrapped->set_overflow(Label::Overflow::wrap);
  wrapped->set_font_size(21);
  auto* cut = column->add(std::make_unique<Label>("Continue · Milky Way over the Mountains"));
  cut->set_overflow(Label::Overflow::ellipsis);
  UiRoot ui(column_root);
  ui.set_viewport({200, 600});
  ui.layout();
  // The number of lines depends on the font, so the height is checked against the lines actually
  // made and not against a fixed number.
  const std::size_t lines = wrapped->layout().lines().size();
  EXPECT_GE(lines, 3u);
  EXPECT_NEAR(wrapped->size().y, static_cast<float>(lines) * wrapped->layout().line_height(), 0.01f);
  EXPECT_NEAR(cut->rect().y, wrapped->size().y, 0.01f) << "the next row starts below every wrapped line";
  EXPECT_LE(cut->layout().width(), 200);
  EXPECT_EQ(cut->layout().lines().size(), 1u);
  const std::string& shown = cut->layout().lines()[0].text;
  // The ellipsis is one character but three bytes in UTF-8, so the last three bytes are compared.
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");
  // A plain label needs its whole text.
  Label plain("Solved!");
  plain.set_theme(test_theme());
  EXPECT_GT(plain.combined_min_size().x, 50);
  EXPECT_EQ(Label("").combined_min_size(), glm::vec2(0.0f)) << "no fonts in a bare theme: nothing to measure";
}

TEST(Drawing, ModulationScaleAndOpacityReachTheVertices) {
  Control root;
  auto* parent = root.add(std::make_unique<Control>());
  parent->set_rect({100, 0, 100, 100});
  parent->set_opacity(0.5f);
  parent->set_tint({1.4f, 1, 1, 1});
  parent->set_pivot({50, 50});
  parent->set_scale({2, 2});
  auto* swatch = parent->add(std::make_unique<ColourRect>(glm::vec4(0.5f, 0.5f, 0.5f, 1)));
  swatch->set_rect({0, 0, 100, 100});
  DrawList list;
  root.draw_tree(list);
  // One rectangle is two triangles, hence six vertices. This is asserted because the first of them
  // is read next.
  ASSERT_EQ(list.vertex_count(), 6u);
  const Vertex2D& v = list.batches()[0].vertices[0];
  // The parent's tint and opacity multiply into the child's colour: 0.5 × 1.4 = 0.7 for red and 1
  // × 0.5 for alpha. The corner at (0, 0) goes to (0 − 50) × 2 + 50 = −50 in the parent's units,
  // and the parent's position makes that (50, −50).
  EXPECT_NEAR(v.colour.r, 0.7f, 1e-5);
  EXPECT_NEAR(v.colour.a, 0.5f, 1e-5);
  EXPECT_EQ(v.pos, glm::vec2(50, -50)) << "scaled by 2 about the centre";
  parent->set_opacity(0);
  list.clear();
  root.draw_tree(list);
  EXPECT_EQ(list.vertex_count(), 0u);
}

TEST(Drawing, ClipsIntersectAndTexturedBatchesSplit) {
  DrawList list;
  list.push_clip({0, 0, 100, 100});
  // The matrix is written column by column, so its last three numbers are the move by (50, 50).
  // The second clip is given in moved units and covers 50 to 150, and its overlap with the first,
  // 0 to 100, is 50 wide.
  list.push_transform(glm::mat3(1, 0, 0, 0, 1, 0, 50, 50, 1));
  list.push_clip({0, 0, 100, 100});
  Painter p(list);
  p.fill_rect({0, 0, 10, 10}, glm::vec4(1));
  ASSERT_EQ(list.batches().size(), 1u);
  const Rect2D c = *list.batches()[0].clip;
  EXPECT_EQ(c.x, 50);
  EXPECT_EQ(c.w, 50);
  auto material = std::make_shared<Look>();
  p.image({0, 0, 10, 10}, {0, 0, 1, 1}, {}, glm::vec4(1), material);
  // This plain rectangle looks like the first one but cannot join its batch: it has to be drawn
  // after the image between them, so it opens a third.
  p.fill_rect({0, 0, 10, 10}, glm::vec4(1));
  EXPECT_EQ(list.batches().size(), 3u) << "a custom material draws in its own batch";
}

namespace {

// A picture that is only its size: enough for a batch to tell pictures apart.
struct Picture : Texture {
  int width() const override { return 1; }
  int height() const override { return 1; }
  void update(const Image&) override {}  // these tests never change a picture
};

// Squares of side 10 at the given corners, one after another in drawing
// order; inside a clip when one is given, sampling a picture when given.
struct Squares {
  struct Square {
    // The top left corner of the square. A test usually gives only this, and the other fields keep
    // their plain defaults.
    glm::vec2 at;
    glm::vec4 colour{1.0f};
    std::optional<Rect2D> clip;
    TextureRef image;
    std::shared_ptr<MaterialParams> material;
    float frost = 0;  // > 0: a frosted square, showing what lies behind it blurred
  };
  std::vector<Square> squares;

  // Turns the list into a recording. Clip and frost go on before a square and come off in the
  // opposite order after it, so they affect that square alone. The two triangles share the
  // diagonal from (0, 0) to (10, 10), which makes six vertices per square.
  DrawList record() const {
    DrawList list;
    for (const Square& q : squares) {
      if (q.clip) list.push_clip(*q.clip);
      if (q.frost > 0) list.push_frost(q.frost);
      const auto v = [&](float x, float y) {
        return Vertex2D{q.at + glm::vec2(x, y), {x / 10, y / 10}, q.colour};
      };
      list.triangle(v(0, 0), v(10, 0), v(10, 10), nullptr, q.image, q.material);
      list.triangle(v(0, 0), v(10, 10), v(0, 10), nullptr, q.image, q.material);
      if (q.frost > 0) list.pop_frost();
      if (q.clip) list.pop_clip();
    }
    return list;
  }
};

// Two missing rectangles are equal, and a missing one differs from any that is there. The sides
// are compared exactly, which works because the tests use small whole numbers.
bool same_rect(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

}  // namespace

TEST(Drawing, TwoRecordingsDifferOnlyWhereTheyDrawDifferently) {
  const auto picture = std::make_shared<Picture>(), other = std::make_shared<Picture>();
  // Two far apart near the top, two far below, one cut to a clip.
  const Rect2D clip{0, 100, 50, 50};
  // The squares are numbered 0 to 4 in this order, and the cases below pick them by index. Squares
  // 0 to 3 have no clip, so they can share a batch, while the clipped square 4 needs its own.
  const Squares before{{{{0, 0}}, {{0, 1000}}, {{1000, 1000}}, {{100, 0}}, {{40, 100}, glm::vec4(1), clip}}};
  struct Case {
    const char* change;
    std::function<void(Squares&)> make;
    std::optional<Rect2D> want;
  };
  const Case cases[] = {
      {"nothing", [](Squares&) {}, std::nullopt},
      {"a colour",
       [](Squares& q) {
         q.squares[3].colour = {1, 0, 0, 1};
       },
       Rect2D{100, 0, 10, 10}},
      {"a move",
       [](Squares& q) {
         // Both the old and the new place count: the square leaves 0 to 10 and arrives at 50 to
         // 60, so the area is 60 high.
         q.squares[3].at = {100, 50};
       },
       Rect2D{100, 0, 10, 60}},
      {"a square added between",
       [](Squares& q) {
         // The squares after the new one shift by a place in the recording. They must be
         // recognised as the same shapes, or the area would reach across them too.
         q.squares.insert(q.squares.begin() + 1, {{500, 500}});
       },
       Rect2D{500, 500, 10, 10}},
      {"a square taken away", [](Squares& q) { q.squares.erase(q.squares.begin() + 2); },
       Rect2D{1000, 1000, 10, 10}},
      // What is drawn between two changes in drawing order, far away on
      // screen, is not taken in.
      {"two changes far apart",
       [](Squares& q) {
         q.squares[0].colour = q.squares[3].colour = {0, 0, 1, 1};
       },
       Rect2D{0, 0, 110, 10}},
      // Only what shows of a clipped square counts (and a pixel for the
      // scissor's rounding).
      {"a move inside a clip",
       [](Squares& q) {
         // The moved square spans 42 to 52 but shows only up to the clip's edge at 50. One pixel
         // more makes 51, so from the old left edge at 40 the area is 11 wide.
         q.squares[4].at = {42, 100};
       },
       Rect2D{40, 100, 11, 10}},
      // A batch's picture is the state of all it draws: a batch of
      // shapes picks up the picture of the first image drawn in it.
      {"another picture", [&](Squares& q) { q.squares[1].image = other; }, Rect2D{0, 0, 1010, 1010}},
      {"a clip taken away", [](Squares& q) { q.squares[4].clip.reset(); }, Rect2D{40, 100, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Square 1 gets the same picture on both sides, so the picture alone is no difference. The
    // case's own change must come after that, or the picture set here would undo the case that
    // swaps it.
    Squares after = before;
    after.squares[1].image = picture;
    Squares base = before;
    base.squares[1].image = picture;
    c.make(after);
    const std::optional<Rect2D> got = changed_area(base.record(), after.record());
    EXPECT_TRUE(same_rect(got, c.want)) << (got ? got->x : -1) << " " << (got ? got->y : -1) << " "
                                        << (got ? got->w : -1) << " " << (got ? got->h : -1);
  }
}

// A frosted square blurs what lies under it: a change behind it redraws
// all of it, or its ground would blur what the last frame left there; a
// change in front of it or elsewhere leaves its blur as it was.
TEST(Drawing, AChangeThatReachesAFrostedSquareTakesItInWhole) {
  // Drawing order is list order: square 0 lies behind the frosted square 1, square 2 in front of
  // it, and square 3 far away. The first three overlap but are shifted by a few units, so the
  // expected sizes tell which of them were taken in.
  Squares before{{{{101, 101}}, {{100, 100}}, {{103, 103}}, {{500, 500}}}};
  before.squares[1].frost = 8;
  struct Case {
    const char* change;
    std::function<void(Squares&)> make;
    Rect2D want;
  } cases[] = {
      {"behind it",
       [](Squares& q) {
         // The changed square covers 101 to 111 and the frosted one 100 to 110. Together they span
         // 100 to 111, 11 on each side.
         q.squares[0].colour = {1, 0, 0, 1};
       },
       Rect2D{100, 100, 11, 11}},
      {"in front of it",
       [](Squares& q) {
         q.squares[2].colour = {1, 0, 0, 1};
       },
       Rect2D{103, 103, 10, 10}},
      {"far from it",
       [](Squares& q) {
         q.squares[3].colour = {1, 0, 0, 1};
       },
       Rect2D{500, 500, 10, 10}},
      {"it moved",
       [](Squares& q) {
         // A frosted square that moves needs both places drawn again: 100 to 110 and 120 to 130
         // make an area 30 high.
         q.squares[1].at = {100, 120};
       },
       Rect2D{100, 100, 10, 30}},
      {"behind it, and in front of it too",
       [](Squares& q) {
         // The square in front reaches from 103 to 113, and the change behind brings in the
         // frosted square from 100, so the area is 13 on each side.
         q.squares[0].colour = q.squares[2].colour = {1, 0, 0, 1};
       },
       Rect2D{100, 100, 13, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Squares after = before;
    c.make(after);
    const std::optional<Rect2D> got = changed_area(before.record(), after.record());
    EXPECT_TRUE(same_rect(got, c.want)) << (got ? got->x : -1) << " " << (got ? got->y : -1) << " "
                                        << (got ? got->w : -1) << " " << (got ? got->h : -1);
  }
  // A frosted square is a batch of its own, between the shapes around it.
  const DrawList list = before.record();
  // The square behind is the first batch, the frosted one the second, and the two drawn after it
  // share the third.
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[1].frost, 8);
  EXPECT_EQ(list.batches()[1].vertices.size(), 6u);
}

// A custom material's look is part of what a recording draws: a new value
// set on it since, or another material in its place, is a change where it
// draws, and only there.
TEST(Drawing, AMaterialsNewLookIsAChangeWhereItDraws) {
  const auto look = std::make_shared<Look>();
  Squares squares{{{{0, 0}}, {{100, 0}}, {{200, 0}}}};
  squares.squares[1].material = look;
  // Recorded before the material changes. The recording must keep the revision of that moment,
  // because both recordings refer to the same material object and would otherwise always agree.
  const DrawList before = squares.record();
  EXPECT_FALSE(changed_area(before, squares.record())) << "the same look";
  look->set("dim", 0.5f);
  const DrawList dimmed = squares.record();
  EXPECT_TRUE(same_rect(changed_area(before, dimmed), Rect2D{100, 0, 10, 10})) << "a new value";
  // The copy has the same revision as the original, so the revision alone would call the two
  // equal. The recordings have to compare which material it is as well.
  squares.squares[1].material = std::make_shared<Look>(*look);
  EXPECT_TRUE(same_rect(changed_area(dimmed, squares.record()), Rect2D{100, 0, 10, 10}))
      << "another material of the same revision";
}

TEST(Shapes, ConcavePolygonsAreCoveredExactlyOnce) {
  // A five-pointed star made of ten corners, 36° apart, alternating between an outer radius of 50
  // and an inner one of 21. The inner corners bend inward, which makes the shape concave.
  std::vector<glm::vec2> star;
  for (int j = 0; j < 10; ++j) {
    const float a = (-90.0f + 36.0f * static_cast<float>(j)) * 3.14159265f / 180.0f;
    const float r = j % 2 == 0 ? 50.0f : 21.0f;
    star.push_back(glm::vec2(50, 50) + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  const std::vector<glm::vec2> peaks = {{14, 78}, {40, 44}, {58, 66}, {68, 54}, {86, 78}};
  const std::vector<glm::vec2> notch = {{0, 0}, {100, 0}, {100, 100}, {50, 20}, {0, 100}};
  for (const auto& shape : {star, peaks, notch}) {
    const auto tris = Painter::triangulate(shape);
    // A simple polygon of n corners splits into n − 2 triangles: 8 for the star, 3 for each of the
    // five-cornered shapes. The right number with the right total area leaves no room for gaps or
    // overlaps.
    EXPECT_EQ(tris.size(), (shape.size() - 2) * 3);
    EXPECT_NEAR(triangles_area(shape, tris), area(shape), area(shape) * 1e-4f);
  }
}

TEST(Shapes, StyleBoxesStayInsideTheirShadowAndDrawNothingWhenEmpty) {
  StyleBox box;
  box.fill = {0.045f, 0.04f, 0.065f, 0.8f};
  box.set_border(2);
  box.set_border_colour({1, 0.96f, 0.9f, 0.16f});
  box.set_radius(28);
  box.shadow_colour = {0, 0, 0, 0.35f};
  box.shadow_size = 22;
  box.shadow_offset = {0, 6};
  DrawList list;
  Painter painter(list);
  box.draw(painter, {100, 100, 400, 300});
  ASSERT_GT(list.vertex_count(), 0u);
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const auto& v : list.batches()[0].vertices) {
    lo = glm::min(lo, v.pos);
    hi = glm::max(hi, v.pos);
  }
  // The box spans 100 to 500 across and 100 to 400 down. The shadow has no sideways offset, so it
  // begins at 100 − 22 = 78 on the left, and it ends at 400 + 6 + 22 = 428 below. The tolerance
  // leaves about a unit for the soft edge.
  EXPECT_NEAR(lo.x, 100 - 22, 1.01f);
  EXPECT_NEAR(hi.y, 400 + 6 + 22, 1.01f) << "the shadow reaches its size below the offset box";

  StyleBox focus;
  // The fill is opaque but switched off and the border's alpha is 0, so the box has nothing to
  // show although it has a width and a fill colour.
  focus.draw_fill = false;
  focus.fill = glm::vec4(1);
  focus.set_border(2);
  focus.set_border_colour({1, 1, 1, 0});
  EXPECT_FALSE(focus.visible());
  DrawList empty;
  Painter p2(empty);
  focus.draw(p2, {0, 0, 100, 100});
  EXPECT_EQ(empty.vertex_count(), 0u);

  // Corners are rounded by the radius: no vertex in the cut-off corner.
  DrawList plain;
  Painter p3(plain);
  StyleBox round;
  round.fill = glm::vec4(1);
  round.set_radius(40);
  // The soft edge adds vertices slightly outside the outline, which would fail the exact corner
  // check below.
  round.anti_aliased = false;
  round.draw(p3, {0, 0, 200, 200});
  // A vertex in the 40 by 40 corner square must lie within 40 of (40, 40), the centre of the
  // rounding. Outside that square the rule asks nothing.
  for (const auto& v : plain.batches()[0].vertices)
    EXPECT_GE(glm::distance(v.pos, glm::vec2(40, 40)) <= 40.01f || v.pos.x >= 40 || v.pos.y >= 40, true);
}

TEST(Shapes, EachSideOfABorderHasItsOwnWidthAndColour) {
  StyleBox box;
  // The sides go left, top, right, bottom, so only the bottom has a width. The other three must
  // draw nothing, even around the rounded corners.
  box.border_width = {0, 0, 0, 6};
  box.border_colours[3] = {1, 0, 0, 1};
  box.set_radius(20);
  DrawList list;
  Painter painter(list);
  box.draw(painter, {0, 0, 200, 100});
  ASSERT_GT(list.vertex_count(), 0u);
  for (const auto& v : list.batches()[0].vertices) {
    // The vertices of the soft edge have no alpha, so they do not show and are left out.
    if (v.colour.a > 0) {
      EXPECT_GT(v.pos.y, 50) << "only the bottom side is drawn";
    }
  }
  // Four equal sides in red, green, blue and yellow. Vertices right at the left and bottom edges
  // must carry that side's own colour, not a blend with its neighbour's.
  box.border_width = glm::vec4(2);
  box.border_colours = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1),
                        glm::vec4(1, 1, 0, 1)};
  list.clear();
  box.draw(painter, {0, 0, 200, 100});
  for (const auto& v : list.batches()[0].vertices) {
    if (v.colour.a <= 0) continue;
    if (v.pos.x < 1) {
      EXPECT_EQ(v.colour, glm::vec4(1, 0, 0, 1)) << "the left edge is the left side's";
    }
    if (v.pos.y > 99) {
      EXPECT_EQ(v.colour, glm::vec4(1, 1, 0, 1)) << "the bottom edge is the bottom side's";
    }
  }
}

TEST(Pictures, CoverKeepsProportionsAndCutsTheOverflow) {
  struct Case {
    glm::vec2 box, picture;
    glm::vec4 uv;
  } cases[] = {
      {{100, 100}, {200, 100}, {0.25f, 0, 0.75f, 1}},
      {{100, 100}, {100, 400}, {0, 0.375f, 1, 0.625f}},
      {{200, 100}, {400, 200}, {0, 0, 1, 1}},
      {{0, 100}, {400, 200}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    // The picture fills the box and the excess is cut evenly from both ends. A picture of 200 by
    // 100 in a square box shows half its width, 0.25 to 0.75, and one of 100 by 400 shows a
    // quarter of its height, 0.375 to 0.625. An empty box gets the whole picture and no division
    // by zero.
    const glm::vec4 uv = TextureRect::cover_uv(c.box, c.picture);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(uv[i], c.uv[i], 1e-5) << i;
  }
  ProgressBar bar(0, 1);
  // A value above the range is held at its end, so the ratio stays at 1.
  bar.set_value(1.7f);
  EXPECT_EQ(bar.ratio(), 1);
  bar.set_value(0.25f);
  EXPECT_EQ(bar.ratio(), 0.25f);
}

TEST(Confetti, PiecesFlyFallFadeAndRepeatWithTheSeed) {
  ParticleSettings s;
  s.amount = 110;
  s.explosiveness = 0.92f;
  s.lifetime = 3;
  s.direction = {0.55f, -1};
  s.spread = 26;
  s.speed = {750, 1400};
  s.gravity = {0, 1000};
  s.damping = {50, 110};
  s.spin = {-420, 420};
  s.scale = {7, 15};
  s.over_life = {{{0, glm::vec4(1)}, {0.75f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}}};
  s.piece_colours = Gradient::even({{1, 0, 0, 1}, {0, 0, 1, 1}});
  // Two bursts with the same settings and the same seed, so their random choices must match piece
  // by piece.
  Particles2D a(s, 7), b(s, 7);
  a.start();
  b.start();
  ASSERT_EQ(a.pieces().size(), 110u);
  for (const auto& p : a.pieces()) {
    // An explosiveness of 0.92 leaves 8% of the lifetime to spread the births over: 3 × 0.08 =
    // 0.24 s.
    EXPECT_LE(p.birth, 3 * 0.08f + 1e-4f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 750 - 1e-2);
    EXPECT_LE(speed, 1400 + 1e-2);
    // The angle between the piece's flight and the set direction, in degrees. The direction points
    // at about −61° and the spread is 26° either way, so the angles stay far from ±180° and can
    // simply be subtracted.
    const float off =
        std::abs(std::atan2(p.velocity.y, p.velocity.x) - std::atan2(-1.0f, 0.55f)) * 180 / 3.14159265f;
    EXPECT_LE(off, 26.001f);
    EXPECT_GE(p.scale, 7);
    EXPECT_LE(p.scale, 15);
    EXPECT_NEAR(p.colour.r + p.colour.b, 1, 1e-5) << "a point on the red-to-blue gradient";
  }
  // Both bursts run for one second in equal steps. Unequal steps could give different positions
  // even with the same seed.
  for (int i = 0; i < 30; ++i) {
    a.advance(1.0f / 30);
    b.advance(1.0f / 30);
  }
  EXPECT_EQ(a.pieces()[50].position, b.pieces()[50].position);
  EXPECT_LT(a.pieces()[0].position.y, 0) << "thrown upward first";
  // Down is positive, so a piece slowed by gravity on its way up has a growing vertical velocity.
  // It is noted here and compared a second later.
  const float rising = a.pieces()[0].velocity.y;
  for (int i = 0; i < 30; ++i) a.advance(1.0f / 30);
  EXPECT_GT(a.pieces()[0].velocity.y, rising) << "gravity pulls down";
  EXPECT_TRUE(a.emitting());
  // These two seconds bring the burst to 4 s. The last piece is born by 0.24 s and lives for 3, so
  // everything is over by then.
  for (int i = 0; i < 60; ++i) a.advance(1.0f / 30);
  EXPECT_FALSE(a.emitting());
  DrawList list;
  a.draw_tree(list);
  EXPECT_EQ(list.vertex_count(), 0u) << "every piece has faded by the end of its life";
}

TEST(Routing, PlatformInputReachesWidgetsAndWhatTheyLeaveGoesToTheGame) {
  Control root;
  root.set_pointer_filter(PointerFilter::ignore);
  auto* button = root.add(std::make_unique<Button>());
  button->set_rect({0, 0, 100, 100});
  UiRoot ui(root);
  int pressed = 0, game = 0;
  button->pressed.connect([&] { ++pressed; });
  InputRouter router;
  // The interface is asked first, and its answer decides whether the event goes on to the game. A
  // tap on the button must therefore leave the game's count at 0.
  router.set_interface([&](const InputEvent& e) { return ui.input(e); });
  router.set_game([&](const InputEvent&) { return ++game, true; });
  router.route(InputEvent::pointer({50, 50}, true, true));
  router.route(InputEvent::pointer({50, 50}, false, true));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(game, 0);
  router.route(InputEvent::pointer({300, 50}, true));
  router.route(InputEvent::key_event(Key::LEFT, true));
  EXPECT_EQ(game, 2) << "a press beside every widget, and keys, belong to the game";
}

TEST(Animation, WidgetPropertiesTweenThroughTheScene) {
  Scene scene;
  auto* panel = scene.root().add_child(std::make_unique<Panel>());
  panel->set_size({200, 100});
  panel->set_pivot(panel->size() / 2.0f);
  panel->set_scale({0.9f, 0.9f});
  panel->set_opacity(0);
  auto tween = panel->create_tween();
  tween->to(prop(panel, &Control::scale, &Control::set_scale), glm::vec2(1), 0.34)
      .curve(Curve::BACK, Ease::EASE_OUT);
  // This runs alongside the scaling and not after it. One after the other they would take 0.56 s,
  // longer than the half second of frames below.
  tween->with().to(prop(panel, &Control::opacity, &Control::set_opacity), 1.0f, 0.22);
  bool overshot = false;
  // The scale is looked at in every frame, because the overshoot lies between the start and the
  // end and is gone once the tween has finished.
  for (int i = 0; i < 30; ++i) {
    scene.frame(1.0 / 60);
    overshot = overshot || panel->scale().x > 1.0f;
  }
  EXPECT_TRUE(overshot) << "a back ease goes past its end";
  EXPECT_FLOAT_EQ(panel->scale().x, 1);
  EXPECT_FLOAT_EQ(panel->opacity(), 1);
  // Discarding the widget ends its animation without touching it.
  auto pulse = panel->create_tween();
  // A looping tween does not finish by itself, so if it has stopped after the next frame, taking
  // its widget away is what stopped it. The handle outlives the widget and can still be asked.
  pulse->to(prop(panel, &Control::tint, &Control::set_tint), glm::vec4(1.4f, 1.3f, 1, 1), 0.5).loop();
  scene.root().remove_child(panel);
  scene.frame(1.0 / 60);
  EXPECT_FALSE(pulse->running());
}

TEST_F(ScrollTest, AHorizontalAreaScrollsSidewaysOnly) {
  auto* tabs = root->add(std::make_unique<ScrollContainer>(false));
  tabs->set_rect({0, 0, 300, 70});
  auto* row = tabs->add(std::make_unique<BoxContainer>(false, 10));
  for (int i = 0; i < 4; ++i) row->add(block(150, 60));
  root->layout_tree();
  // Four children of 150 with three gaps of 10 make 630, which leaves 630 − 300 = 330 to scroll.
  // Across the scrolling direction the row fills the area's height of 70.
  EXPECT_EQ(row->size(), glm::vec2(630, 70));
  EXPECT_EQ(tabs->max_scroll(), 330);
  PointerEvent wheel = at(PointerEvent::Kind::wheel, {150, 30});
  // Only the vertical wheel is turned. The new area was added after the fixture's own and lies on
  // top of it, so it is the one that gets the event.
  wheel.wheel = {0, 2};
  ui->pointer(wheel);
  EXPECT_EQ(tabs->scroll(), 120) << "the ordinary wheel moves a sideways area sideways";
  tabs->set_scroll(1000);
  EXPECT_EQ(tabs->scroll(), 330);
}

TEST(Themes, InheritedDownTheTreeAndOverriddenPerWidget) {
  auto theme = std::make_shared<Theme>();
  theme->button_text[static_cast<std::size_t>(ButtonState::hover)] = {1, 1, 1, 1};
  theme->button_box[static_cast<std::size_t>(ButtonState::normal)].fill = {0.1f, 0.1f, 0.1f, 1};
  Control root;
  root.set_theme(theme);
  auto* row = root.add(std::make_unique<BoxContainer>(false));
  auto* button = row->add(std::make_unique<Button>("On"));
  // Addresses are compared, since it has to be the very theme set on the root and not an equal
  // copy. The row in between has none and is passed over.
  EXPECT_EQ(&button->theme(), theme.get()) << "found through a parent without a theme";
  const glm::vec4 brown(0.12f, 0.07f, 0.03f, 1);
  button->set_text_colour(ButtonState::hover, brown);
  StyleBox gold;
  gold.fill = {1, 0.78f, 0.4f, 1};
  button->set_box(ButtonState::normal, gold);
  EXPECT_EQ(button->text_colour(ButtonState::hover), brown);
  EXPECT_EQ(button->box(ButtonState::normal).fill, gold.fill);
  // Turning a toggle off takes its own looks away, and the theme's return.
  button->clear_text_colour(ButtonState::hover);
  button->clear_box(ButtonState::normal);
  EXPECT_EQ(button->text_colour(ButtonState::hover), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(button->box(ButtonState::normal).fill, glm::vec4(0.1f, 0.1f, 0.1f, 1));
  // A theme lower down wins for its subtree only.
  auto inner = std::make_shared<Theme>();
  // The button looks upward and stops at the first theme it meets, which is now the row's. The
  // root above is not affected.
  row->set_theme(inner);
  EXPECT_EQ(&button->theme(), inner.get());
  EXPECT_EQ(&root.theme(), theme.get());
}

TEST(Labels, TextIsCentredVerticallyAndAlignedInTheLabel) {
  Label label("Moves");
  label.set_theme(test_theme());
  label.set_font_size(30);
  label.set_align(HAlign::right);
  // Gives the label a new height, draws it and returns the corners of the smallest rectangle
  // around its vertices. Both corners start far beyond any real value, so the first vertex
  // replaces them.
  auto extent = [&](float height) {
    label.set_rect({0, 0, 300, height});
    DrawList list;
    label.draw_tree(list);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : list.batches()[0].vertices) {
      lo = glm::min(lo, v.pos);
      hi = glm::max(hi, v.pos);
    }
    return std::make_pair(lo, hi);
  };
  const auto [lo, hi] = extent(120);
  const auto [lo2, hi2] = extent(200);
  EXPECT_NEAR(lo2.y - lo.y, 40, 1e-3) << "80 more units of height move the text down by half of them";
  EXPECT_NEAR(hi2.x, hi.x, 1e-3);
  // The quads reach past the letters by the field's margin (a few units).
  EXPECT_GT(hi.x, 295);
  EXPECT_LT(hi.x, 310);
  // Top alignment in a label 200 high has to start above the text centred in one 120 high, since
  // no free space is left over it.
  label.set_centred_vertically(false);
  EXPECT_LT(extent(200).first.y, lo.y) << "set at the top";
}

namespace {

// A widget that counts how often the tree lays it out and draws it.
class Counting : public Control {
 public:
  int layouts = 0, draws = 0;

 protected:
  // The base class is not called: this widget has no children and paints nothing, it only records
  // that it was asked.
  void layout_children() override { ++layouts; }
  void draw(Painter&) override { ++draws; }
};

// A small screen run the lazy way, as the game's frame loop does.
struct LazyScreen {
  // Members are built in this order, so the scene has to come first, then the root widget, then
  // its children. The UiRoot is last because it is given the finished root.
  Scene scene;
  Control* root = scene.root().add_child(std::make_unique<Control>());
  Counting* probe = root->add(std::make_unique<Counting>());
  Label* label = root->add(std::make_unique<Label>("Moves"));
  Label* title = root->add(std::make_unique<Label>("Title"));  // cut to its box: one line whatever the text
  Button* button = root->add(std::make_unique<Button>("Play"));
  ScrollContainer* area = root->add(std::make_unique<ScrollContainer>(true));
  UiRoot ui{*root};

  // Ends with one full frame, so that a test starts from a screen already laid out and recorded
  // and sees only its own changes. The block of 500 in an area of 100 leaves 400 to scroll.
  LazyScreen() {
    root->set_theme(test_theme());
    root->set_pointer_filter(PointerFilter::ignore);
    title->set_overflow(Label::Overflow::ellipsis);
    title->set_rect({0, 200, 150, 40});
    button->set_rect({0, 100, 200, 80});
    area->set_rect({300, 0, 200, 100});
    area->add(block(200, 500));
    ui.set_viewport({800, 600});
    frame();
  }
  // One frame: lay out if asked, record if anything changed.
  void frame() {
    // Layout comes before recording, because the drawing uses the positions it produces.
    ui.update();
    ui.record(1.0f);
  }
};

}  // namespace

TEST(ChangeTracking, AnUnchangedScreenIsNeitherLaidOutNorRecordedAgain) {
  LazyScreen s;
  const int layouts = s.probe->layouts, draws = s.probe->draws;
  for (int i = 0; i < 5; ++i) {
    // The scene keeps running while nothing moves. Passing time alone must not mark the screen as
    // changed.
    s.scene.frame(1.0 / 60);
    EXPECT_FALSE(s.ui.dirty());
    s.frame();
  }
  EXPECT_EQ(s.probe->layouts, layouts);
  EXPECT_EQ(s.probe->draws, draws);
  // Asking again at the same scale gives back the kept recording and does not call the widgets'
  // drawing.
  const DrawList* kept = &s.ui.record(1.0f);
  EXPECT_GT(kept->vertex_count(), 0u) << "the kept drawing is still the whole screen";
  // Another display scale changes every fringe's width: recorded again.
  s.ui.record(0.5f);
  EXPECT_EQ(s.probe->draws, draws + 1);
}

TEST(ChangeTracking, ChangesLayOutOrRedrawAsTheyNeed) {
  struct Case {
    const char* change;
    std::function<void(LazyScreen&)> make;
    // Whether the change needs a new layout, and whether it needs a new drawing. A change to the
    // room a widget needs asks for both, one that only alters its look or place for the drawing
    // alone.
    bool layout, redraw;
  };
  const Case cases[] = {
      {"new text", [](LazyScreen& s) { s.label->set_text("Time"); }, true, true},
      {"the same text", [](LazyScreen& s) { s.label->set_text("Moves"); }, false, false},
      {"a text needing the same room", [](LazyScreen& s) { s.title->set_text("A much longer title"); }, false,
       true},
      {"a colour",
       [](LazyScreen& s) {
         s.label->set_colour({1, 0, 0, 1});
       },
       false, true},
      {"an opacity", [](LazyScreen& s) { s.button->set_opacity(0.5f); }, false, true},
      {"a move",
       [](LazyScreen& s) {
         s.button->set_position({10, 100});
       },
       false, true},
      {"a minimum size",
       [](LazyScreen& s) {
         s.button->set_min_size({300, 90});
       },
       true, true},
      {"a hidden widget", [](LazyScreen& s) { s.label->set_visible(false); }, true, true},
      {"a new child", [](LazyScreen& s) { s.root->add(block(10, 10)); }, true, true},
      {"a child freed",
       [](LazyScreen& s) {
         s.label->queue_free();
         // Freeing is only queued by the call before, and the child leaves the tree when the scene
         // runs its next frame.
         s.scene.frame(1.0 / 60);
       },
       true, true},
      {"hovering a button",
       [](LazyScreen& s) {
         s.ui.pointer(at(PointerEvent::Kind::motion, {50, 140}));
       },
       false, true},
      {"scrolling", [](LazyScreen& s) { s.area->set_scroll(120); }, false, true},
      {"a disabled button", [](LazyScreen& s) { s.button->set_disabled(true); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new screen for every case, so a change cannot hide behind the one before it.
    LazyScreen s;
    const int layouts = s.probe->layouts, draws = s.probe->draws;
    c.make(s);
    EXPECT_EQ(s.ui.dirty(), c.layout || c.redraw);
    s.frame();
    // Checks that the count grew, not by how much, so a change may cause more than one layout in
    // its frame.
    EXPECT_EQ(s.probe->layouts > layouts, c.layout);
    EXPECT_EQ(s.probe->draws > draws, c.redraw);
    s.frame();
    EXPECT_FALSE(s.ui.dirty()) << "one frame takes the change in";
  }
}

namespace {

// Where a widget's own drawing (its subtree's) lands, in its parent's units.
std::optional<Rect2D> drawn_bounds(Control* c) {
  // The widget is drawn without its parents, so its own position counts but theirs do not. Each
  // vertex joins as a rectangle of no size. A widget that draws nothing, such as a hidden one,
  // gives no bounds at all.
  DrawList list;
  c->draw_tree(list);
  std::optional<Rect2D> bounds;
  for (const DrawBatch& b : list.batches())
    for (const Vertex2D& v : b.vertices) bounds = united(bounds, Rect2D{v.pos.x, v.pos.y, 0, 0});
  return bounds;
}

// Nothing is held by anything, even by nothing, but a missing outer rectangle holds no real one.
// Shared edges still count as inside.
bool holds(const std::optional<Rect2D>& outer, const std::optional<Rect2D>& inner) {
  if (!inner) return true;
  return outer && outer->x <= inner->x && outer->y <= inner->y &&
         outer->x + outer->w >= inner->x + inner->w && outer->y + outer->h >= inner->y + inner->h;
}

// The comparisons are strict, so two areas that only touch along an edge do not meet.
bool meets(const std::optional<Rect2D>& a, const Rect2D& b) {
  return a && a->x < b.x + b.w && b.x < a->x + a->w && a->y < b.y + b.h && b.y < a->y + a->h;
}

}  // namespace

TEST(ChangeTracking, TheChangedAreaHoldsWhatChangedAndStaysClearOfTheRest) {
  const Rect2D left_side{0, 0, 290, 600}, scroll_area{300, 0, 200, 100};
  struct Case {
    const char* change;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    Control* (*widget)(LazyScreen&);  // whose drawing changes
    std::function<void(LazyScreen&)> make;
    bool shows;       // whether the picture changes at all
    Rect2D clear_of;  // an area the change must leave alone
  };
  const auto label = [](LazyScreen& s) -> Control* { return s.label; };
  const auto title = [](LazyScreen& s) -> Control* { return s.title; };
  const auto button = [](LazyScreen& s) -> Control* { return s.button; };
  const auto content = [](LazyScreen& s) -> Control* { return s.area->controls()[0]; };
  const Case cases[] = {
      {"new text", label, [](LazyScreen& s) { s.label->set_text("Time"); }, true, scroll_area},
      {"the same text", label, [](LazyScreen& s) { s.label->set_text("Moves"); }, false, scroll_area},
      {"a text needing the same room", title, [](LazyScreen& s) { s.title->set_text("A much longer title"); },
       true, scroll_area},
      {"a colour", label,
       [](LazyScreen& s) {
         s.label->set_colour({1, 0, 0, 1});
       },
       true, scroll_area},
      {"an opacity", button, [](LazyScreen& s) { s.button->set_opacity(0.5f); }, true, scroll_area},
      {"a move", button,
       [](LazyScreen& s) {
         s.button->set_position({10, 110});
       },
       true, scroll_area},
      {"a hidden widget", label, [](LazyScreen& s) { s.label->set_visible(false); }, true, scroll_area},
      {"hovering a button", button,
       [](LazyScreen& s) {
         s.ui.pointer(at(PointerEvent::Kind::motion, {50, 140}));
       },
       true, scroll_area},
      {"scrolling", content, [](LazyScreen& s) { s.area->set_scroll(30); }, true, left_side},
      {"a redraw mark that changes nothing", button, [](LazyScreen& s) { s.button->queue_redraw(); }, false,
       scroll_area},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    LazyScreen s;
    // Something to see in the scrolled content, and a hovered button that looks different.
    auto* stripe = s.area->controls()[0]->add(std::make_unique<ColourRect>(glm::vec4(1, 1, 0, 1)));
    stripe->set_rect({0, 20, 200, 40});
    // A copy of the test theme with red hover text. Without a visible difference, hovering would
    // redraw the same picture and there would be no changed area to check.
    auto hover = std::make_shared<Theme>(*test_theme());
    hover->button_text[static_cast<std::size_t>(ButtonState::hover)] = {1, 0, 0, 1};
    s.button->set_theme(hover);
    s.frame();
    // Takes away what the first recording and the setup above left behind, so the next answer
    // covers the case's change alone.
    s.ui.take_changed();
    Control* w = c.widget(s);
    // Scrolled content is drawn offset and cut to its area.
    const auto on_screen = [&](std::optional<Rect2D> r) -> std::optional<Rect2D> {
      if (!r || w != content(s)) return r;
      // The stripe lies at 20 to 60 in the content. Scrolled by 30 it moves to −10 to 30 and is
      // cut to 0 to 30, and the area's place adds 300 across.
      const float top = r->y - s.area->scroll();
      const float y0 = std::max(top, 0.0f), y1 = std::min(top + r->h, 100.0f);
      return Rect2D{r->x + 300, y0, r->w, y1 - y0};
    };
    const auto before = on_screen(drawn_bounds(w));
    c.make(s);
    s.frame();
    const auto after = on_screen(drawn_bounds(w));
    const std::optional<Rect2D> changed = s.ui.take_changed();
    EXPECT_EQ(changed.has_value(), c.shows);
    // With no change expected there is no rectangle to compare, and the previous line has already
    // checked that none came.
    if (!c.shows) continue;
    EXPECT_TRUE(holds(changed, before)) << "where it was drawn";
    EXPECT_TRUE(holds(changed, after)) << "where it is drawn now";
    EXPECT_FALSE(meets(changed, c.clear_of));
    EXPECT_FALSE(s.ui.take_changed()) << "taken once";
  }
}

TEST(ChangeTracking, ChangesRecordedBeforeTheyAreDrawnAddUp) {
  LazyScreen s;
  EXPECT_TRUE(holds(s.ui.take_changed(), Rect2D{0, 0, 800, 600})) << "all of it before the first drawing";
  s.label->set_colour({1, 0, 0, 1});
  // This frame is recorded but its changed area is not taken. The next frame must add to it, or
  // the label would keep its old colour on the screen.
  s.frame();
  s.button->set_opacity(0.5f);
  s.frame();
  const std::optional<Rect2D> both = s.ui.take_changed();
  EXPECT_TRUE(holds(both, drawn_bounds(s.label)));
  EXPECT_TRUE(holds(both, drawn_bounds(s.button)));
  s.frame();
  EXPECT_FALSE(s.ui.take_changed()) << "nothing recorded since";
  // Against what was drawn: a change undone before the next drawing is none.
  const glm::vec4 was = s.label->colour();
  // Two frames are recorded, one with the new colour and one with the old. Compared with the last
  // drawing taken, the second is the same, so nothing needs drawing again.
  s.label->set_colour({0, 1, 0, 1});
  s.frame();
  s.label->set_colour(was);
  s.frame();
  EXPECT_FALSE(s.ui.take_changed());
  // A frame drawn whole leaves nothing to draw again.
  s.button->set_opacity(1.0f);
  s.frame();
  // Tells the root that the whole recording has been drawn, which settles the change just as
  // taking the area does.
  s.ui.drawn();
  EXPECT_FALSE(s.ui.take_changed());
}

TEST(ChangeTracking, CallsWaitingForALayoutSeeItsSizesBeforeTheFrameIsDrawn) {
  LazyScreen s;
  auto* panel = s.root->add(std::make_unique<Panel>());
  panel->add(block(400, 100));
  glm::vec2 seen(0.0f);
  int draws_before_call = -1;
  // Waits for the next update. The first layout makes the panel 400 + 60 = 460 by 100 + 48 = 148,
  // and that is what the call sees. The child added inside the call makes the panel 500 + 60 = 560
  // wide. The height stays at 148, since children of a panel share its room and only the tallest
  // counts.
  s.ui.after_layout([&] {
    seen = panel->size();
    draws_before_call = s.probe->draws;
    // A waiting call that moves things gets them laid out before update returns.
    panel->add(block(500, 10));
  });
  // A waiting call marks the root as needing work, or a loop that skips unchanged frames would
  // leave it waiting.
  EXPECT_TRUE(s.ui.dirty());
  const int draws = s.probe->draws;
  EXPECT_TRUE(s.ui.update());
  EXPECT_EQ(seen, glm::vec2(460, 148)) << "the margins of the test theme around the block";
  EXPECT_EQ(draws_before_call, draws) << "the call ran before the frame was recorded";
  EXPECT_EQ(panel->size(), glm::vec2(560, 148));
  // Measuring lays out without running waiting calls.
  bool ran = false;
  // Waits through the measuring and runs at the update after it, so measuring in between does not
  // use it up.
  s.ui.after_layout([&] { ran = true; });
  s.ui.measure();
  EXPECT_FALSE(ran);
  s.ui.update();
  EXPECT_TRUE(ran);
}

TEST(ChangeTracking, MotionWithoutATweenKeepsTheFrameLoopAwake) {
  LazyScreen s;
  auto* burst = s.root->add(
      std::make_unique<Particles2D>(ParticleSettings{.amount = 4, .explosiveness = 1, .lifetime = 0.5f}, 1));
  burst->start();
  s.scene.frame(1.0 / 60);
  EXPECT_TRUE(s.scene.busy()) << "confetti in flight";
  // Forty frames are about 0.67 s, longer than the half second the pieces live. All of them start
  // at once here, because the explosiveness is 1.
  for (int i = 0; i < 40; ++i) s.scene.frame(1.0 / 60);
  EXPECT_FALSE(burst->emitting());
  s.scene.frame(1.0 / 60);
  EXPECT_FALSE(s.scene.busy()) << "landed confetti lets the loop sleep";
  // A touch fling of the scroll area coasts on without a tween.
  s.ui.pointer(at(PointerEvent::Kind::press, {400, 90}, true));
  for (int i = 1; i <= 4; ++i) {
    s.ui.pointer(at(PointerEvent::Kind::motion, {400, 90.0f - 20 * i}, true));
    s.scene.frame(1.0 / 60);
  }
  s.ui.pointer(at(PointerEvent::Kind::release, {400, 10}, true));
  s.scene.frame(1.0 / 60);
  EXPECT_TRUE(s.scene.busy());
  EXPECT_TRUE(s.ui.dirty());
}

TEST_F(ScrollTest, AnInsetGrabberKeepsClearOfTheContent) {
  auto theme = std::make_shared<Theme>();
  // The fill gives the grabber something to draw, so its vertices can be found in the recording.
  theme->scroll_grabber.fill = {1, 1, 1, 1};
  theme->scroll_grabber_width = 6;
  root->set_theme(theme);
  area->set_bar_inset(true);
  ui->layout();
  // The strip is as wide as the grabber: 300 − 6 = 294 is left for the content, and the least
  // width of the area grows from 100 to 106.
  EXPECT_EQ(list->size().x, 294) << "the content leaves the grabber's strip";
  EXPECT_EQ(area->combined_min_size().x, 106) << "and the area needs it on top of the content";
  DrawList drawn;
  ui->draw(drawn);
  // The grabber is the last shape drawn: every one of its vertices lies in the strip.
  const auto& batches = drawn.batches();
  // The last two triangles of the last batch belong to the grabber. The small tolerance leaves
  // room for a soft edge.
  const auto& last = batches.back().vertices;
  ASSERT_GE(last.size(), 6u);
  for (std::size_t i = last.size() - 6; i < last.size(); ++i) EXPECT_GE(last[i].pos.x, 294 - 1.01f) << i;
  area->set_bar_inset(false);
  ui->layout();
  EXPECT_EQ(list->size().x, 300) << "without the inset the grabber is drawn over the content";
}

// A button's text that does not fit gives up size down to its least, and
// only then is cut; one that fits keeps its size.
TEST(ButtonText, ALongTextIsDrawnSmallerBeforeItIsCut) {
  Button b("Next picture");
  b.set_font(fonts().font(750));
  b.set_font_size(30);
  b.set_least_font_size(20);
  b.set_ellipsis(true);
  StyleBox box;
  box.set_margins(26, 14, 26, 14);
  b.set_box(ButtonState::normal, box);
  // The text's width at full size is measured with the real font, and the cases are fractions of
  // it, so they do not depend on how wide the letters are.
  const float natural = TextLayout::measure(*b.font(), b.text(), 30);
  struct Case {
    const char* what;
    float inner;  // the room inside the margins
    float size;
  } cases[] = {
      {"room to spare", natural + 40, 30},
      {"a little short", natural * 0.8f, 24},
      {"far too short", natural * 0.5f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The margins take 26 on both sides, so 52 is added to get the wanted room inside. With 0.8 of
    // the natural width the size becomes 30 × 0.8 = 24. With half of it 15 would be needed, which
    // is below the least size, so it stays at 20.
    b.set_size({c.inner + 52, 80});
    EXPECT_NEAR(b.shown_font_size(), c.size, 1e-3);
    // Down at its least, the text no longer fits and is cut instead.
    const bool fits = TextLayout::measure(*b.font(), b.text(), b.shown_font_size()) <= c.inner + 1e-3f;
    // Only the case held at the least size still does not fit. At 24 the text just fills the room.
    EXPECT_EQ(fits, c.size > 20);
  }
  EXPECT_EQ(b.font_size(), 30) << "its own size stays what was set";
}
