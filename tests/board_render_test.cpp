// The board scene drawn through the renderer on real pictures, at every
// board size, fresh, shuffled, with numbers, peeked, with the hint, solved
// and mid-fireworks, in portrait and landscape. Each state is written to
// renders/board/ and checked on its pixels: every tile shows its own piece
// of the picture, the hole is empty, the sheet covers the board, the
// numbers show only when on, the board fills the free region. Also the
// background painted small, the renderer's recompose, its edge smoothing
// (of the opaque meshes only) and its glow passes drawn only when
// something glows.

#include "board/fx.h"
#include "board_gl_fixture.h"
#include "hud/game_bar.h"
#include "hud/hud.h"
#include "kit/colour.h"
#include "rigs/board_scene.h"

#include "render/canvas2d.h"
#include "render/gl_texture.h"
#include "render/readback.h"
#include "text_render/label3d.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr glm::ivec2 PORTRAIT{720, 1280};
constexpr glm::ivec2 LANDSCAPE{1280, 720};
// The interface leaves about this much of a portrait screen to the board.
constexpr glm::vec4 GAME_RECT{0.0f, 0.16f, 1.0f, 0.66f};
// A tile's top against its piece of the picture: the mean colour of a patch
// at the tile's centre, per channel (0 … 255). Lighting and filtering differ
// by a few levels; a wrong piece differs by far more.
constexpr float SAME_PIECE = 20.0f;
constexpr int PATCH = 6;  // pixels either side of a tile's centre

glm::vec3 mean(const eng::Image& image, glm::vec2 centre, int radius) {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = std::clamp(static_cast<int>(centre.x) + dx, 0, image.width() - 1);
      const int y = std::clamp(static_cast<int>(centre.y) + dy, 0, image.height() - 1);
      const auto p = image.pixel(x, y);
      sum += glm::vec3(p[0], p[1], p[2]);
      ++count;
    }
  return sum / static_cast<float>(count);
}

float luma(glm::vec3 c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The difference of two colours, per channel on average.
float apart(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b) / std::sqrt(3.0f);
}

// The spread of samples (their standard deviation).
float spread(const std::vector<float>& v) {
  float sum = 0.0f, squares = 0.0f;
  for (const float x : v) sum += x, squares += x * x;
  const float n = static_cast<float>(v.size()), m = sum / n;
  return std::sqrt(std::max(squares / n - m * m, 0.0f));
}

// How alike two series of samples rise and fall: 1 for the same pattern at
// any brightness and contrast, about 0 for unrelated ones.
float correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const float n = static_cast<float>(a.size());
  float ma = 0.0f, mb = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  float ab = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) ab += (a[i] - ma) * (b[i] - mb) / n;
  return ab / std::max(spread(a) * spread(b), 1e-6f);
}

std::string png(const std::string& name) {
  std::filesystem::create_directories("renders/board");
  return "renders/board/" + name + ".png";
}

}  // namespace

