// The widget gallery: every widget and every icon kind, in the interface
// kit's theme and made by its factories where it has one, in English and
// Russian, with outlines, ellipsis and wrapping, drawn through the GPU and
// saved as renders/ui_gallery.png to be looked at. The checks read pixels
// back where the outcome is certain.

#include "kit/icon.h"
#include "kit/ui.h"

#include "core/scene.h"
#include "render/gl_api.h"
#include "render/gl_texture.h"
#include "render/headless_gl.h"
#include "render/readback.h"
#include "text/font_library.h"
#include "ui/box_container.h"
#include "ui/button.h"
#include "ui/center_container.h"
#include "ui/colour_rect.h"
#include "ui/grid_container.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/particles_2d.h"
#include "ui/progress_bar.h"
#include "ui/scroll_container.h"
#include "ui/slider.h"
#include "ui/texture_rect.h"
#include "ui/ui_root.h"
#include "ui_render/ui_renderer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

constexpr glm::vec4 BACKDROP{0.16f, 0.22f, 0.3f, 1};
constexpr glm::ivec2 VIEW{1000, 1320};

// A picture to show in texture rectangles: a sunset of bands, wider than high.
Image sunset() {
  Image image(256, 128, 4);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) {
      auto p = image.pixel(x, y);
      const float t = static_cast<float>(y) / 127, s = static_cast<float>(x) / 255;
      p[0] = static_cast<std::uint8_t>(255 * (0.95f - 0.5f * t));
      p[1] = static_cast<std::uint8_t>(255 * (0.45f + 0.3f * t * s));
      p[2] = static_cast<std::uint8_t>(255 * (0.3f + 0.6f * t));
      p[3] = 255;
    }
  return image;
}

class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = HeadlessGl::make(VIEW.x, VIEW.y);
    Program::set_root(VQ_SOURCE_DIR);
  }
  static void TearDownTestSuite() { context.reset(); }
  void SetUp() override {
    if (!context) GTEST_SKIP() << "no GL 3.3 context";
  }

  Label* label(Control* parent, const std::string& text, float size, glm::vec4 colour, float weight,
               HAlign align = HAlign::left) {
    return parent->add(Ui::label(text, size, colour, weight, align));
  }

  Button* button(Control* parent, const std::string& text, bool primary,
                 ButtonState look = ButtonState::normal) {
    auto* b = parent->add(Ui::button(text, primary));
    // Show a state's look without a pointer over it.
    if (look != ButtonState::normal) {
      b->set_box(ButtonState::normal, b->box(look));
      b->set_text_colour(ButtonState::normal, b->text_colour(look));
    }
    return b;
  }

  static inline std::unique_ptr<HeadlessGl> context;
};

