// ui: one frame of a full interface screen, 60 widgets holding about 400
// glyphs (panels, buttons, labels with outlines, icons, a slider, a
// progress bar, a scroll list): layout and drawing into the draw list on the
// CPU, and the same with the batches handed to the GPU; the same screen the
// lazy way, unchanged and with one readout changing every frame; and the
// game's own interface (the Hud) on its menu and its game bar, a whole scene
// frame with the interface brought up to date, idle and with the play time
// ticking.

#include "core/random.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "kit/icon.h"
#include "kit/stage.h"
#include "play/startup.h"

#include "platform/app.h"
#include "render/canvas2d.h"
#include "render/headless_gl.h"
#include "render/program.h"
#include "text/font_library.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/ui_root.h"
#include "ui_render/ui_renderer.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

using namespace eng;

namespace {

const std::filesystem::path FONTS = std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts";

struct Screen {
  FontLibrary fonts{{FONTS / "Rubik.ttf", FONTS / "Rubik-Cyrillic.ttf", FONTS / "DejaVuSans.ttf"}};
  Control root;
  UiRoot ui{root};
  std::size_t widgets = 0, glyphs = 0;

  Screen() {
    auto theme = std::make_shared<Theme>();
    theme->font = fonts.font(500);
    theme->button_font = fonts.font(650);
    theme->panel.fill = {0.045f, 0.04f, 0.065f, 0.8f};
    theme->panel.set_border(2);
    theme->panel.set_border_colour({1, 1, 1, 0.16f});
    theme->panel.set_radius(28);
    theme->panel.shadow_colour = {0, 0, 0, 0.35f};
    theme->panel.shadow_size = 22;
    theme->panel.set_margins(30, 24, 30, 24);
    for (auto& box : theme->button_box) {
      box.fill = {1, 1, 1, 0.08f};
      box.set_border(2);
      box.set_border_colour({1, 1, 1, 0.16f});
      box.set_radius(24);
      box.set_margins(26, 14, 26, 14);
    }
    theme->label_outline = 4;
    theme->label_outline_colour = {0.02f, 0.015f, 0.03f, 0.75f};
    root.set_theme(theme);
    root.set_pointer_filter(PointerFilter::ignore);

    auto* panel = root.add(std::make_unique<Panel>());
    panel->set_rect({40, 40, 640, 1200});
    auto* column = panel->add(std::make_unique<BoxContainer>(true, 14));
    auto* title = column->add(std::make_unique<Label>("Settings"));
    title->set_font_size(40);
    auto* icons = column->add(std::make_unique<BoxContainer>(false, 12));
    for (const char* kind : {"menu", "hash", "eye", "shuffle", "gallery", "stats", "gear", "close"}) {
      auto* b = icons->add(std::make_unique<Button>());
      b->set_min_size({68, 68});
      b->add(Icon::make(kind, 31))->set_position({18, 18});
    }
    const char* rows[] = {
        "Sounds",          "Music",          "Numbers on tiles",   "Picture hint on the board",
        "Vibration",       "Language",       "Pictures collected", "Stars",
        "Puzzles started", "Puzzles solved", "Tiles moved",        "Time played"};
    for (const char* text : rows) {
      auto* row = column->add(std::make_unique<BoxContainer>(false, 16));
      auto* key = row->add(std::make_unique<Label>(text));
      key->expand_h = true;
      key->set_overflow(Label::Overflow::ellipsis);
      row->add(std::make_unique<Button>("On"))->set_min_size({130, 64});
    }
    auto* slider = column->add(std::make_unique<Slider>(0, 1, 0.01f));
    slider->set_min_size({220, 44});
    slider->set_value(0.5f);
    auto* bar = column->add(std::make_unique<ProgressBar>());
    bar->set_min_size({0, 10});
    bar->set_value(0.4f);
    auto* scroll = column->add(std::make_unique<ScrollContainer>(true));
    scroll->set_min_size({0, 200});
    auto* list = scroll->add(std::make_unique<BoxContainer>(true, 10));
    for (const char* album : {"Природа  4/12", "Путешествия  2/12", "Animals  5/11", "Flowers & Cozy  1/11"})
      list->add(std::make_unique<Label>(album));
    auto* credits = column->add(
        std::make_unique<Label>("Made by Brenvik · Pictures: Brenvik · v0.1.0 — thanks for playing!"));
    credits->set_overflow(Label::Overflow::wrap);
    credits->set_font_size(17);
    auto* hint =
        column->add(std::make_unique<Label>("Tap a tile next to the gap — or any tile in its row or column. "
                                            "Нажмите на плитку рядом с пустой клеткой."));
    hint->set_overflow(Label::Overflow::wrap);
    hint->set_font_size(21);

    ui.set_viewport({720, 1280});
    ui.layout();
    count(root);
  }

  void count(Control& c) {
    ++widgets;
    if (auto* l = dynamic_cast<Label*>(&c)) glyphs += l->layout().glyphs().size();
    if (auto* b = dynamic_cast<Button*>(&c)) glyphs += b->text().size();
    for (Control* k : c.controls()) count(*k);
  }