// The context is large enough for either orientation.
class BoardRender : public WithGl<1280> {
 protected:
  void make(glm::ivec2 viewport, int size, const std::string& key, glm::vec4 rect = {0, 0, 1, 1}) {
    scene.reset();
    scene = std::make_unique<BoardScene>(viewport, VQ_SOURCE_DIR);
    scene->board->ghost = 0.0f;
    scene->build(size, key, rect);
    // The picture's own file, from where the scene's catalogue reads it.
    const std::filesystem::path file =
        std::filesystem::path(VQ_SOURCE_DIR) / "assets/photos" / (key + ".jpg");
    std::optional<eng::Image> loaded = eng::Image::load(file, 3);
    ASSERT_TRUE(loaded) << "cannot read " << file;
    picture = std::move(*loaded);
    n = size;
  }
  BoardView& board() const { return *scene->board; }
  // The mean colour of the picture at the centre of the piece of home cell
  // i, over about as much of it as the patch read from the screen covers.
  glm::vec3 piece(int i, glm::vec2 patch_pixels) const {
    const float gap = 1.0f - BoardView::FOOT;
    const glm::vec2 cells(i % n + 0.5f, i / n + 0.5f);
    const glm::vec2 uv = (cells - gap * 0.5f) / (n - gap);
    const float tile_pixels = std::max(patch_pixels.x, 1.0f);
    const int radius = std::max(1, static_cast<int>(PATCH * picture.width() / (n * tile_pixels)));
    return mean(picture, uv * glm::vec2(picture.width(), picture.height()), radius);
  }
  // How many screen pixels one cell spans across, near cell i.
  float cell_pixels(int i) const {
    const glm::vec3 c = board().cell_pos(i) + glm::vec3(0.0f, BoardView::H, 0.0f);
    return glm::distance(scene->to_pixel(c - glm::vec3(0.5f, 0, 0)),
                         scene->to_pixel(c + glm::vec3(0.5f, 0, 0)));
  }
  glm::vec3 screen_at(const eng::Image& shot, int cell) const {
    return mean(shot, scene->tile_top_pixel(cell), PATCH);
  }
  // The brightness of 5 × 5 small patches across the top of the tile in
  // cell i: its piece's light and shade as the screen shows them.
  std::vector<float> top_detail(const eng::Image& shot, int cell) const {
    std::vector<float> lumas;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col) {
        const glm::vec3 at =
            board().cell_pos(cell) + glm::vec3(-0.36f + 0.18f * col, BoardView::H, -0.36f + 0.18f * row);
        lumas.push_back(luma(mean(shot, scene->to_pixel(board().pivot->to_global(at)), 1)));
      }
    return lumas;
  }
  // A glowing tile is plainly brighter than at rest and still shows its own
  // piece: the same pattern of light and shade, with most of its contrast.
  void expect_lit_and_recognisable(const eng::Image& calm, const eng::Image& lit, int cell) const {
    EXPECT_GT(luma(screen_at(lit, cell)), luma(screen_at(calm, cell)) + 15.0f) << "cell " << cell;
    const std::vector<float> before = top_detail(calm, cell), after = top_detail(lit, cell);
    EXPECT_GT(correlation(before, after), 0.8f) << "cell " << cell;
    EXPECT_GT(spread(after), 0.6f * spread(before)) << "cell " << cell;
  }
  // Every cell shows the piece of the tile the puzzle puts there (the hole skipped).
  void expect_pieces(const eng::Image& shot, const Puzzle& p, const char* state,
                     bool hole_too = false) const {
    float total = 0.0f;
    int counted = 0;
    for (int cell = 0; cell < n * n; ++cell) {
      const int id = p.cells[cell];
      if (id == n * n - 1 && !hole_too) continue;
      const float d = apart(screen_at(shot, cell), piece(id, glm::vec2(cell_pixels(cell))));
      EXPECT_LT(d, SAME_PIECE) << "cell " << cell << " tile " << id << " in " << state;
      total += d;
      ++counted;
    }
    EXPECT_LT(total / counted, 8.0f) << state;
  }

  std::unique_ptr<BoardScene> scene;
  eng::Image picture;
  int n = 4;
};