glm::ivec4 rgba(const Image& image, int x, int y) {
  const auto p = image.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST_F(Gallery, EveryWidgetAndIconInBothLanguages) {
  Scene scene;
  auto* root = scene.root().add_child(std::make_unique<Control>("root"));
  root->set_theme(Ui::theme());
  root->set_pointer_filter(PointerFilter::ignore);
  auto* backdrop = root->add(std::make_unique<ColourRect>(BACKDROP));
  backdrop->set_rect({0, 0, static_cast<float>(VIEW.x), static_cast<float>(VIEW.y)});

  auto* page = root->add(std::make_unique<BoxContainer>(true, 18));
  page->set_rect({40, 30, 920, 0});

  // The logo: two lines pulled together by a negative spacing.
  auto* logo = page->add(std::make_unique<BoxContainer>(true, -26));
  auto* title = label(logo, "VARLO  QUENDRA", 52, Ui::TEXT, 800, HAlign::center);
  title->set_outline(10, {0.03f, 0.02f, 0.04f, 0.7f});
  auto* big = label(logo, "15", 190, Ui::GOLD, 900, HAlign::center);
  big->set_outline(16, {0.25f, 0.12f, 0.02f, 0.85f});
  auto gold_text = std::make_shared<Material>(Program::load("shaders/gold_text.glsl"));
  gold_text->blend = Material::Blend::alpha;
  big->set_material(gold_text);

  auto* buttons = page->add(std::make_unique<BoxContainer>(false, 14));
  button(buttons, "Play", true)->set_font_size(36);
  button(buttons, "Hover", false, ButtonState::hover);
  button(buttons, "Pressed", true, ButtonState::pressed);
  button(buttons, "Disabled", false)->set_disabled(true);
  auto* cut = button(buttons, "Continue · Milky Way over the Mountains", true);
  cut->set_ellipsis(true);
  cut->expand_h = true;

  auto* russian = page->add(std::make_unique<BoxContainer>(false, 14));
  button(russian, "Играть", true);
  button(russian, "Русский", false);
  button(russian, "Вкл", false, ButtonState::hover);
  auto* badge = label(russian, "Решено сегодня ✓  ★★★ за 40 ходов · 4×4 — Классика", 22, Ui::GOLD, 600);
  badge->set_overflow(Label::Overflow::wrap);
  badge->expand_h = true;

  auto* icons = page->add(std::make_unique<BoxContainer>(false, 12));
  for (const char* kind : {"menu", "hash", "eye", "shuffle", "gallery", "stats", "gear", "close"})
    icons->add(Ui::icon_button(kind, 84));
  // A badge whose border is heavier and gold along the bottom only.
  auto* badge_box = icons->add(std::make_unique<Panel>());
  badge_box->fill_v = false;
  StyleBox badge_style;
  badge_style.fill = {0.03f, 0.02f, 0.04f, 0.72f};
  badge_style.set_radius(14);
  badge_style.border_width = {1, 1, 1, 4};
  badge_style.set_border_colour({1, 1, 1, 0.2f});
  badge_style.border_colours[3] = Ui::GOLD;
  badge_style.set_margins(8, 4, 8, 6);
  badge_box->set_box(badge_style);
  badge_box->add(Ui::stars(2, 28));
  icons->add(Icon::make("calendar", 40))->fill_v = false;

  // A panel holding the text options side by side.
  auto* panel = page->add(std::make_unique<Panel>());
  auto* columns = panel->add(std::make_unique<BoxContainer>(false, 30));
  auto* left = columns->add(std::make_unique<BoxContainer>(true, 10));
  left->expand_h = true;
  label(left, "Statistics", 40, Ui::TEXT, 800);
  auto* ellipsis = label(left, "Liquid Colours of the Early Morning Sea", 28, Ui::TEXT, 600);
  ellipsis->set_overflow(Label::Overflow::ellipsis);
  auto* wrap = label(left, "Tap a tile next to the gap — or any tile in its row or column", 21,
                     {1, 0.97f, 0.92f, 0.85f}, 500);
  wrap->set_overflow(Label::Overflow::wrap);
  auto* wrap_ru = label(left, "Нажмите на плитку рядом с пустой клеткой — или любую в её ряду или столбце",
                        21, Ui::MUTED, 500);
  wrap_ru->set_overflow(Label::Overflow::wrap);
  auto* sound = left->add(std::make_unique<BoxContainer>(false, 16));
  label(sound, "Sounds", 26, Ui::TEXT, 500)->set_min_size({170, 64});
  auto* slider = sound->add(std::make_unique<Slider>(0, 1, 0.01f));
  slider->set_min_size({220, 44});
  slider->expand_h = true;
  slider->fill_v = false;
  slider->set_value(0.62f);
  auto* progress = left->add(std::make_unique<ProgressBar>());
  progress->set_min_size({0, 10});
  progress->set_value(0.4f);

  auto* scroll = columns->add(std::make_unique<ScrollContainer>(true));
  scroll->set_min_size({360, 300});
  auto* rows = scroll->add(std::make_unique<BoxContainer>(true, 10));
  const std::pair<const char*, const char*> kv[] = {{"Pictures collected", "12 / 46"},
                                                    {"Stars", "31 / 552"},
                                                    {"Puzzles started", "40"},
                                                    {"Puzzles solved", "27"},
                                                    {"Tiles moved", "5 120"},
                                                    {"Time played", "3:41:07"},
                                                    {"Природа", "4 / 12"},
                                                    {"Путешествия", "2 / 12"},
                                                    {"Animals", "5 / 11"},
                                                    {"Flowers & Cozy", "1 / 11"}};
  for (auto [k, v] : kv) {
    auto* row = rows->add(std::make_unique<BoxContainer>(false, 8));
    label(row, k, 24, Ui::MUTED, 500)->expand_h = true;
    label(row, v, 26, Ui::TEXT, 700, HAlign::right);
  }

  // Pictures covering their cells, and colour swatches, in a grid.
  auto picture = GlTexture::from_image(sunset());
  auto* grid = page->add(std::make_unique<GridContainer>(6, 12, 12));
  for (int i = 0; i < 6; ++i) {
    auto* cell = grid->add(std::make_unique<TextureRect>(picture));
    cell->set_min_size({i % 2 ? 100.0f : 140.0f, 100});
    // Every other picture in a rounded frame, the last of them dimmed.
    if (i % 2) {
      auto frame = std::make_shared<Material>(Program::load("shaders/round_rect.glsl"));
      frame->blend = Material::Blend::alpha;
      frame->set("radius", 0.16f);
      if (i == 5) frame->set("dim", 0.12f);
      cell->set_material(frame);
    }
  }
  const glm::vec4 swatches[] = {Ui::GOLD, Ui::PEACH, Ui::TEXT, Ui::MUTED, Ui::INK, {0.3f, 0.7f, 0.5f, 1}};
  for (auto c : swatches) grid->add(std::make_unique<ColourRect>(c))->set_min_size({100, 40});

  // A centred card with a tinted, scaled button.
  auto* centre = page->add(std::make_unique<CenterContainer>());
  centre->set_min_size({0, 120});
  auto* bright = button(centre, "Next picture ×1.3 tint", true);
  bright->set_tint({1.3f, 1.2f, 1.0f, 1});
  bright->set_min_size({0, 92});

  ParticleSettings confetti;
  confetti.amount = 110;
  confetti.explosiveness = 0.92f;
  confetti.lifetime = 3;
  confetti.direction = {0.55f, -1};
  confetti.spread = 26;
  confetti.speed = {750, 1400};
  confetti.gravity = {0, 1000};
  confetti.damping = {50, 110};
  confetti.spin = {-420, 420};
  confetti.scale = {7, 15};
  confetti.over_life = {{{0, glm::vec4(1)}, {0.75f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}}};
  confetti.piece_colours =
      Gradient::even({{0.9f, 0.4f, 0.3f, 1}, {1, 0.85f, 0.45f, 1}, {1, 1, 1, 1}, {0.5f, 0.8f, 1, 1}});
  auto* burst = root->add(std::make_unique<Particles2D>(confetti, 3));
  burst->set_position({0, VIEW.y * 0.98f});
  burst->start();

  UiRoot ui(*root);
  ui.set_viewport(VIEW);
  page->shrink_to_content();
  page->set_size({920, page->combined_min_size().y});
  ui.layout();
  for (int i = 0; i < 24; ++i) scene.frame(1.0 / 60);
  scroll->set_scroll(90);

  DrawList list(1.0f);
  ui.draw(list);
  UiRenderer renderer;
  ASSERT_TRUE(renderer.ready());
  Canvas2D canvas;
  canvas.begin(VIEW, VIEW);
  renderer.draw(list, canvas);
  const Image shot = read_pixels(VIEW.x, VIEW.y);
  std::filesystem::create_directories("renders");
  ASSERT_TRUE(shot.write_png("renders/ui_gallery.png", 1));

  // Backdrop where nothing is drawn, gold inside the primary Play button,
  // and the tail of the wrapped text below its first line.
  const glm::vec2 far = {VIEW.x - 10.0f, VIEW.y - 10.0f};
  EXPECT_NEAR(rgba(shot, static_cast<int>(far.x), static_cast<int>(far.y)).b, 77, 3);
  const glm::mat3 play = buttons->controls()[0]->global_transform();
  const glm::vec3 inside = play * glm::vec3(10, 40, 1);
  const auto gold = rgba(shot, static_cast<int>(inside.x), static_cast<int>(inside.y));
  EXPECT_NEAR(gold.r, 255, 3);
  EXPECT_NEAR(gold.g, 199, 3);
  // The title's letters are letters: the space around and between them
  // shows the backdrop, so well under half of their box is text-white.
  const glm::vec3 t0 = title->global_transform() * glm::vec3(0, 0, 1);
  int lit = 0, total = 0;
  for (int y = static_cast<int>(t0.y); y < static_cast<int>(t0.y + title->size().y); ++y)
    for (int x = static_cast<int>(t0.x); x < static_cast<int>(t0.x + title->size().x); ++x, ++total)
      lit += rgba(shot, x, y).r > 230 && rgba(shot, x, y).b > 220;
  EXPECT_GT(lit, total / 20);
  EXPECT_LT(lit, total / 2);
  EXPECT_GE(wrap->layout().lines().size(), 2u);

  // The same screen on a display with fewer pixels than units, as a small
  // phone shows it: text stays sharp because glyphs are distance fields
  // and fringes are a pixel wide at that scale.
  constexpr float SCALE = 0.6f;
  const glm::ivec2 pixels(glm::vec2(VIEW) * SCALE);
  DrawList small(1.0f / SCALE);
  ui.draw(small);
  canvas.begin(VIEW, pixels);
  renderer.draw(small, canvas);
  const Image shrunk = read_pixels(pixels.x, pixels.y);
  ASSERT_TRUE(shrunk.write_png("renders/ui_gallery_scale_0.6.png", 1));
  const glm::ivec4 same_gold =
      rgba(shrunk, static_cast<int>(inside.x * SCALE), static_cast<int>(inside.y * SCALE));
  EXPECT_NEAR(same_gold.g, 199, 3);
  EXPECT_EQ(ellipsis->layout().lines()[0].text.substr(ellipsis->layout().lines()[0].text.size() - 3), "…");
}

// A frosted panel over hard stripes, with a mark in front of it: its ground
// shows the stripes blurred, and a frame that redraws only the panel's part
// of the screen, or only the mark's, comes out as the whole frame does. On
// GL 3.3 and on GLES 3.0 (phones, browsers).
struct FrostedPanel {
  static constexpr glm::ivec2 SIZE{240, 160};
  static constexpr Rect2D PANEL{40, 30, 160, 100};
  Control root;
  UiRoot ui{root};
  Panel* panel = nullptr;
  ColourRect* mark = nullptr;
  UiRenderer renderer;
  Canvas2D canvas;

  explicit FrostedPanel(float frost) {
    for (int x = 0; x < SIZE.x; x += 8) {
      auto* stripe = root.add(std::make_unique<ColourRect>(glm::vec4(glm::vec3(x % 16 ? 1.0f : 0.0f), 1)));
      stripe->set_rect({static_cast<float>(x), 0, 8, static_cast<float>(SIZE.y)});
    }
    panel = root.add(std::make_unique<Panel>());
    StyleBox box;
    box.fill = {0.05f, 0.04f, 0.06f, 0.5f};
    box.set_radius(12);
    box.frost = frost;
    panel->set_box(box);
    panel->set_rect(PANEL);
    mark = root.add(std::make_unique<ColourRect>(glm::vec4(1, 0.5f, 0, 1)));
    mark->set_rect({100, 60, 20, 20});
    ui.set_viewport(glm::vec2(SIZE));
  }
  // Draws the screen, or only bounds of it (pixels from the bottom left) over what is there.
  Image draw(std::optional<glm::ivec4> bounds = std::nullopt) {
    ui.layout();
    DrawList list;
    ui.draw(list);
    canvas.begin(glm::vec2(SIZE), SIZE, bounds);
    renderer.draw(list, canvas);
    return read_pixels(SIZE.x, SIZE.y);
  }
  // The widest spread of red along the panel's middle row.
  static int contrast(const Image& shot) {
    int lo = 255, hi = 0;
    const int y = static_cast<int>(PANEL.y + PANEL.h / 2);
    for (int x = static_cast<int>(PANEL.x) + 20; x < static_cast<int>(PANEL.x + PANEL.w) - 20; ++x) {
      lo = std::min(lo, rgba(shot, x, y).r);
      hi = std::max(hi, rgba(shot, x, y).r);
    }
    return hi - lo;
  }
};

void expect_frosted_ground(HeadlessGl::Api api) {
  auto gl = HeadlessGl::make(FrostedPanel::SIZE.x, FrostedPanel::SIZE.y, api);
  if (!gl) GTEST_SKIP() << "no GL context of that kind";
  Program::set_root(VQ_SOURCE_DIR);
  const int plain = FrostedPanel::contrast(FrostedPanel(0).draw());
  FrostedPanel frosted(16);
  const Image whole = frosted.draw();
  EXPECT_GT(plain, 100) << "the stripes show through a plain panel";
  EXPECT_LT(FrostedPanel::contrast(whole), plain / 8) << "and only as a haze through a frosted one";
  // Around the panel the stripes are as they were.
  EXPECT_EQ(rgba(whole, 4, 4).r, 0);
  EXPECT_EQ(rgba(whole, 12, 4).r, 255);

  // The panel's part alone, drawn again over the frame (which holds the
  // panel's own ground already): the blur reads only what is drawn again,
  // so the part matches the whole frame.
  const glm::ivec4 part{30, 20, 180, 120};  // holds the panel (pixels from the bottom left)
  const auto apart = [](const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < FrostedPanel::SIZE.y; ++y)
      for (int x = 0; x < FrostedPanel::SIZE.x; ++x) n += rgba(a, x, y) != rgba(b, x, y);
    return n;
  };
  EXPECT_EQ(apart(frosted.draw(part), whole), 0) << "pixels that differ from the whole frame's";

  // A new colour of the mark alone, drawn again just around it: the panel's
  // ground there is the blur made before, so again as a whole frame.
  frosted.mark->set_colour({0, 0.5f, 1, 1});
  const Image marked = frosted.draw(glm::ivec4{96, 76, 28, 28});
  EXPECT_EQ(rgba(marked, 110, 70).b, 255) << "the mark took its new colour";
  EXPECT_EQ(apart(marked, frosted.draw()), 0) << "pixels that differ from the whole frame's";
}

