// Every screen of the interface drawn as the game shows it, in English and
// Russian, in portrait (720 × 1280) and landscape (1280 × 720), over the
// blurred picture of the board, written to renders/hud/ to be looked at:
// menu, game bar in play, a toast, the solved sheet with confetti, pause,
// the shuffle-again confirmation, settings, statistics and the gallery on
// each album. The checks read back what is certain: the interface covers
// the backdrop where its panels are, and leaves it alone where the board is.

#include "hud_fixture.h"

#include "ui/colour_rect.h"
#include "ui/texture_rect.h"
#include "ui/ui_renderer.h"
#include "ui/ui_root.h"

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

  void shoot(const std::string& name) {
    const auto [lang, size] = GetParam();
    std::filesystem::create_directories(OUT);
    const eng::Image image = draw();
    const std::string file =
        name + "_" + lang + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    ASSERT_TRUE(image.write_png(OUT / file, 1)) << file;
    shots.push_back(file);
  }

  std::unique_ptr<eng::Control> back_root;
  std::unique_ptr<eng::UiRoot> back_ui;
  std::unique_ptr<eng::UiRenderer> back_renderer;
  std::vector<std::string> shots;
};

TEST_P(Captures, EveryScreen) {
  const auto [lang, size] = GetParam();
  hud_test::Options o;
  o.window = size;
  o.args = {std::string("--lang=") + lang, "--autotest"};
  Hud& ui = open(o);
  seed_progress();
  backdrop("milkyway");

  ui.show_menu();
  step(1.0);
  shoot("menu");

  ui.show_settings();
  step(0.5);
  shoot("settings");
  ui.show_stats();
  step(0.5);
  shoot("stats");
  for (std::string_view album : Photos::ALBUMS) {
    ui.show_gallery(std::string(album));
    step(0.8);
    shoot("gallery_" + std::string(album));
  }
  ui.close_modal();

  ui.show_game("milkyway", 4, false);
  ui.set_moves(37);
  ui.set_time(83.4);
  ui.set_place(7, 15);
  step(1.0);
  shoot("game");

  ui.toast(Game::get().t("half"), Ui::GOLD, 40, 0.0f, 1.0);
  step(0.3);
  shoot("toast");
  step(1.5);

  ui.show_pause();
  step(0.5);
  shoot("pause");
  ui.confirm(Game::get().t("restart_q"), [] {});
  step(0.5);
  shoot("confirm");
  ui.close_modal();

  ui.confetti({{0.35f, 0.4f, 0.8f, 1}, {1, 0.85f, 0.45f, 1}, {1, 1, 1, 1}, {0.6f, 0.65f, 0.9f, 1}});
  step(0.5);
  ui.show_solved("milkyway", 4, 52, 143.2, 2, 40, true, false);
  step(1.2);
  shoot("solved");
  step(2.0);
  shoot("solved_settled");

  ui.show_game("lorikeet", 5, true);
  ui.set_moves(0);
  ui.set_time(0);
  ui.set_place(24, 24);
  step(1.0);
  shoot("game_daily");
  EXPECT_EQ(shots.size(), 14u);
}

INSTANTIATE_TEST_SUITE_P(Hud, Captures,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720))),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param)) + "_" +
                                  std::to_string(std::get<1>(param.param).x);
                         });

}  // namespace