TEST_F(BoardRender, EverySizeShowsThePictureInItsStates) {
  struct Case {
    int n;
    const char* key;
  };
  for (const Case& c : {Case{3, "forest"}, Case{4, "lorikeet"}, Case{5, "aurora"}, Case{6, "beach"}}) {
    SCOPED_TRACE(c.n);
    const std::string name = std::to_string(c.n) + "x" + std::to_string(c.n) + "_";
    ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, c.n, c.key, GAME_RECT));
    const Puzzle solved(c.n);
    const int hole = c.n * c.n - 1;

    // Fresh: every tile at home, the hole's tile too.
    const eng::Image fresh = scene->shot();
    ASSERT_TRUE(fresh.write_png(png(name + "fresh"), 1));
    expect_pieces(fresh, solved, "fresh", true);

    // Shuffled: each tile shows its own piece wherever it stands; the hole
    // shows the empty tray, darker than any tile around it.
    Puzzle p(c.n, 40 + c.n);
    p.shuffle();
    board().place_all(p);
    scene->run(0.1);
    const eng::Image shuffled = scene->shot();
    ASSERT_TRUE(shuffled.write_png(png(name + "shuffled"), 1));
    expect_pieces(shuffled, p, "shuffled");
    const glm::vec3 empty = screen_at(shuffled, p.hole());
    EXPECT_LT(luma(empty), 45.0f);

    // The hint: the empty cell takes on a faint copy of its own piece.
    board().set_ghost(0.13f);
    scene->run(0.5);
    const eng::Image hinted = scene->shot();
    ASSERT_TRUE(hinted.write_png(png(name + "hint"), 1));
    const glm::vec3 hint = screen_at(hinted, p.hole());
    const glm::vec3 own = piece(p.hole(), glm::vec2(cell_pixels(p.hole())));
    EXPECT_GT(apart(hint, empty), 3.0f);
    EXPECT_LT(apart(hint, own), apart(empty, own));

    // Numbers: each tile's corner changes where its number is written, and
    // nowhere else; off again, the tiles are as they were.
    board().set_numbers(true);
    const eng::Image numbered = scene->shot();
    ASSERT_TRUE(numbered.write_png(png(name + "numbers"), 1));
    for (int cell = 0; cell < c.n * c.n; ++cell) {
      if (cell == p.hole()) continue;
      const auto& t = board().tiles[p.cells[cell]];
      // The box of the label's first digit: from its start, an em wide and
      // tall, centred on the label's line.
      const glm::vec3 start = t.node->position() + t.label->position(), em(t.label->size(), 0, 0);
      const glm::vec2 a =
          scene->to_pixel(board().pivot->to_global(start - glm::vec3(0, 0, 0.5f) * t.label->size()));
      const glm::vec2 b = scene->to_pixel(
          board().pivot->to_global(start + em * 0.6f + glm::vec3(0, 0, 0.5f) * t.label->size()));
      int changed = 0, all = 0;
      for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x, ++all)
          changed += apart(mean(numbered, {x, y}, 0), mean(hinted, {x, y}, 0)) > 30.0f ? 1 : 0;
      EXPECT_GT(changed, all / 6) << "cell " << cell;
      EXPECT_LT(apart(screen_at(numbered, cell), screen_at(hinted, cell)), 2.0f) << "cell " << cell;
    }
    board().set_numbers(false);
    EXPECT_LT(apart(screen_at(scene->shot(), 0), screen_at(hinted, 0)), 0.5f);

    // Peeked: the sheet lays the whole picture over the shuffled tiles.
    board().set_peek(true);
    scene->run(0.3);
    const eng::Image peeked = scene->shot();
    ASSERT_TRUE(peeked.write_png(png(name + "peek"), 1));
    expect_pieces(peeked, solved, "peeked", true);
    board().set_peek(false);
    scene->run(0.3);

    // Solved: the last tile lands, the sheet settles over the board, the
    // numbers are gone.
    board().set_numbers(true);
    board().place_all(solved);
    const double d = board().solve_anim();
    scene->run(d + 1.2);
    const eng::Image done = scene->shot();
    ASSERT_TRUE(done.write_png(png(name + "solved"), 1));
    expect_pieces(done, solved, "solved", true);
    for (const auto& t : board().tiles) EXPECT_FALSE(t.label->visible());

    // Mid-fireworks: bursts glow above the board.
    const eng::Image calm = done;
    const std::vector<glm::vec4> colours{
        board().accent, lighten(board().accent, 0.4f), {1.0f, 0.85f, 0.5f, 1.0f}, glm::vec4(1.0f)};
    scene->fx->fireworks({0.0f, 0.0f, 0.0f}, 0.8f * board().half_extent(), 8, 0.2, colours);
    scene->run(0.75);
    const eng::Image fireworks = scene->shot();
    ASSERT_TRUE(fireworks.write_png(png(name + "fireworks"), 1));
    EXPECT_TRUE(scene->renderer.stats().glow_drawn);
    int brighter = 0;
    for (int y = 0; y < PORTRAIT.y; y += 2)
      for (int x = 0; x < PORTRAIT.x; x += 2)
        brighter += luma(mean(fireworks, {x, y}, 0)) > luma(mean(calm, {x, y}, 0)) + 40.0f ? 1 : 0;
    EXPECT_GT(brighter, 200);
    (void)hole;
  }
}