TEST(FrostedGround, BlursWhatLiesBehindAndRedrawsInPartAsAWhole) {
  expect_frosted_ground(HeadlessGl::Api::gl33);
}

TEST(FrostedGround, DrawsTheSameWayOnGles) {
  expect_frosted_ground(HeadlessGl::Api::gles30);
}

// An interface kept as a picture (UiRenderer::draw_kept) over a screen:
// half-transparent panels, text and a picture over a backdrop of stripes.
// Laid over the screen it looks as the interface drawn straight does (to
// the rounding of a premultiplied 8-bit picture); it is drawn again only
// where the recording changed, and wholly when a picture in it is filled
// in; a frosted panel, whose ground is what lies behind, is drawn straight.
struct KeptScreen {
  static constexpr glm::ivec2 SIZE{320, 200};
  Control root;
  UiRoot ui{root};
  ColourRect* mark = nullptr;
  TextureRect* picture = nullptr;
  Panel* panel = nullptr;
  UiRenderer renderer;
  Canvas2D canvas;
  FontLibrary fonts{{std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts/Rubik.ttf"}};

  KeptScreen() {
    auto theme = std::make_shared<Theme>();
    theme->font = fonts.font(700);
    root.set_theme(theme);
    panel = root.add(std::make_unique<Panel>());
    StyleBox box;
    box.fill = {0.05f, 0.04f, 0.06f, 0.6f};
    box.set_radius(14);
    panel->set_box(box);
    panel->set_rect({20, 20, 200, 120});
    auto* text = root.add(std::make_unique<Label>("Play 15"));
    text->set_font_size(40);
    text->set_rect({30, 40, 180, 60});
    mark = root.add(std::make_unique<ColourRect>(glm::vec4(1, 0.5f, 0, 0.7f)));
    mark->set_rect({240, 30, 40, 40});
    picture = root.add(std::make_unique<TextureRect>(GlTexture::from_image(flat_image({200, 40, 40}))));
    picture->set_rect({240, 120, 60, 50});
    ui.set_viewport(glm::vec2(SIZE));
  }
  static Image flat_image(glm::ivec3 colour) {
    Image image(8, 8, 4);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        auto p = image.pixel(x, y);
        p[0] = static_cast<std::uint8_t>(colour.r), p[1] = static_cast<std::uint8_t>(colour.g);
        p[2] = static_cast<std::uint8_t>(colour.b), p[3] = 255;
      }
    return image;
  }
  // The screen beneath: hard stripes, as a scene might show.
  void backdrop() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.9f, 0.9f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.1f, 0.3f, 0.6f, 1);
    for (int x = 0; x < SIZE.x; x += 20) {
      glScissor(x, 0, 10, SIZE.y);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  // The screen with the interface kept, told where its recording changed,
  // or drawn straight.
  Image kept(bool tell = true) {
    backdrop();
    ui.layout();
    const DrawList& list = ui.record();
    const std::optional<Rect2D> changed = ui.take_changed();
    canvas.begin(glm::vec2(SIZE), SIZE);
    renderer.draw_kept(list, canvas, tell ? changed : std::nullopt);
    return read_pixels(SIZE.x, SIZE.y);
  }
  Image straight() {
    backdrop();
    ui.layout();
    DrawList list;
    ui.draw(list);
    canvas.begin(glm::vec2(SIZE), SIZE);
    renderer.draw(list, canvas);
    return read_pixels(SIZE.x, SIZE.y);
  }
  // The largest difference of a colour channel between two shots.
  static int apart(const Image& a, const Image& b) {
    int most = 0;
    for (int y = 0; y < SIZE.y; ++y)
      for (int x = 0; x < SIZE.x; ++x) {
        const glm::ivec4 d = glm::abs(rgba(a, x, y) - rgba(b, x, y));
        most = std::max({most, d.r, d.g, d.b});
      }
    return most;
  }
};

TEST(KeptInterface, LooksAsDrawnStraightAndIsDrawnAgainOnlyWhereItChanged) {
  auto gl = HeadlessGl::make(KeptScreen::SIZE.x, KeptScreen::SIZE.y);
  if (!gl) GTEST_SKIP() << "no GL context";
  Program::set_root(VQ_SOURCE_DIR);
  KeptScreen screen;
  const Image first = screen.kept();
  EXPECT_LE(KeptScreen::apart(first, screen.straight()), 2);
  // Kept, the next frame shows it again with nothing drawn into it.
  EXPECT_EQ(KeptScreen::apart(screen.kept(), first), 0);

  // A change the picture is not told of stays out of it: it is kept, not
  // drawn again; told of, it shows.
  screen.mark->set_colour({0, 0.8f, 0.2f, 0.7f});
  const Image untold = screen.kept(false);
  EXPECT_EQ(KeptScreen::apart(untold, first), 0);
  screen.mark->set_colour({0.2f, 0.2f, 1, 0.7f});
  const Image told = screen.kept();
  EXPECT_GT(rgba(told, 260, 50).b, 200);
  EXPECT_LE(KeptScreen::apart(told, screen.straight()), 2);

  // A picture filled in after its stand-in was drawn shows though the
  // recording is the same.
  screen.picture->texture()->update(KeptScreen::flat_image({30, 200, 60}));
  const Image filled = screen.kept();
  EXPECT_GT(rgba(filled, 270, 145).g, 180);
  EXPECT_LE(KeptScreen::apart(filled, screen.straight()), 2);

  // A frosted panel shows what lies behind it: the interface is drawn straight.
  StyleBox box = screen.panel->box();
  box.frost = 12;
  screen.panel->set_box(box);
  EXPECT_EQ(KeptScreen::apart(screen.kept(), screen.straight()), 0);
}

// The same programs on OpenGL ES 3.0, what phones and browsers offer: they
// must compile there and draw text the same way.
TEST(GalleryOnGles, TheInterfaceProgramsCompileAndDrawText) {
  auto gles = HeadlessGl::make(200, 100, HeadlessGl::Api::gles30);
  if (!gles) GTEST_SKIP() << "no GLES 3.0 context";
  Program::set_root(VQ_SOURCE_DIR);
  for (const char* path :
       {"shaders/ui.glsl", "shaders/round_rect.glsl", "shaders/gold_text.glsl", "shaders/frost.glsl"})
    EXPECT_TRUE(Program::load(path)) << path;
  FontLibrary fonts({std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts/Rubik.ttf"});
  auto theme = std::make_shared<Theme>();
  theme->font = fonts.font(800);
  Control root;
  root.set_theme(theme);
  auto* back = root.add(std::make_unique<ColourRect>(glm::vec4(0, 0, 0, 1)));
  back->set_rect({0, 0, 200, 100});
  auto* text = root.add(std::make_unique<Label>("15"));
  text->set_font_size(80);
  text->set_rect({0, 0, 200, 100});
  text->set_align(HAlign::center);
  UiRoot ui(root);
  ui.set_viewport({200, 100});
  ui.layout();
  DrawList list;
  ui.draw(list);
  UiRenderer renderer;
  ASSERT_TRUE(renderer.ready());
  Canvas2D canvas;
  canvas.begin({200, 100}, {200, 100});
  renderer.draw(list, canvas);
  const Image shot = read_pixels(200, 100);
  int lit = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) lit += rgba(shot, x, y).r > 128;
  EXPECT_GT(lit, 600) << "the digits are drawn";
  EXPECT_LT(lit, 200 * 100 / 3) << "as digits, not as boxes";
}