  void frame(DrawList& list) {
    list.clear();
    ui.layout();
    ui.draw(list);
  }
};

void BM_ScreenLayoutAndDraw(benchmark::State& state) {
  Screen screen;
  DrawList list;
  for (auto _ : state) {
    screen.frame(list);
    benchmark::DoNotOptimize(list.vertex_count());
  }
  state.counters["widgets"] = static_cast<double>(screen.widgets);
  state.counters["glyphs"] = static_cast<double>(screen.glyphs);
  state.counters["vertices"] = static_cast<double>(list.vertex_count());
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_ScreenLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_ScreenWithGpuSubmission(benchmark::State& state) {
  auto gl = HeadlessGl::make(720, 1280);
  if (!gl) {
    state.SkipWithError("no GL 3.3 context");
    return;
  }
  Program::set_root(VQ_SOURCE_DIR);
  Screen screen;
  DrawList list;
  UiRenderer renderer;
  Canvas2D canvas;
  for (auto _ : state) {
    screen.frame(list);
    canvas.begin({720, 1280}, {720, 1280});
    renderer.draw(list, canvas);
    gl->present();
  }
}
BENCHMARK(BM_ScreenWithGpuSubmission)->Unit(benchmark::kMicrosecond);

// The screen as the game runs it: laid out and recorded only when changed.
void BM_UnchangedScreen(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.ui.update();
    benchmark::DoNotOptimize(screen.ui.record(1.0f).vertex_count());
  }
}
BENCHMARK(BM_UnchangedScreen)->Unit(benchmark::kMicrosecond);

// One label's text changes every frame (a clock): the screen is laid out and recorded again.
void BM_ScreenWithAChangingReadout(benchmark::State& state) {
  Screen screen;
  Label* readout = nullptr;
  for (Control* c : screen.root.controls().front()->controls().front()->controls())
    if ((readout = dynamic_cast<Label*>(c))) break;
  int tick = 0;
  for (auto _ : state) {
    readout->set_text(std::to_string(tick++ % 1000));
    screen.ui.update();
    benchmark::DoNotOptimize(screen.ui.record(1.0f).vertex_count());
  }
}
BENCHMARK(BM_ScreenWithAChangingReadout)->Unit(benchmark::kMicrosecond);

// The game's interface in a scene of its own (the game's start-up without
// the controller), as the controller shows it.
struct GameHud {
  std::unique_ptr<HeadlessGl> gl = HeadlessGl::make(720, 1280);
  std::optional<Startup> startup;
  Hud* hud = nullptr;

  GameHud() {
    if (!gl) return;
    GameEnv env;
    env.locale_language = "en";
    env.os_name = "Linux";
    env.random = eng::seeded_draws(15);  // the same draws on every run
    Startup::Options options = Startup::Options::headless(std::move(env), {720, 1280}, VQ_SOURCE_DIR);
    options.with_main = false;
    startup.emplace(std::move(options));
    hud = startup->app().scene().root().add_child(std::make_unique<Hud>(startup->stage()));
  }
  ~GameHud() {
    if (startup) startup->app().scene().root().remove_child(hud);
  }
  // Lets the screen's entrance end.
  void settle() {
    for (int i = 0; i < 60; ++i) frame();
  }
  // One frame: the scene's step and the interface brought up to date, as the layer does before drawing.
  void frame() {
    startup->app().scene().frame(1.0 / 60);
    hud->settle();
    benchmark::DoNotOptimize(hud->ui().record(1.0f).vertex_count());
  }
  std::size_t widgets() const {
    std::size_t n = 0;
    const std::function<void(Control*)> count = [&](Control* c) {
      n += c->visible();
      for (Control* k : c->controls()) count(k);
    };
    count(hud->root());
    return n;
  }
};

void BM_HudMenuIdle(benchmark::State& state) {
  GameHud g;
  if (!g.hud) return state.SkipWithError("no GL 3.3 context");
  g.hud->show_menu();
  g.settle();
  for (auto _ : state) g.frame();
  state.counters["widgets"] = static_cast<double>(g.widgets());
}
BENCHMARK(BM_HudMenuIdle)->Unit(benchmark::kMicrosecond);

void BM_HudGameBarTicking(benchmark::State& state) {
  GameHud g;
  if (!g.hud) return state.SkipWithError("no GL 3.3 context");
  g.hud->show_game("forest", 4, false);
  g.settle();
  double elapsed = 0;
  // Every frame sets the play time; its text changes once a second.
  const bool every_frame = state.range(0) != 0;
  for (auto _ : state) {
    elapsed += every_frame ? 1.0 : 1.0 / 60;
    g.hud->game_bar().set_time(elapsed);
    g.frame();
  }
  state.counters["widgets"] = static_cast<double>(g.widgets());
}
BENCHMARK(BM_HudGameBarTicking)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("new_text_every_frame")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