TEST_F(BoardRender, LandscapeBoardsShowTheirPiecesToo) {
  for (const int size : {3, 6}) {
    SCOPED_TRACE(size);
    ASSERT_NO_FATAL_FAILURE(make(LANDSCAPE, size, "lorikeet", {0.28f, 0.0f, 0.72f, 1.0f}));
    Puzzle p(size, 9);
    p.shuffle();
    board().place_all(p);
    board().set_numbers(true);
    scene->run(0.1);
    const eng::Image shot = scene->shot();
    ASSERT_TRUE(shot.write_png(png(std::to_string(size) + "x" + std::to_string(size) + "_landscape"), 1));
    // The numbers cover part of each patch here; the mean still tells the pieces apart.
    board().set_numbers(false);
    expect_pieces(scene->shot(), p, "landscape");
  }
}

TEST_F(BoardRender, TheBoardFillsTheFreeRegion) {
  struct Case {
    glm::ivec2 viewport;
    glm::vec4 rect;
    int n;
  };
  for (const Case& c : {Case{PORTRAIT, GAME_RECT, 4}, Case{PORTRAIT, {0, 0, 1, 1}, 6},
                        Case{LANDSCAPE, {0.28f, 0.0f, 0.72f, 1.0f}, 5}, Case{LANDSCAPE, {0, 0, 1, 1}, 3}}) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << " n " << c.n);
    ASSERT_NO_FATAL_FAILURE(make(c.viewport, c.n, "forest", c.rect));
    board().shadow->set_visible(false);
    const eng::Image with = scene->shot();
    board().pivot->set_visible(false);
    const eng::Image without = scene->shot();
    // The board's pixels: those that differ from the bare background.
    glm::ivec2 lo(c.viewport), hi(-1);
    for (int y = 0; y < c.viewport.y; ++y)
      for (int x = 0; x < c.viewport.x; ++x) {
        const auto a = with.pixel(x, y), b = without.pixel(x, y);
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
        lo = glm::min(lo, glm::ivec2(x, y));
        hi = glm::max(hi, glm::ivec2(x, y));
      }
    const glm::vec2 size = glm::vec2(hi - lo + 1) / glm::vec2(c.viewport);
    const glm::vec2 centre = (glm::vec2(lo + hi) * 0.5f + 0.5f) / glm::vec2(c.viewport);
    const glm::vec2 free(c.rect.z, c.rect.w);
    // The framed box reaches a little beyond the board (above the tile
    // tops), so the board itself takes a little less than 96 %.
    const float binding = std::max(size.x / free.x, size.y / free.y);
    EXPECT_GT(binding, 0.85f);
    EXPECT_LE(binding, 0.96f);
    EXPECT_NEAR(centre.x, c.rect.x + c.rect.z * 0.5f, 0.02f);
    // The framed box is centred; it reaches above the far tiles' tops,
    // which end the board's picture there, so the picture lies a little
    // below the region's centre (most in a wide window: 3 % of its height).
    EXPECT_NEAR(centre.y, c.rect.y + c.rect.w * 0.5f, 0.035f);
  }
}

