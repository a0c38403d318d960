// Every screen of the interface drawn as the game shows it, in English and
// Russian, in portrait (720 × 1280) and landscape (1280 × 720), over the
// blurred picture of the board, written to renders/hud/ to be looked at:
// menu, game bar in play, a toast, the solved sheet with confetti, pause,
// the shuffle-again confirmation, settings, statistics and the gallery on
// each album. The checks read back what is certain: the interface covers
// the backdrop where its panels are, and leaves it alone where the board is.

#include "hud_fixture.h"

#include "hud/game_bar.h"
#include "hud/menu_screen.h"
#include "hud/solved_sheet.h"

#include "ui/colour_rect.h"
#include "ui/grid_container.h"
#include "ui/slider.h"
#include "ui/texture_rect.h"
#include "ui/ui_root.h"
#include "ui_render/ui_renderer.h"

#include <algorithm>
#include <filesystem>

namespace {

using hud_test::HudTest;

const std::filesystem::path OUT = "renders/hud";

// A player some way into the game: pictures solved at several sizes, a
// game saved half-way, statistics.
void seed_progress() {
  Game& g = Game::get();
  const auto solve = [&](const char* key, int n, int stars, int moves, double time) {
    g.progress[key][std::to_string(n)] = {{"stars", stars}, {"moves", moves}, {"time", time}};
  };
  solve("forest", 4, 3, 48, 95.0);
  solve("forest", 3, 2, 30, 41.0);
  solve("clouds", 4, 2, 80, 190.0);
  solve("aurora", 5, 1, 210, 600.0);
  solve("paris", 4, 3, 52, 120.0);
  solve("dogs", 4, 2, 70, 160.0);
  solve("lorikeet", 3, 3, 20, 30.0);
  solve("rose", 4, 1, 140, 420.0);
  g.stats = {{"started", 14}, {"solved", 9}, {"moves", 1834}, {"time", 5230.0}};
  g.current = {{"key", "milkyway"}, {"n", 4}, {"daily", false}};
}

class Captures : public HudTest, public ::testing::WithParamInterface<std::tuple<const char*, glm::ivec2>> {
 protected:
  // The blurred picture behind the interface, as the board scene's background shows it.
  void backdrop(const std::string& key) {
    back_root = std::make_unique<eng::Control>();
    auto* picture = back_root->add(std::make_unique<eng::TextureRect>(Photos::blurred(key)));
    picture->set_fill_parent();
    back_root->add(std::make_unique<eng::ColourRect>(glm::vec4(0.02f, 0.02f, 0.04f, 0.25f)))
        ->set_fill_parent();
    back_ui = std::make_unique<eng::UiRoot>(*back_root);
    back_renderer = std::make_unique<eng::UiRenderer>();
    renderer->layers().add(-10, [this](eng::Canvas2D& canvas) {
      back_ui->set_viewport(canvas.size());
      back_ui->update();
      back_renderer->draw(back_ui->record(), canvas);
    });
  }

  // Lets seconds of frames pass, then draws the screen and writes it.
  eng::Image shoot(const std::string& name, double after) {
    step(after);
    const auto [lang, size] = GetParam();
    std::filesystem::create_directories(OUT);
    eng::Image image = draw();
    const std::string file =
        name + "_" + lang + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    EXPECT_TRUE(image.write_png(OUT / file, 1)) << file;
    ++shots;
    return image;
  }
  // The backdrop alone, as the board's region shows it.
  eng::Image bare() {
    hud->root()->set_visible(false);
    eng::Image image = draw();
    hud->root()->set_visible(true);
    return image;
  }
  static glm::ivec3 colour_at(const eng::Image& image, glm::vec2 at) {
    const auto p = image.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return {p[0], p[1], p[2]};
  }
  // The middle of the region the interface leaves to the board.
  glm::vec2 board_centre() const {
    const glm::vec2 vp = app->viewport_size();
    const glm::vec4 fr = hud->free_rect;
    return {(fr.x + fr.z / 2) * vp.x, (fr.y + fr.w / 2) * vp.y};
  }
  // Where the board plays, the interface draws nothing over the backdrop.
  void expect_board_left_alone(const eng::Image& shot, const eng::Image& backdrop, const char* screen) {
    const glm::ivec3 d = glm::abs(colour_at(shot, board_centre()) - colour_at(backdrop, board_centre()));
    EXPECT_LE(std::max({d.r, d.g, d.b}), 2) << screen;
  }
  // Around an open dialog the screen is dimmed to well under half its brightness.
  void expect_dimmed(const eng::Image& shot, const eng::Image& backdrop, const char* screen) {
    const glm::vec2 corner(4, app->viewport_size().y - 4);
    const glm::ivec3 a = colour_at(shot, corner), b = colour_at(backdrop, corner);
    EXPECT_LT(a.r + a.g + a.b, (b.r + b.g + b.b) / 2) << screen;
  }

