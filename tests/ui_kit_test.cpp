// The interface kit: shared faces and theme, the style boxes of panels and
// buttons in every state and accent, the widget factories (round icon
// buttons, star rows, the logo, rounded pictures), the hover sound and the
// pop-in entrance.

#include "hud_fixture.h"
#include "kit/colour.h"
#include "kit/ui.h"

#include "core/scene.h"
#include "render/material.h"
#include "ui/panel.h"

namespace {

using eng::ButtonState;
using hud_test::HudTest;

// Compares the four components one at a time with a tolerance of 0.001, because the expected
// values are rounded decimals while the kit's come out of float arithmetic. A failure names the
// part of the look and the index of the component that differs, 3 being the alpha.
void expect_colour(glm::vec4 got, glm::vec4 want, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << what << " component " << i;
}

// Faces and the theme are compared as handles, so an equal-looking copy would fail: asking twice
// for weight 650 has to give the same object. Leaving out the weight means 500, which is also the
// theme's body face.
TEST(UiKit, FacesAndTheThemeAreSharedAndTheThemeCarriesTheKitsLooks) {
  EXPECT_EQ(Ui::font(650), Ui::font(650));
  EXPECT_NE(Ui::font(650), Ui::font(750));
  EXPECT_EQ(Ui::font(), Ui::font(500));
  EXPECT_EQ(Ui::font(800)->weight(), 800);
  const eng::ThemeRef theme = Ui::theme();
  EXPECT_EQ(theme, Ui::theme());
  EXPECT_EQ(theme->font, Ui::font(500));
  EXPECT_EQ(theme->font_size, 26);
  EXPECT_EQ(theme->button_font, Ui::font(650));
  EXPECT_EQ(theme->button_font_size, 28);
  // Read by the state's index, so the order of this list has to match the order of the states in
  // the enum. The grey in fourth place is the colour a disabled primary button is expected to take
  // from the theme further down.
  const glm::vec4 text_by_state[] = {Ui::TEXT, {1, 1, 1, 1}, Ui::GOLD, {0.5f, 0.5f, 0.55f, 1}, Ui::TEXT};
  for (std::size_t s = 0; s < eng::BUTTON_STATES; ++s)
    expect_colour(theme->button_text[s], text_by_state[s], "text");
  EXPECT_EQ(theme->label_outline, 4);
  expect_colour(theme->label_outline_colour, {0.02f, 0.015f, 0.03f, 0.75f}, "outline");
  expect_colour(theme->slider_fill.fill, Ui::GOLD, "slider fill");
  EXPECT_EQ(theme->slider_track.margin.y, 6);
  // Asserted rather than expected, because a check below reads through the handle's picture.
  ASSERT_TRUE(theme->slider_handle) << "made once a GL context exists";
  EXPECT_EQ(theme->slider_handle_size, 34) << "shown 34 units across";
  EXPECT_EQ(theme->slider_handle->width(), 3 * 34) << "from a picture sharp at three pixels a unit";
}

// The expected numbers follow from the accent. Gold's green is 0.78: a tenth of the way to white
// gives 0.78 + 0.22 × 0.1 = 0.802 for the hover fill, and a fifth toward black gives 0.624 when
// pressed. The border is the accent moved a quarter toward white, 0.835, or by 0.4 under the
// pointer, 0.868. Pressing changes the fill only.
TEST(UiKit, ButtonBoxesInEveryStateAndAccent) {
  struct Case {
    glm::vec4 accent;
    ButtonState state;
    glm::vec4 fill, border;
  } cases[] = {
      {Ui::GOLD, ButtonState::normal, {1.0f, 0.78f, 0.4f, 1}, {1.0f, 0.835f, 0.55f, 1}},
      {Ui::GOLD, ButtonState::hover, {1.0f, 0.802f, 0.46f, 1}, {1.0f, 0.868f, 0.64f, 1}},
      {Ui::GOLD, ButtonState::pressed, {0.8f, 0.624f, 0.32f, 1}, {1.0f, 0.835f, 0.55f, 1}},
      {Ui::PEACH, ButtonState::normal, {1.0f, 0.56f, 0.42f, 1}, {1.0f, 0.67f, 0.565f, 1}},
      {Ui::PEACH, ButtonState::hover, {1.0f, 0.604f, 0.478f, 1}, {1.0f, 0.736f, 0.652f, 1}},
      {Ui::PEACH, ButtonState::pressed, {0.8f, 0.448f, 0.336f, 1}, {1.0f, 0.67f, 0.565f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    const eng::StyleBox b = Ui::button_box(c.state, true, c.accent);
    expect_colour(b.fill, c.fill, "fill");
    expect_colour(b.border_colours[0], c.border, "border");
    // The shadow keeps the accent's own red, green and blue in these states, not those of the
    // lightened or darkened fill.
    expect_colour(b.shadow_colour, {c.accent.r, c.accent.g, c.accent.b, 0.3f}, "shadow");
    EXPECT_EQ(b.shadow_size, 16);
    EXPECT_EQ(b.shadow_offset, glm::vec2(0, 4));
    EXPECT_EQ(b.radius, glm::vec4(24));
    EXPECT_EQ(b.border_width, glm::vec4(2));
    EXPECT_EQ(b.margin, glm::vec4(26, 14, 26, 14));
  }
  // Plain boxes: white glass, the border staying white at 0.16 under the pointer.
  struct Plain {
    ButtonState state;
    float fill, border;
  } plain[] = {{ButtonState::normal, 0.08f, 0.16f},
               {ButtonState::hover, 0.14f, 0.16f},
               {ButtonState::pressed, 0.04f, 0.16f},
               {ButtonState::disabled, 0.04f, 0.08f}};
  for (const Plain& p : plain) {
    const eng::StyleBox b = Ui::button_box(p.state, false);
    expect_colour(b.fill, {1, 1, 1, p.fill}, "plain fill");
    // The box checks in these tests look at sides 0, 1, 2 and 3 of the border between them, so a
    // border coloured on its first side only would not get through.
    expect_colour(b.border_colours[2], {1, 1, 1, p.border}, "plain border");
    EXPECT_EQ(b.shadow_colour.a, 0) << "plain buttons cast no shadow";
  }
  // Focus: the ring drawn over a focused control, a light border only, so
  // the control shows through; disabled primary: faint, but with the
  // accent's shadow.
  for (bool primary : {false, true}) {
    const eng::StyleBox focus = Ui::button_box(ButtonState::focus, primary);
    EXPECT_FALSE(focus.draw_fill);
    expect_colour(focus.border_colours[0], Ui::TEXT, "focus ring");
    EXPECT_EQ(focus.border_width, glm::vec4(4));
    EXPECT_EQ(focus.shadow_colour.a, 0);
  }
  // No accent is passed here, so the gold in the expected shadow also checks that gold is the
  // default.
  const eng::StyleBox disabled = Ui::button_box(ButtonState::disabled, true);
  expect_colour(disabled.fill, {1, 1, 1, 0.04f}, "disabled fill");
  expect_colour(disabled.border_colours[1], {1, 1, 1, 0.08f}, "disabled border");
  expect_colour(disabled.shadow_colour, {1, 0.78f, 0.4f, 0.3f}, "disabled shadow");
}

TEST(UiKit, PanelBoxesAndLightening) {
  const eng::StyleBox p = Ui::panel_box();
  expect_colour(p.fill, {0.045f, 0.04f, 0.065f, 0.8f}, "fill");
  expect_colour(p.border_colours[3], Ui::EDGE, "border");
  EXPECT_EQ(p.border_width, glm::vec4(2));
  EXPECT_EQ(p.radius, glm::vec4(28));
  expect_colour(p.shadow_colour, {0, 0, 0, 0.35f}, "shadow");
  EXPECT_EQ(p.shadow_size, 22);
  EXPECT_EQ(p.shadow_offset, glm::vec2(0, 6));
  EXPECT_EQ(p.margin, glm::vec4(30, 24, 30, 24));
  // The two arguments replace the alpha of the fill and the corner radius, which are 0.8 and 28 in
  // the plain call above.
  const eng::StyleBox sheet = Ui::panel_box(0.86f, 34);
  EXPECT_NEAR(sheet.fill.a, 0.86f, 1e-6);
  EXPECT_EQ(sheet.radius, glm::vec4(34));
  // Lightening moves red, green and blue part of the way to 1 and keeps the alpha: 0.2 + 0.8 × 0.5
  // = 0.6. White has no way left to go. Darkening scales by what remains: 0.5 × 0.8 = 0.4.
  expect_colour(lighten({1, 1, 1, 0.5f}, 0.3f), {1, 1, 1, 0.5f}, "white stays white");
  expect_colour(lighten({0.2f, 0.4f, 0, 0.7f}, 0.5f), {0.6f, 0.7f, 0.5f, 0.7f}, "halfway to white");
  expect_colour(darken({0.5f, 1, 0.2f, 0.4f}, 0.2f), {0.4f, 0.8f, 0.16f, 0.4f}, "a fifth toward black");
}

TEST(UiKit, PrimaryStylingAndTheFaceOfEachKindOfButton) {
  // The size can be read before a theme is set, but the face of a plain button is looked up in its
  // theme, so the theme has to be in place before the face is checked.
  auto plain = Ui::button("Menu");
  EXPECT_EQ(plain->font_size(), 28) << "the default size, set on the button";
  plain->set_theme(Ui::theme());
  EXPECT_EQ(plain->font(), Ui::font(650)) << "the theme's face";
  auto primary = Ui::button("Play", true, Ui::GOLD, 36);
  primary->set_theme(Ui::theme());
  EXPECT_EQ(primary->font(), Ui::font(750));
  EXPECT_EQ(primary->font_size(), 36);
  // The dark text is the button's own in these four states. Disabled is left out of the loop
  // because there the theme's colour shows through.
  for (ButtonState s : {ButtonState::normal, ButtonState::hover, ButtonState::pressed, ButtonState::focus})
    expect_colour(primary->text_colour(s), {0.12f, 0.07f, 0.03f, 1}, "dark text");
  expect_colour(primary->text_colour(ButtonState::disabled), {0.5f, 0.5f, 0.55f, 1},
                "the theme's disabled text");
  expect_colour(primary->box(ButtonState::normal).fill, Ui::GOLD, "gold fill");
  EXPECT_FALSE(primary->box(ButtonState::focus).draw_fill) << "the theme's focus box";
}

TEST(UiKit, RoundIconButtonsAreCirclesWithTheirIconInTheMiddle) {
  auto b = Ui::icon_button("eye", 84);
  // The icon's side is 84 × 0.46 = 38.64 and its stroke a tenth of that. Centring leaves (84 −
  // 38.64) / 2 = 22.68 on the left, and the vertical check adds half the icon's height to its top
  // to land on 42, the middle of the button.
  EXPECT_EQ(b->combined_min_size(), glm::vec2(84, 84));
  ASSERT_TRUE(b->icon);
  EXPECT_EQ(b->icon->kind, "eye");
  EXPECT_NEAR(b->icon->size().x, 38.64f, 1e-4);
  EXPECT_NEAR(b->icon->stroke_width(), 3.864f, 1e-4);
  EXPECT_NEAR(b->icon->position().x, 22.68f, 1e-4);
  EXPECT_NEAR(b->icon->position().y + b->icon->size().y / 2, 42, 1e-4) << "centred";
  // Hovering only makes the fill denser, pressing also warms its colour, and disabling keeps the
  // normal fill but halves the border's alpha from 0.16 to 0.08.
  struct Case {
    ButtonState state;
    glm::vec4 fill;
    float border;
  } cases[] = {{ButtonState::normal, {0.05f, 0.045f, 0.07f, 0.62f}, 0.16f},
               {ButtonState::hover, {0.05f, 0.045f, 0.07f, 0.75f}, 0.16f},
               {ButtonState::pressed, {0.15f, 0.12f, 0.08f, 0.8f}, 0.16f},
               {ButtonState::disabled, {0.05f, 0.045f, 0.07f, 0.62f}, 0.08f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    const eng::StyleBox& box = b->box(c.state);
    expect_colour(box.fill, c.fill, "fill");
    expect_colour(box.border_colours[0], {1, 1, 1, c.border}, "border");
    EXPECT_EQ(box.radius, glm::vec4(42));
    EXPECT_EQ(box.margin, glm::vec4(0));
  }
  EXPECT_EQ(Ui::icon_button("close", 68)->box(ButtonState::normal).radius, glm::vec4(34));
  EXPECT_EQ(Ui::icon_button("gear", 75)->box(ButtonState::normal).radius, glm::vec4(37))
      << "the whole part of half";
}

TEST(UiKit, StarRowsFillFromTheLeft) {
  // The third number is how many stars are lit: the count, but no more than the total, so 5 of 3
  // lights three.
  struct Case {
    int count, total;
    int gold;
  } cases[] = {{2, 3, 2}, {0, 3, 0}, {3, 3, 3}, {5, 3, 3}, {1, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto row = Ui::stars(c.count, 28, c.total);
    EXPECT_EQ(row->pointer_filter(), eng::PointerFilter::ignore);
    EXPECT_EQ(row->spacing(), 3) << "the whole part of 28 × 0.12";
    const auto icons = row->controls();
    // The number of icons is asserted first because the loop indexes the list up to the total.
    ASSERT_EQ(static_cast<int>(icons.size()), c.total);
    for (int i = 0; i < c.total; ++i) {
      auto* star = static_cast<Icon*>(icons[static_cast<std::size_t>(i)]);
      EXPECT_EQ(star->kind, "star");
      EXPECT_EQ(star->size(), glm::vec2(28));
      expect_colour(star->color, i < c.gold ? Ui::GOLD : glm::vec4(1, 1, 1, 0.22f), "star");
    }
  }
}

TEST_F(HudTest, TheLogoScalesAndFollowsTheLanguage) {
  open({.args = {"--lang=ru"}});
  // At half scale the number is 95, half of the 190 that the default logo shows at the end of this
  // test. The negative spacing pulls the number up under the title.
  auto logo = Ui::logo(0.5f);
  EXPECT_EQ(logo->spacing(), -13);
  const auto lines = logo->controls();
  ASSERT_EQ(lines.size(), 2u);
  auto* title = static_cast<eng::Label*>(lines[0]);
  auto* big = static_cast<eng::Label*>(lines[1]);
  EXPECT_EQ(title->text(), "ВАРЛО  КВЕНДРА");
  EXPECT_EQ(title->font_size(), 26);
  EXPECT_EQ(big->text(), "15");
  EXPECT_EQ(big->font_size(), 95);
  EXPECT_EQ(big->font(), Ui::font(900));
  expect_colour(big->colour(), Ui::GOLD, "the big number");
  EXPECT_EQ(logo->pointer_filter(), eng::PointerFilter::ignore);
  EXPECT_EQ(title->outline_size(), 5);
  EXPECT_EQ(big->outline_size(), 8);
  expect_colour(big->outline_colour(), {0.25f, 0.12f, 0.02f, 0.85f}, "the number's outline");
  const auto gold = std::dynamic_pointer_cast<eng::Material>(big->material());
  ASSERT_TRUE(gold && gold->program());
  EXPECT_TRUE(gold->program()->params().size() == 1) << "only the atlas: nothing from the code";
  // New logos are built after the switch, so this shows that building one reads the current
  // language. The logo made earlier is not looked at again.
  Game::get().lang = "en";
  EXPECT_EQ(static_cast<eng::Label*>(Ui::logo()->controls()[0])->text(), "VARLO  QUENDRA");
  EXPECT_EQ(static_cast<eng::Label*>(Ui::logo()->controls()[1])->font_size(), 190);
}

TEST_F(HudTest, PicturesAreRoundedThroughTheirOwnFrame) {
  open();
  auto a = Ui::photo_rect(Photos::thumb("forest"), 100, 0.16f);
  auto b = Ui::photo_rect(Photos::thumb("forest"), 199, 0.09f);
  EXPECT_EQ(a->combined_min_size(), glm::vec2(100));
  EXPECT_EQ(a->pointer_filter(), eng::PointerFilter::ignore);
  const auto frame = std::dynamic_pointer_cast<eng::Material>(a->material());
  ASSERT_TRUE(frame && frame->program());
  // The two pictures share the same thumbnail but have different radii. With one material between
  // them the second radius would replace the first.
  EXPECT_NEAR(a->material()->value("radius")->x, 0.16f, 1e-6);
  EXPECT_NEAR(b->material()->value("radius")->x, 0.09f, 1e-6);
  EXPECT_NE(a->material(), b->material()) << "each picture has its own frame";
  EXPECT_EQ(a->material()->value("dim")->x, 0) << "not dimmed unless asked";
  // The handle disc: opaque in the middle, clear in the corners, a soft rim between.
  const eng::Image disc = Ui::_circle_tex(34, {1, 0.98f, 0.94f, 1});
  // The middle of a disc 34 pixels wide is at (17, 17). Pixel (0, 17) sits on its left edge, where
  // the circle covers only part of the pixel, hence an alpha between the two ends.
  EXPECT_EQ(disc.pixel(17, 17)[3], 255);
  EXPECT_EQ(disc.pixel(0, 0)[3], 0);
  const int rim = disc.pixel(0, 17)[3];
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255);
}

TEST_F(HudTest, ButtonsSoundWhenThePointerEntersThem) {
  Hud& ui = open();
  // Counts the hover sounds now playing. The test compares this with the count just before the
  // pointer enters, so a sound still ringing from earlier does not spoil the result.
  const auto hovers = [this] {
    const auto names = sounding();
    return std::count(names.begin(), names.end(), "hover");
  };
  for (auto* made : {static_cast<eng::Button*>(ui.layers().modal->add(Ui::button("Hi"))),
                     static_cast<eng::Button*>(ui.layers().modal->add(Ui::icon_button("gear", 84)))}) {
    made->set_rect({300, 300, 120, 120});
    ui.settle();
    // The pointer has to be outside the button first, or the move to its centre at (360, 360)
    // would not count as entering.
    move({10, 10});
    step(0.1);
    const auto before = hovers();
    move({360, 360});
    EXPECT_EQ(hovers(), before + 1);
    // The volume setting is a linear factor turned into decibels: at full volume 20 × log10(0.2)
    // is about −14 dB.
    EXPECT_NEAR(playing("hover")->level_db(), 20 * std::log10(0.2 * Game::get().sfx_volume), 1e-6);
    move({10, 10});
    // Freed at the end of its turn, with a zero-length step to let that happen, because the next
    // button is put on the same rectangle.
    made->queue_free();
    step(0);
  }
}

TEST_F(HudTest, PopInGrowsFromTheCentreAfterItsDelay) {
  Hud& ui = open();
  auto* panel = ui.layers().modal->add(std::make_unique<eng::Panel>());
  panel->set_rect({100, 100, 200, 80});
  Ui::pop_in(panel, 0.1);
  EXPECT_EQ(panel->pivot(), glm::vec2(100, 40));
  EXPECT_EQ(panel->scale(), glm::vec2(0.9f));
  EXPECT_EQ(panel->opacity(), 0);
  step(0.1);
  EXPECT_LT(panel->opacity(), 0.2f) << "nothing before the delay";
  // The overshoot shows only partway through, so the widest scale is gathered over twelve short
  // steps, 0.4 s together. One long step would land on the final size and miss it.
  float widest = 0;
  for (int i = 0; i < 12; ++i) {
    step(1.0 / 30);
    widest = std::max(widest, panel->scale().x);
  }
  EXPECT_GT(widest, 1.0f) << "a back ease goes past full size";
  EXPECT_EQ(panel->scale(), glm::vec2(1));
  EXPECT_EQ(panel->opacity(), 1);
  Ui::pop_in(nullptr);  // a widget already gone: nothing happens
}

}  // namespace