TEST_F(BoardRender, RecomposeLaysTheLastSceneBetweenNewLayers) {
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "forest"));
  const eng::Image first = scene->shot();
  EXPECT_FALSE(scene->renderer.stats().recomposed);
  // A new layer over the top-left corner, and a tile moved meanwhile: the
  // recomposed frame shows the layer and the scene as it was last drawn.
  eng::Material flat(eng::Program::load("shaders/canvas.glsl"));
  scene->renderer.layers().add(5, [&](eng::Canvas2D& canvas) {
    const eng::Vertex2D a{{0, 0}, {0, 0}, {1, 0, 1, 1}}, b{{100, 0}, {1, 0}, {1, 0, 1, 1}},
        c{{100, 100}, {1, 1}, {1, 0, 1, 1}}, d{{0, 100}, {0, 1}, {1, 0, 1, 1}};
    const std::array<eng::Vertex2D, 6> quad{a, b, c, a, c, d};
    canvas.draw(flat, quad);
  });
  board().tiles[5].node->set_position(board().cell_pos(5) + glm::vec3(0.0f, 1.0f, 0.0f));
  auto& r = scene->renderer;
  r.recompose(scene->app.scene().root(), scene->world->cam, scene->pixels, scene->app.viewport_size());
  EXPECT_TRUE(r.stats().recomposed);
  EXPECT_EQ(r.stats().draw_calls, 0);
  const eng::Image again = r.read_viewport();
  const auto p = again.pixel(50, 50);
  EXPECT_EQ(glm::ivec3(p[0], p[1], p[2]), glm::ivec3(255, 0, 255));
  for (int cell : {0, 5, 10, 15})
    EXPECT_LT(apart(screen_at(again, cell), screen_at(first, cell)), 0.01f) << "cell " << cell;
  // Drawn anew, the moved tile shows; a new size has no last image to reuse.
  EXPECT_GT(apart(screen_at(scene->shot(), 5), screen_at(first, 5)), 10.0f);
  r.recompose(scene->app.scene().root(), scene->world->cam, scene->pixels / 2, scene->app.viewport_size());
  EXPECT_FALSE(r.stats().recomposed);
  EXPECT_GT(r.stats().draw_calls, 0);
}

TEST_F(BoardRender, TheGameBarsClockRecomposedShowsWhatAWholeDrawWould) {
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "forest", GAME_RECT));
  Hud* hud = scene->app.scene().root().add_child(std::make_unique<Hud>(scene->stage));
  hud->show_game("forest", 4, false);
  hud->game_bar().set_time(65);
  scene->run(1.0);
  auto& r = scene->renderer;
  const auto recompose = [&](double t) {
    hud->game_bar().set_time(t);
    r.recompose(scene->app.scene().root(), scene->world->cam, scene->pixels, scene->app.viewport_size(),
                hud->changed_area());
    EXPECT_TRUE(r.stats().recomposed);
    return r.read_viewport();
  };
  scene->draw();
  recompose(66.2);
  // Whatever the window holds after a swap.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const eng::Image part = recompose(67.2);
  const glm::ivec4 area = r.stats().area;
  EXPECT_LT(area.z * area.w, scene->pixels.x * scene->pixels.y / 50);
  ASSERT_TRUE(part.write_png(png("4x4_clock_recomposed"), 1));
  const eng::Image whole = scene->shot();
  int apart = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x) {
      const auto p = part.pixel(x, y), q = whole.pixel(x, y);
      apart += !std::equal(p.begin(), p.end(), q.begin(), q.end());
    }
  EXPECT_EQ(apart, 0) << "background, board and interface as a whole draw shows them";
  scene->app.scene().root().remove_child(hud);
}