  std::unique_ptr<eng::Control> back_root;
  std::unique_ptr<eng::UiRoot> back_ui;
  std::unique_ptr<eng::UiRenderer> back_renderer;
  int shots = 0;
};

TEST_P(Captures, EveryScreen) {
  const auto [lang, size] = GetParam();
  hud_test::Options o;
  o.window = size;
  o.args = {std::string("--lang=") + lang, "--autotest"};
  Hud& ui = open(o);
  GameBar& bar = ui.game_bar();
  seed_progress();
  backdrop("milkyway");

  ui.show_menu();
  step(1.0);
  const eng::Image backdrop = bare();
  expect_board_left_alone(shoot("menu", 0), backdrop, "menu");

  ui.show_settings();
  expect_dimmed(shoot("settings", 0.5), backdrop, "settings");
  ui.show_stats();
  expect_dimmed(shoot("stats", 0.5), backdrop, "statistics");
  for (std::string_view album : Photos::ALBUMS) {
    ui.show_gallery(std::string(album));
    shoot("gallery_" + std::string(album), 0.8);
  }
  ui.close_modal();

  ui.show_game("milkyway", 4, false);
  bar.set_moves(37);
  bar.set_time(83.4);
  bar.set_place(7, 15);
  expect_board_left_alone(shoot("game", 1.0), backdrop, "game bar");

  bar.toast(Game::get().t("half"), Ui::GOLD, 40, 0.0f, 1.0);
  shoot("toast", 0.3);
  step(1.5);

  ui.show_pause();
  expect_dimmed(shoot("pause", 0.5), backdrop, "pause");
  ui.confirm(Game::get().t("restart_q"), [] {});
  expect_dimmed(shoot("confirm", 0.5), backdrop, "confirmation");
  ui.close_modal();

  ui.solved_sheet().confetti(
      {{0.35f, 0.4f, 0.8f, 1}, {1, 0.85f, 0.45f, 1}, {1, 1, 1, 1}, {0.6f, 0.65f, 0.9f, 1}});
  step(0.5);
  ui.show_solved("milkyway", 4, 52, 143.2, 2, 40, true, false);
  shoot("solved", 1.2);
  expect_board_left_alone(shoot("solved_settled", 2.0), backdrop, "solved sheet");

  ui.show_game("lorikeet", 5, true);
  bar.set_moves(0);
  bar.set_time(0);
  bar.set_place(24, 24);
  shoot("game_daily", 1.0);
  EXPECT_EQ(shots, 14);
}

// The focus ring on every kind of control of every screen, written to
// renders/hud/focus_*.png to be looked at. Each ring shows whole: what it
// adds to the picture is the control's rectangle grown by the ring's
// outset, neither cut short by a scroll area nor anything more.
TEST_P(Captures, TheFocusRingShowsWholeOnEveryKindOfControl) {
  const auto [lang, size] = GetParam();
  hud_test::Options o;
  o.window = size;
  o.args = {std::string("--lang=") + lang, "--autotest"};
  Hud& ui = open(o);
  seed_progress();
  backdrop("milkyway");
  eng::Focus& focus = ui.ui().focus();
  const Game& game = Game::get();
  const auto icon = [&](eng::Control* under, const char* kind) {
    return find<IconButton>(under, [kind](IconButton* b) { return b->icon && b->icon->kind == kind; });
  };
  const auto ring_on = [&](const std::string& name, eng::Control* control) {
    ASSERT_TRUE(control) << name;
    focus.set(control);
    focus.show_ring();
    const eng::Image with = shoot("focus_" + name, 0.3);
    focus.hide_ring();
    const eng::Image without = draw();
    focus.show_ring();
    // Where the two differ clearly: the ring's band, its soft fringe aside.
    glm::ivec2 low(with.width(), with.height()), high(-1);
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        const glm::ivec3 d = glm::abs(colour_at(with, {x, y}) - colour_at(without, {x, y}));
        if (std::max({d.r, d.g, d.b}) < 40) continue;
        low = glm::min(low, glm::ivec2(x, y));
        high = glm::max(high, glm::ivec2(x, y));
      }
    ASSERT_GE(high.x, 0) << name << ": no ring to be seen";
    const float out = Ui::theme()->focus_outset;
    const glm::vec4 r = hud_test::on_screen(control);
    EXPECT_NEAR(low.x, r.x - out, 2.5) << name;
    EXPECT_NEAR(low.y, r.y - out, 2.5) << name;
    EXPECT_NEAR(high.x + 1, r.x + r.z + out, 2.5) << name;
    EXPECT_NEAR(high.y + 1, r.y + r.w + out, 2.5) << name;
  };