TEST_F(BoardRender, TheBackgroundPaintedSmallLooksAsDrawnWhole) {
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "forest"));
  board().pivot->set_visible(false);
  board().shadow->set_visible(false);
  World& world = *scene->world;
  // The background's own program over the whole screen, at every pixel:
  // what the painted picture stands for. The shown one is dithered by half
  // a level, and magnified from texels of four pixels, which the smooth
  // picture does not show.
  const auto whole = [&] {
    eng::Canvas2D canvas;
    canvas.begin(glm::vec2(scene->pixels), scene->pixels);
    const glm::vec2 s(scene->pixels);
    const eng::Vertex2D a{{0, 0}, {0, 0}}, b{{s.x, 0}, {1, 0}}, c{s, {1, 1}}, d{{0, s.y}, {0, 1}};
    const std::array<eng::Vertex2D, 6> quad{a, b, c, a, c, d};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    canvas.draw(*world.bg_mat, quad);
    return eng::read_pixels(scene->pixels.x, scene->pixels.y);
  };
  const auto most_apart = [](const eng::Image& a, const eng::Image& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a.pixel(x, y)[k] - b.pixel(x, y)[k]));
    return most;
  };
  const eng::Image shown = scene->shot();
  EXPECT_LE(most_apart(shown, whole()), 2);
  // Drifted, mid-fade and flashing, it is painted again.
  world.set_picture("lorikeet", 1.0);
  world.pulse(0.8f);
  world.bg_mat->set("parallax", glm::vec2(0.7f, -0.4f));
  scene->step();
  world.bg_mat->set("parallax", glm::vec2(0.7f, -0.4f));
  const eng::Image moved = scene->shot();
  EXPECT_GT(most_apart(moved, shown), 10);
  EXPECT_LE(most_apart(moved, whole()), 2);
  // A picture that arrives after its stand-in was shown fills in.
  auto late = eng::GlTexture::from_image(eng::Image(4, 4, 4));
  world.bg_mat->set("tex_a", late);
  world.bg_mat->set("tex_b", late);
  const eng::Image stand_in = scene->shot();
  eng::Image arrived(4, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) arrived.pixel(x, y)[0] = arrived.pixel(x, y)[3] = 255;
  late->update(arrived);
  const eng::Image filled = scene->shot();
  const glm::vec2 centre = glm::vec2(scene->pixels) * 0.5f;
  EXPECT_GT(mean(filled, centre, 4).r, mean(stand_in, centre, 4).r + 40);
  EXPECT_LE(most_apart(filled, whole()), 2);
}

TEST_F(BoardRender, EdgesAreSmoothedWithoutMultisampling) {
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "forest"));
  board().shadow->set_visible(false);
  auto& env = scene->renderer.environment();
  // The tray's left silhouette against the background is a straight line,
  // near vertical. Row by row, the share of each pixel the tray covers
  // places the edge; drawn hard, those places step by whole pixels, drawn
  // smooth they run along the line.
  const auto wobble = [&](const eng::Image& shot) {
    std::vector<glm::vec2> at;
    for (float z = -1.2f; z <= 1.2f; z += 0.02f) {
      const glm::vec2 e = scene->to_pixel({-2.2f, -0.115f, z});
      const int y = static_cast<int>(e.y), x0 = static_cast<int>(e.x) - 6, x1 = static_cast<int>(e.x) + 6;
      const float outside = luma(mean(shot, {x0 - 2, y}, 0)), inside = luma(mean(shot, {x1 + 2, y}, 0));
      float covered = 0.0f;
      for (int x = x0; x <= x1; ++x)
        covered += std::clamp((luma(mean(shot, {x, y}, 0)) - outside) / (inside - outside), 0.0f, 1.0f);
      at.push_back({static_cast<float>(y), static_cast<float>(x1 + 1) - covered});
    }
    // Off a straight line through them, in pixels.
    float sy = 0, sx = 0, syy = 0, sxy = 0;
    for (const glm::vec2 p : at) {
      sy += p.x, sx += p.y, syy += p.x * p.x, sxy += p.x * p.y;
    }
    const float k = static_cast<float>(at.size());
    const float slope = (k * sxy - sy * sx) / (k * syy - sy * sy), base = (sx - slope * sy) / k;
    float off = 0.0f;
    for (const glm::vec2 p : at) off += (p.y - base - slope * p.x) * (p.y - base - slope * p.x);
    return std::sqrt(off / k);
  };
  env.msaa = false;
  const eng::Image hard = scene->shot();
  env.msaa = true;
  const eng::Image smooth = scene->shot();
  ASSERT_TRUE(smooth.write_png(png("edges_smoothed"), 1));
  ASSERT_TRUE(hard.write_png(png("edges_hard"), 1));
  EXPECT_GT(wobble(hard), 0.2f);  // a staircase: a quarter pixel off the line, on average
  EXPECT_LT(wobble(smooth), 0.6f * wobble(hard));
  // Away from edges the image is the same.
  EXPECT_LT(apart(screen_at(smooth, 6), screen_at(hard, 6)), 1.0f);
}

TEST_F(BoardRender, OnlyTheOpaqueMeshesAreSmoothed) {
  // The board with its soft round shadow, which reaches well beyond the
  // tray: smoothed, the shadow is laid by the plain pass, so beyond the
  // tray's outline it is the same to the bit as drawn hard, and nothing is
  // laid twice or missed where the two passes meet.
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "forest"));
  auto& env = scene->renderer.environment();
  env.msaa = false;
  const eng::Image hard = scene->shot();
  env.msaa = true;
  const eng::Image smooth = scene->shot();
  ASSERT_TRUE(scene->renderer.stats().smoothed);
  const glm::vec3 half = board().tray->mesh->max();
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec2 p =
        scene->to_pixel({i & 1 ? half.x : -half.x, i & 2 ? BoardView::H : board().tray->position().y - half.y,
                         i & 4 ? half.z : -half.z});
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  int beyond = 0, within = 0;
  for (int y = 0; y < hard.height(); ++y)
    for (int x = 0; x < hard.width(); ++x) {
      const auto a = hard.pixel(x, y), b = smooth.pixel(x, y);
      if (std::equal(a.begin(), a.end(), b.begin(), b.end())) continue;
      const bool near = x > lo.x - 12 && x < hi.x + 12 && y > lo.y - 12 && y < hi.y + 12;
      ++(near ? within : beyond);
    }
  EXPECT_EQ(beyond, 0);
  EXPECT_GT(within, 500) << "the board's edges are smoothed";
}

TEST_F(BoardRender, GlowLightsThePictureWithoutHidingIt) {
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "lorikeet", GAME_RECT));
  const eng::Image calm = scene->shot();

  // A tile come home, just as its glow starts.
  board().glow_home(5);
  scene->step();
  const eng::Image home = scene->shot();
  ASSERT_TRUE(home.write_png(png("4x4_home_glow"), 1));
  expect_lit_and_recognisable(calm, home, 5);
  scene->run(1.0);

  // The solve's wave at its crest over the top-left corner: the last tile
  // falls for 0.6 s, the wave reaches the top-left cell 0.3 s after it lands
  // and is brightest there 0.12 s later.
  board().solve_anim();
  scene->run(0.6 + 0.3 + 0.12);
  const eng::Image wave = scene->shot();
  ASSERT_TRUE(wave.write_png(png("4x4_solve_wave"), 1));
  int crest = 0;
  for (int cell = 0; cell < 16; ++cell) {
    if (board().tiles[cell].mat->value("glow")->x < 0.7f) continue;
    ++crest;
    expect_lit_and_recognisable(calm, wave, cell);
  }
  EXPECT_GE(crest, 3) << "the crest is on the board";
}

TEST_F(BoardRender, GlowIsDrawnOnlyWhileSomethingGlows) {
  ASSERT_NO_FATAL_FAILURE(make(PORTRAIT, 4, "forest"));
  scene->draw();
  EXPECT_FALSE(scene->renderer.stats().glow_drawn);
  const eng::Image calm = scene->shot();
  board().glow_home(5);
  scene->step();
  const eng::Image glowing = scene->shot();
  EXPECT_TRUE(scene->renderer.stats().glow_drawn);
  // The tile glows warmly and its light spills onto the tray beside it.
  EXPECT_GT(luma(screen_at(glowing, 5)), luma(screen_at(calm, 5)) + 30.0f);
  const glm::vec2 beside = scene->to_pixel(board().cell_pos(5) + glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_GT(luma(mean(glowing, beside, 1)), luma(mean(calm, beside, 1)) + 5.0f);
  scene->run(1.0);
  scene->draw();
  EXPECT_FALSE(scene->renderer.stats().glow_drawn);
}