  ui.show_menu();
  step(1.0);
  eng::BoxContainer* column = ui.menu().column();
  ring_on("menu_play", column->controls()[0]);
  ring_on("menu_card", column->controls()[1]->controls()[1]);
  ring_on("menu_size_chosen", find<ContentButton>(ui.menu().sizes(), [](ContentButton* b) {
            return hud_test::shown(b) && b->box(eng::ButtonState::normal).fill == Ui::GOLD;
          }));
  ring_on("menu_round", icon(hud->layers().menu, "gear"));

  ui.show_settings();
  step(0.5);
  ring_on("settings_slider", find<eng::Slider>(hud->layers().modal));
  ring_on("settings_toggle", button(game.t(game.numbers ? "on" : "off")));
  ring_on("settings_language", button("English"));
  ring_on("settings_close", close_button());

  ui.show_gallery("nature");
  step(0.8);
  ring_on("gallery_tab", focus.focused());
  ring_on("gallery_size", find<ContentButton>(hud->layers().modal));
  auto* grid = find<eng::GridContainer>(hud->layers().modal);
  ring_on("gallery_picture_at_the_edge", grid->controls().front());
  ring_on("gallery_picture_last", grid->controls().back());
  ui.close_modal();

  ui.show_game("milkyway", 4, false);
  step(1.0);
  ui.show_pause();
  step(0.5);
  ring_on("pause_primary", button(game.t("resume")));
  ring_on("pause_plain", button(game.t("menu"), hud->layers().modal));
  ui.confirm(game.t("restart_q"), [] {});
  step(0.5);
  ring_on("confirm", focus.focused());
  ui.show_stats();
  step(0.5);
  ring_on("stats_close", focus.focused());
  ui.close_modal();

  ui.show_solved("milkyway", 4, 52, 143.2, 2, 40, false, false);
  step(2.0);
  ring_on("solved_main", focus.focused());
  ring_on("solved_round", icon(hud->layers().sheet, "gallery"));
}

INSTANTIATE_TEST_SUITE_P(Hud, Captures,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720))),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param)) + "_" +
                                  std::to_string(std::get<1>(param.param).x);
                         });

// A dense screen: twice the pixels for every unit. Text and edges stay
// sharp (distance-field glyphs, fringes a pixel wide at any scale).
TEST_F(HudTest, ScreensAtTwiceThePixels) {
  Hud& ui = open({.window = {720, 1280}, .args = {"--lang=ru", "--autotest"}, .scale = 2});
  seed_progress();
  ASSERT_EQ(null_window->pixel_size(), glm::ivec2(1440, 2560));
  std::filesystem::create_directories(OUT);
  ui.show_menu();
  step(1.0);
  EXPECT_TRUE(draw().write_png(OUT / "menu_ru_720x1280_scale2.png", 1));
  ui.show_settings();
  step(0.5);
  const eng::Image settings = draw();
  EXPECT_TRUE(settings.write_png(OUT / "settings_ru_720x1280_scale2.png", 1));
  EXPECT_EQ(settings.width(), 1440);
}

}  // namespace
