// The board scene stepped with scripted frames of 1/60 s: the board's
// build and placement, every animation's length and end state, the lean,
// the release of a previous board's animations, and World's framing,
// background cross-fade, shake, menu swing and picking. No real time
// passes; nothing here is drawn.

#include "board/shader_param.h"
#include "board_gl_fixture.h"
#include "kit/colour.h"
#include "rigs/board_scene.h"
#include "rules/photos.h"

#include "core/scene.h"
#include "platform/null_window.h"
#include "render/camera3d.h"
#include "text_render/label3d.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

float param(const std::shared_ptr<eng::Material>& m, const char* name) {
  return m->value(name).value_or(glm::vec4(-99.0f)).x;
}

float distance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(a, b);
}

// A puzzle of size n whose cells are given.
Puzzle arranged(int n, std::vector<std::int32_t> cells) {
  Puzzle p(n, 1);
  p.cells = std::move(cells);
  return p;
}

}  // namespace

// A fresh scene for every case; nothing is drawn, so the context is tiny.
class SceneTest : public WithGl<64> {
 protected:
  void SetUp() override {
    WithGl::SetUp();
    if (IsSkipped()) return;
    make({720, 1280});
  }
  void make(glm::ivec2 viewport) {
    scene.reset();
    scene = std::make_unique<BoardScene>(viewport, VQ_SOURCE_DIR);
  }
  BoardView& board() { return *scene->board; }
  World& world() { return *scene->world; }
  eng::Scene& frames() { return scene->app.scene(); }
  void run(double seconds) { scene->run(seconds); }
  const BoardView::Tile& tile(int id) { return board().tiles.at(id); }

  std::unique_ptr<BoardScene> scene;
};

using BoardViewTest = SceneTest;
using WorldTest = SceneTest;

// --- Build and placement ---------------------------------------------------------

TEST_F(BoardViewTest, EveryBoardSizeIsBuiltToItsMeasures) {
  struct Case {
    int n;
    float half_extent, label_pixel, sheet_radius;
  };
  for (const Case& c : {Case{3, 1.7f, 0.0046875f, 0.0333f}, Case{4, 2.2f, 0.0046875f, 0.025f},
                        Case{5, 2.7f, 0.0043840f, 0.02f}, Case{6, 3.2f, 0.0041506f, 0.016667f}}) {
    SCOPED_TRACE(c.n);
    board().numbers = true;
    board().setup(c.n, "forest");
    EXPECT_FLOAT_EQ(board().half_extent(), c.half_extent);
    ASSERT_EQ(board().tiles.size(), static_cast<std::size_t>(c.n * c.n));
    EXPECT_NEAR(BoardView::label_pixel(c.n), c.label_pixel, 5e-7f);
    EXPECT_NEAR(param(board().sheet_mat, "radius"), c.sheet_radius, 5e-5f);
    // The sheet spans the tiles' footprints exactly; the tray their cells and its margin.
    EXPECT_NEAR(board().sheet->mesh->max().x * 2, c.n - 0.06f, 1e-5f);
    EXPECT_NEAR(board().sheet->position().y, 0.266f, 1e-6f);
    EXPECT_FALSE(board().sheet->visible());
    EXPECT_NEAR(board().tray->mesh->max().x * 2, c.n + 0.4f, 1e-5f);
    EXPECT_NEAR(board().tray->position().y, -0.115f, 1e-6f);
    EXPECT_NEAR(board().shadow->mesh->max().x * 2, 1.5f * (c.n + 0.4f), 1e-5f);
    EXPECT_NEAR(board().shadow->position().y, -0.27f, 1e-6f);
    for (int id = 0; id < c.n * c.n; ++id) {
      const auto& t = tile(id);
      EXPECT_EQ(t.node->position(), board().cell_pos(id));
      EXPECT_TRUE(t.node->visible());
      EXPECT_TRUE(t.label->visible());  // the hole's too, until set_numbers
      EXPECT_EQ(t.label->text(), std::to_string(id + 1));
      EXPECT_NEAR(t.label->size(), 64 * c.label_pixel, 1e-5f);
      // Readable on every board: the em at least a quarter of the cell, on a rim of its own.
      EXPECT_GE(t.label->size(), 0.25f * BoardView::S);
      EXPECT_GE(t.label->outline(), 0.2f * t.label->size());
      EXPECT_EQ(param(t.mat, "glow"), 0.0f);
      EXPECT_EQ(t.mat->value("home")->x, static_cast<float>(id % c.n));
      EXPECT_EQ(t.mat->value("home")->y, static_cast<float>(id / c.n));
    }
  }
}

TEST_F(BoardViewTest, CellPositionsAndTheCellUnderAPoint) {
  board().setup(3, "forest");
  EXPECT_EQ(board().cell_pos(4), glm::vec3(0.0f));
  board().setup(4, "forest");
  EXPECT_EQ(board().cell_pos(0), glm::vec3(-1.5f, 0.0f, -1.5f));
  EXPECT_EQ(board().cell_pos(15), glm::vec3(1.5f, 0.0f, 1.5f));
  struct Case {
    glm::vec3 point;
    int cell;
  };
  for (const Case& c :
       {Case{{-2.0f, 0.26f, -2.0f}, 0}, Case{{1.999f, 0.26f, 1.999f}, 15}, Case{{2.0f, 0.26f, 0.0f}, -1},
        Case{{0.0f, 0.26f, 0.0f}, 10}, Case{{-2.1f, 0.26f, 0.5f}, -1}, Case{{0.5f, 0.26f, 2.15f}, -1},
        Case{{-0.5f, 5.0f, -0.5f}, 5}}) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.z);
    EXPECT_EQ(board().cell_at(c.point), c.cell);
  }
}

TEST_F(BoardViewTest, CellUnderAPointAllowsForTheLean) {
  board().setup(4, "forest");
  board().lean({-1.0f, 1.0f});
  run(4.0);
  ASSERT_EQ(board().tilt(), glm::vec2(-1.0f, 1.0f));
  // Just inside the left edge of cell 8 on the tilted board lies, in the
  // scene, beyond the untilted board's edge.
  const glm::vec3 p = board().pivot->to_global({-1.995f, BoardView::H, 0.2f});
  ASSERT_LT(p.x, -2.0f);
  EXPECT_EQ(board().cell_at(p), 8);
}

TEST_F(BoardViewTest, NumbersShowOnEveryTileButTheHole) {
  board().setup(5, "forest");
  const auto shown = [&] {
    int count = 0;
    for (const auto& t : board().tiles) count += t.label->visible() ? 1 : 0;
    return count;
  };
  board().set_numbers(true);
  EXPECT_EQ(shown(), 24);
  EXPECT_FALSE(tile(24).label->visible());
  board().set_numbers(false);
  EXPECT_EQ(shown(), 0);
}

TEST_F(BoardViewTest, PlaceAllPutsTilesInTheirCellsAndShowsTheHoleOnlyWhenSolved) {
  board().setup(3, "forest");
  struct Case {
    std::vector<std::int32_t> cells;
    bool hole_shown;
  };
  for (const Case& c : {Case{{0, 1, 2, 3, 4, 5, 6, 7, 8}, true}, Case{{8, 1, 2, 3, 4, 5, 6, 0, 7}, false}}) {
    SCOPED_TRACE(c.hole_shown);
    board().set_peek(true);
    run(0.1);
    const Puzzle p = arranged(3, c.cells);
    board().place_all(p);
    for (int cell = 0; cell < 9; ++cell) {
      const auto& t = tile(p.cells[cell]);
      EXPECT_EQ(t.node->position(), board().cell_pos(cell));
      EXPECT_EQ(t.node->rotation(), glm::vec3(0.0f));
      EXPECT_EQ(t.node->scale(), glm::vec3(1.0f));
    }
    EXPECT_EQ(tile(8).node->visible(), c.hole_shown);
    EXPECT_FALSE(board().sheet->visible());
    EXPECT_EQ(param(board().sheet_mat, "alpha"), 0.0f);
    board().set_peek(false);
  }
}

TEST_F(BoardViewTest, GhostFadesInFourTenthsOrWaitsForTheNextBoard) {
  board().set_ghost(0.05f);  // no board yet: only the strength for the next one
  EXPECT_FLOAT_EQ(board().ghost, 0.05f);
  board().ghost = 0.13f;
  board().setup(4, "forest");
  EXPECT_FLOAT_EQ(param(board().tray_mat, "ghost"), 0.13f);
  board().set_ghost(0.0f);
  run(0.2);
  EXPECT_NEAR(param(board().tray_mat, "ghost"), 0.065f, 0.005f);
  run(0.2);
  EXPECT_FLOAT_EQ(param(board().tray_mat, "ghost"), 0.0f);
}

// --- Animations -------------------------------------------------------------------

TEST_F(BoardViewTest, IntroDropsTheTilesInADiagonalSweep) {
  struct Case {
    int n;
    bool restored;  // with an unsolved puzzle whose hole is in the last cell
    double duration;
  };
  for (const Case& c : {Case{3, false, 0.78}, Case{4, false, 0.87}, Case{5, false, 0.96},
                        Case{6, false, 1.05}, Case{4, true, 0.825}}) {
    SCOPED_TRACE(testing::Message() << c.n << (c.restored ? " restored" : ""));
    make({720, 1280});
    board().setup(c.n, "forest");
    Puzzle p(c.n, 3);
    p.shuffle();
    const int last = c.n * c.n - 1;
    if (c.restored) {
      // The shuffle's hole, moved into the last cell.
      std::swap(p.cells[p.hole()], p.cells[last]);
      ASSERT_FALSE(p.is_solved());
    }
    EXPECT_NEAR(board().intro(c.restored ? &p : nullptr, 0.05), c.duration, 1e-9);
    if (c.restored) {
      EXPECT_FALSE(tile(last).node->visible());
    }
    // The top-left tile hangs still until 0.05 s; the bottom-right one until
    // 0.05 + (2n − 2) × 0.045 s.
    const int first = c.restored ? p.cells[0] : 0, late = c.restored ? p.cells[last - 1] : last;
    const double late_start = 0.05 + (c.restored ? 2 * c.n - 3 : 2 * c.n - 2) * 0.045;
    const glm::vec3 first_at = tile(first).node->position(), late_at = tile(late).node->position();
    run(0.05);
    EXPECT_EQ(tile(first).node->position(), first_at);
    run(1.0 / 60);
    EXPECT_NE(tile(first).node->position(), first_at);
    run(late_start - 0.05 - 2.0 / 60);
    EXPECT_EQ(tile(late).node->position(), late_at);
    run(2.0 / 60);
    EXPECT_NE(tile(late).node->position(), late_at);
    run(c.duration);
    for (int cell = 0; cell < c.n * c.n; ++cell) {
      const int id = c.restored ? p.cells[cell] : cell;
      if (c.restored && id == last) continue;
      EXPECT_LT(distance(tile(id).node->position(), board().cell_pos(cell)), 1e-5f);
      EXPECT_EQ(tile(id).node->rotation(), glm::vec3(0.0f));
      EXPECT_EQ(tile(id).node->scale(), glm::vec3(1.0f));
    }
  }
}

TEST_F(BoardViewTest, ScatterHopsEveryTileIntoTheShuffleAfterTheHoleLeaves) {
  board().setup(4, "forest");
  for (int round = 0; round < 3; ++round) {
    Puzzle p(4, 10 + round);
    p.shuffle();
    board().place_all(Puzzle(4));
    const double end = board().scatter(p);
    EXPECT_GE(end, 0.95);
    EXPECT_LT(end, 1.55);
    run(0.7 - 1.0 / 60);
    EXPECT_TRUE(tile(15).node->visible());
    run(1.0 / 60);
    EXPECT_FALSE(tile(15).node->visible());
    run(end - 0.7 + 0.3);  // the landing squash lasts 0.24 s
    for (int cell = 0; cell < 16; ++cell) {
      if (p.cells[cell] == 15) continue;
      const auto& t = tile(p.cells[cell]);
      EXPECT_LT(distance(t.node->position(), board().cell_pos(cell)), 1e-5f);
      EXPECT_EQ(t.node->rotation(), glm::vec3(0.0f));
      EXPECT_LT(distance(t.node->scale(), glm::vec3(1.0f)), 1e-5f);
    }
  }
}

TEST_F(BoardViewTest, SlideCarriesEveryTileOntoItsCell) {
  struct Case {
    int tapped;  // on a solved 4×4 board whose hole is cell 15
    bool quick;
    double duration;
  };
  for (const Case& c : {Case{12, false, 0.195}, Case{14, true, 0.125}, Case{3, false, 0.195}}) {
    SCOPED_TRACE(c.tapped);
    board().setup(4, "forest");
    Puzzle p(4);
    board().place_all(p);
    const auto moves = p.slide(c.tapped);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(board().slide(moves, c.quick), c.duration, 1e-9);
    run(0.05);
    EXPECT_GT(tile(moves[0].tile).node->position().y, 0.0f);  // lifted on the way
    run(c.duration);
    for (const auto& m : moves) {
      EXPECT_EQ(tile(m.tile).node->position(), board().cell_pos(m.to));
      EXPECT_EQ(tile(m.tile).node->rotation(), glm::vec3(0.0f));
      EXPECT_FALSE(board().tile_moving(m.tile));
    }
  }
}

TEST_F(BoardViewTest, WobbleTurnsATileAndPutsItBackButNeverAMovingOne) {
  board().setup(4, "forest");
  Puzzle p(4);
  board().place_all(p);
  const glm::vec3 home = tile(5).node->position();
  board().wobble(5);
  run(0.05);
  EXPECT_NE(tile(5).node->rotation().y, 0.0f);
  run(0.16);  // 0.21 s in all
  EXPECT_EQ(tile(5).node->rotation(), glm::vec3(0.0f));
  EXPECT_EQ(tile(5).node->position(), home);
  board().wobble(99);  // no such tile: nothing

  // A sliding tile does not wobble.
  const auto moves = p.slide(14);
  board().slide(moves);
  board().wobble(14);
  for (int i = 0; i < 9; ++i) {
    run(1.0 / 60);
    EXPECT_EQ(tile(14).node->rotation().y, 0.0f);
  }
}

TEST_F(BoardViewTest, ASlideStopsTheTilesWobbleSoItEndsOnItsNewCell) {
  board().setup(4, "forest");
  Puzzle p(4);
  board().place_all(p);
  board().wobble(14);
  run(0.1);
  const auto moves = p.slide(14);
  board().slide(moves);
  run(0.4);
  EXPECT_EQ(tile(14).node->position(), board().cell_pos(15));
  EXPECT_EQ(tile(14).node->rotation(), glm::vec3(0.0f));
}

TEST_F(BoardViewTest, PeekFadesTheSheetInOnceAndOutAgain) {
  board().setup(4, "forest");
  const std::size_t before = frames().tweens().running();
  board().set_peek(true);
  board().set_peek(true);
  EXPECT_EQ(frames().tweens().running(), before + 1);
  EXPECT_TRUE(board().sheet->visible());
  run(0.2);
  EXPECT_FLOAT_EQ(param(board().sheet_mat, "alpha"), 0.94f);
  board().set_peek(false);
  run(14.0 / 60);
  EXPECT_TRUE(board().sheet->visible());
  run(1.0 / 60);  // 0.25 s
  EXPECT_FALSE(board().sheet->visible());
  EXPECT_EQ(param(board().sheet_mat, "alpha"), 0.0f);
}

TEST_F(BoardViewTest, SolveSequenceLandsTheLastTileGlowsAndLaysTheSheet) {
  struct Case {
    int n;
    double duration;
  };
  for (const Case& c : {Case{4, 1.75}, Case{6, 1.85}}) {
    SCOPED_TRACE(c.n);
    make({720, 1280});
    board().numbers = true;
    board().setup(c.n, "forest");
    board().place_all(Puzzle(c.n));
    const int hole = c.n * c.n - 1;
    const int fx_before = static_cast<int>(scene->fx->child_count());
    EXPECT_NEAR(board().solve_anim(), c.duration, 1e-9);
    EXPECT_FALSE(tile(hole).label->visible());
    run(0.6 - 1.0 / 60);
    EXPECT_TRUE(tile(0).label->visible());
    EXPECT_EQ(scene->sounding("drop"), 0);
    run(1.0 / 60);  // the landing
    EXPECT_LT(distance(tile(hole).node->position(), board().cell_pos(hole)), 1e-5f);
    EXPECT_FALSE(tile(0).label->visible());
    EXPECT_EQ(scene->sounding("drop"), 1);
    EXPECT_EQ(static_cast<int>(scene->fx->child_count()), fx_before + 2);  // the ring and the burst
    EXPECT_GT(param(board().tray_mat, "pulse"), 0.95f);
    EXPECT_TRUE(board().sheet->visible());
    // The glow wave reaches the top-left tile (2n − 2) × 0.05 s after the landing.
    const double reach = (2 * c.n - 2) * 0.05;
    run(reach - 1.0 / 60);
    EXPECT_EQ(param(tile(0).mat, "glow"), 0.0f);
    EXPECT_GT(param(tile(hole).mat, "glow"), 0.0f);
    run(2.0 / 60);
    EXPECT_GT(param(tile(0).mat, "glow"), 0.0f);
    run(c.duration - 0.6 - reach - 1.0 / 60);
    EXPECT_FLOAT_EQ(param(board().sheet_mat, "alpha"), 1.0f);
    run(1.2);
    EXPECT_EQ(param(board().sheet_mat, "shine"), -1.0f);
    EXPECT_EQ(param(board().tray_mat, "pulse"), 0.0f);
    for (const auto& t : board().tiles) EXPECT_EQ(param(t.mat, "glow"), 0.0f);
  }
}

TEST_F(BoardViewTest, HomeGlowFadesAndSparks) {
  board().setup(4, "forest");
  const std::size_t effects = scene->fx->child_count();
  board().glow_home(6);
  EXPECT_EQ(scene->fx->child_count(), effects + 1);
  run(1.0 / 60);
  EXPECT_GT(param(tile(6).mat, "glow"), 0.9f);
  EXPECT_TRUE(tile(6).mat->glows);
  run(0.9);
  EXPECT_EQ(param(tile(6).mat, "glow"), 0.0f);
  EXPECT_FALSE(tile(6).mat->glows);  // resting: no glow pass is spent on it
}

// A hint lights its tile in a light of its own that breathes, lays an arrow
// on its top pointing toward the gap, nudging that way, and ends by itself.
TEST_F(BoardViewTest, AHintLightsItsTileAndPointsTheWayItSlides) {
  board().setup(4, "forest");
  // The gap in cell 5, among four tiles that can slide into it.
  std::vector<std::int32_t> cells(16);
  for (int c = 0; c < 16; ++c) cells[static_cast<std::size_t>(c)] = c;
  std::swap(cells[5], cells[15]);
  const Puzzle p = arranged(4, cells);
  board().place_all(p);
  board().glow_home(0);
  run(1.0);
  const glm::vec4 home_colour = *tile(0).mat->value("glow_color");
  struct Case {
    int cell;
    glm::vec3 way;  // in the board's frame: columns toward +x, rows toward +z
  };
  for (const Case c : {Case{4, {1, 0, 0}}, Case{6, {-1, 0, 0}}, Case{1, {0, 0, 1}}, Case{9, {0, 0, -1}}}) {
    SCOPED_TRACE(c.cell);
    const int id = p.cells[static_cast<std::size_t>(c.cell)];
    const std::size_t children = tile(id).node->child_count();
    board().show_hint(p, c.cell);
    EXPECT_EQ(board().hinted_tile(), id);
    eng::MeshInstance* arrow = board().hint_arrow();
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->parent(), tile(id).node) << "it rides on its tile";
    const glm::vec3 pointing = arrow->to_global(glm::vec3(1, 0, 0)) - arrow->to_global(glm::vec3(0.0f));
    EXPECT_LT(distance(glm::normalize(pointing), c.way), 1e-5f);
    EXPECT_GT(arrow->position().y, BoardView::H) << "over the tile's top";

    run(0.3);
    EXPECT_NE(*tile(id).mat->value("glow_color"), home_colour) << "not the home glow's light";
    EXPECT_TRUE(tile(id).mat->glows);
    EXPECT_GT(param(arrow->material, "alpha"), 0.9f);
    // Over a breath the glow rises and falls and the arrow nudges the way it points.
    float low = 1, high = 0, ahead = -1, behind = 1;
    for (int i = 0; i < 66; ++i) {
      run(1.0 / 60);
      const float glow = param(tile(id).mat, "glow");
      const float along = glm::dot(arrow->position(), c.way);
      low = std::min(low, glow), high = std::max(high, glow);
      ahead = std::max(ahead, along), behind = std::min(behind, along);
    }
    EXPECT_GT(high - low, 0.3f);
    EXPECT_GT(ahead - behind, 0.05f);
    EXPECT_GE(behind, -1e-6f) << "never back against the way";

    run(BoardView::HINT_SHOWN);
    EXPECT_EQ(board().hinted_tile(), -1) << "over after its time";
    EXPECT_FALSE(board().hint_arrow());
    EXPECT_EQ(tile(id).node->child_count(), children);
    EXPECT_EQ(param(tile(id).mat, "glow"), 0.0f);
    EXPECT_FALSE(tile(id).mat->glows);
  }
}

TEST_F(BoardViewTest, AHintEndsWhenAskedAndANewOneReplacesItAtOnce) {
  board().setup(3, "forest");
  const Puzzle p = arranged(3, {0, 1, 2, 3, 4, 5, 6, 8, 7});  // the gap in cell 7
  board().place_all(p);
  board().show_hint(p, 6);
  run(0.5);
  board().show_hint(p, 4);
  EXPECT_EQ(board().hinted_tile(), 4);
  EXPECT_EQ(param(tile(6).mat, "glow"), 0.0f) << "the hint before is gone at once";
  EXPECT_EQ(tile(6).node->child_count(), tile(3).node->child_count()) << "and its arrow with it";
  run(0.5);
  board().end_hint();
  EXPECT_EQ(board().hinted_tile(), -1);
  board().end_hint();  // nothing left to end
  run(0.3);
  EXPECT_EQ(param(tile(4).mat, "glow"), 0.0f);
  EXPECT_EQ(tile(4).node->child_count(), tile(3).node->child_count());
  // The tile's next home glow is warm again.
  board().glow_home(4);
  EXPECT_EQ(*tile(4).mat->value("glow_color"), *tile(3).mat->value("glow_color"));
  // The gap and a tile away from it show no hint.
  board().show_hint(p, 7);
  board().show_hint(p, 0);
  EXPECT_EQ(board().hinted_tile(), -1);
}

TEST_F(BoardViewTest, LeanIsClampedEasedAndThenStill) {
  board().setup(4, "forest");
  board().lean({3.0f, -2.0f});
  run(0.25);
  EXPECT_GT(board().tilt().x, 0.5f);
  EXPECT_LT(board().tilt().x, 1.0f);
  EXPECT_TRUE(frames().busy());
  run(4.0);
  EXPECT_EQ(board().tilt(), glm::vec2(1.0f, -1.0f));
  EXPECT_LT(distance(board().pivot->rotation(), glm::vec3(-0.035f, 0.0f, -0.035f)), 1e-6f);
  EXPECT_FALSE(frames().busy());  // nothing moves: the loop may sleep
}

TEST_F(BoardViewTest, IdleBobSwaysTheBoardGentlyAndKeepsTheLoopAwake) {
  board().setup(4, "forest");
  board().idle_bob = true;
  float widest = 0.0f;
  for (int i = 0; i < 600; ++i) {
    run(1.0 / 60);
    const glm::vec3 r = board().pivot->rotation();
    widest = std::max({widest, std::abs(r.x), std::abs(r.z)});
    EXPECT_TRUE(frames().busy());
  }
  EXPECT_GT(widest, 0.015f);
  EXPECT_LE(widest, 0.02f);
}

TEST_F(BoardViewTest, ANewBoardIsTouchedByNoneOfTheOldBoardsAnimations) {
  board().setup(4, "forest");
  board().place_all(Puzzle(4));
  board().wobble(0);
  board().glow_home(1);
  board().set_peek(true);
  board().set_ghost(0.0f);
  board().solve_anim();
  run(0.65);  // landed: the glow wave, sheet fade, shine and tray pulse are under way
  board().setup(3, "lorikeet");
  run(3.0);
  EXPECT_EQ(frames().tweens().running(), 0u);
  for (int id = 0; id < 9; ++id) {
    EXPECT_EQ(tile(id).node->position(), board().cell_pos(id));
    EXPECT_EQ(tile(id).node->rotation(), glm::vec3(0.0f));
    EXPECT_EQ(param(tile(id).mat, "glow"), 0.0f);
  }
  EXPECT_FALSE(board().sheet->visible());
  EXPECT_EQ(param(board().sheet_mat, "alpha"), 0.0f);
  EXPECT_EQ(param(board().sheet_mat, "shine"), -1.0f);
  EXPECT_EQ(param(board().tray_mat, "pulse"), 0.0f);
  EXPECT_FALSE(board().peeked());
}

// --- World --------------------------------------------------------------------------

TEST_F(WorldTest, FramingJumpsWhenAskedAndOtherwiseEases) {
  make({1000, 1000});
  world().frame(2.2f, {0, 0, 1, 1}, true);
  EXPECT_NEAR(world().distance(), 7.907514f, 1e-4f);
  // The box framed sits a little low in a view centred on the board: the
  // shift lifts its picture by 3 % of the screen.
  EXPECT_NEAR(world().shift().y, -0.031387f, 1e-5f);
  EXPECT_EQ(world().cam->shift, world().shift());
  world().frame(2.2f, {0, 0, 0.5f, 1});
  EXPECT_NEAR(world().distance_target(), 14.562997f, 1e-4f);
  EXPECT_NEAR(world().shift_target().x, -0.25f, 1e-6f);
  EXPECT_NEAR(world().distance(), 7.907514f, 1e-4f);  // not yet
  run(0.2);
  // Each frame covers 5 × 1/60 of the remaining way: about 1 − e^(−5t) after t.
  const float covered = (world().distance() - 7.907514f) / (14.562997f - 7.907514f);
  EXPECT_NEAR(covered, 1.0f - std::pow(1.0f - 5.0f / 60.0f, 12.0f), 1e-3f);
  EXPECT_NEAR(covered, 1.0f - std::exp(-1.0f), 0.03f);
  run(5.0);
  EXPECT_EQ(world().distance(), world().distance_target());
  EXPECT_EQ(world().shift(), world().shift_target());
  EXPECT_FALSE(frames().busy());
}

TEST_F(WorldTest, ABoardFramedOffTheCentreKeepsTheShapeItHasAtTheCentre) {
  // A landscape window, the board framed into a region at its centre and
  // into one of that size on the left (beside the solved sheet), through
  // the camera's own matrices: the corners of the tile tops move by the
  // same step, and the pointer's ray through each still meets its corner.
  const glm::vec2 v(1920, 1080);
  make(glm::ivec2(v));
  const glm::vec4 centred(0.2f, 0.1f, 0.6f, 0.8f), left(0.02f, 0.1f, 0.6f, 0.8f);
  const float h = 2.2f;
  const std::array<glm::vec3, 4> corners{
      {{-h, BoardView::H, -h}, {h, BoardView::H, -h}, {h, BoardView::H, h}, {-h, BoardView::H, h}}};
  const auto outline = [&] {
    std::array<glm::vec2, 4> screen;
    for (int i = 0; i < 4; ++i) {
      const glm::vec4 clip =
          world().cam->projection(v.x / v.y) * world().cam->view() * glm::vec4(corners[i], 1);
      screen[i] = glm::vec2(0.5f + 0.5f * clip.x / clip.w, 0.5f - 0.5f * clip.y / clip.w);
    }
    return screen;
  };
  world().frame(h, centred, true);
  const auto at_centre = outline();
  world().frame(h, left, true);
  const auto at_left = outline();
  const glm::vec2 step(left.x - centred.x, 0.0f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(glm::distance(at_left[i] - at_centre[i], step), 1e-5f);
    const auto hit = world().pick(at_left[i] * v, BoardView::H);
    ASSERT_TRUE(hit);
    EXPECT_LT(glm::distance(*hit, corners[i]), 1e-3f);
  }
  // At the centre the outline is symmetric: its left side leans in as far
  // as its right side leans out. A camera moved sideways (and up) as far
  // as it takes to bring the picture there sees the board from the side:
  // sheared.
  const auto lean = [](const std::array<glm::vec2, 4>& o) { return (o[0].x - o[3].x) + (o[1].x - o[2].x); };
  EXPECT_NEAR(lean(at_centre), 0.0f, 1e-5f);
  EXPECT_NEAR(lean(at_left), 0.0f, 1e-5f);
  const float view_h = 2 * std::tan(glm::radians(world().cam->fov_y / 2)) * world().distance();
  world().cam->h_offset = -world().cam->shift.x * view_h * v.x / v.y;
  world().cam->v_offset = world().cam->shift.y * view_h;
  world().cam->shift = glm::vec2(0.0f);
  EXPECT_GT(std::abs(lean(outline())), 0.02f);
}

TEST_F(WorldTest, ASnapAskedForWhileTheViewportIsTooSmallIsKeptForTheFirstFit) {
  make({1, 1});
  world().frame(2.2f, {0, 0, 1, 1}, true);
  EXPECT_EQ(world().distance(), 8.0f);
  static_cast<eng::NullWindow&>(scene->app.window()).set_size({1000, 1000});
  scene->step();
  EXPECT_NEAR(world().distance(), 7.907514f, 1e-4f);
}

TEST_F(WorldTest, ResizeSetsTheBackgroundsShape) {
  struct Case {
    glm::ivec2 viewport;
    glm::vec2 aspect;
  };
  for (const Case& c : {Case{{720, 1280}, {1.0f, 1280.0f / 720}}, Case{{1280, 720}, {1280.0f / 720, 1.0f}}}) {
    make(c.viewport);
    scene->step();
    EXPECT_LT(glm::distance(glm::vec2(*world().bg_mat->value("aspect")), c.aspect), 1e-5f);
  }
}

TEST_F(WorldTest, PickMeetsAPlaneThroughThePointersRay) {
  make({1000, 1000});
  world().cam->shift = glm::vec2(0.0f);
  const auto hit = world().pick({500, 500}, BoardView::H);
  ASSERT_TRUE(hit);
  EXPECT_LT(distance(*hit, {0.0f, 0.26f, 0.126810f}), 1e-4f);
  board().setup(4, "forest");
  EXPECT_EQ(board().cell_at(*hit), 10);
  // A plane above the camera lies behind it; a level camera's ray runs
  // parallel to the plane.
  EXPECT_FALSE(world().pick({500, 500}, 50.0f));
  world().cam->set_rotation(glm::vec3(0.0f));
  EXPECT_FALSE(world().pick({500, 500}, BoardView::H));
}

TEST_F(WorldTest, BackgroundCrossFadesAndSettlesOnTheNewestPicture) {
  const auto tex = [&](const char* name) { return world().bg_mat->texture(name); };
  const auto blend = [&] { return param(world().bg_mat, "blend"); };
  const auto accent = [&] { return glm::vec4(*world().bg_mat->value("accent")); };
  world().set_picture("forest");  // the first: at once
  EXPECT_EQ(tex("tex_a"), Photos::blurred("forest"));
  EXPECT_EQ(tex("tex_b"), Photos::blurred("forest"));
  EXPECT_EQ(accent(), Photos::accent("forest"));
  const std::size_t idle = frames().tweens().running();
  world().set_picture("forest");
  EXPECT_EQ(frames().tweens().running(), idle);

  world().set_picture("lorikeet");
  EXPECT_EQ(tex("tex_b"), Photos::blurred("lorikeet"));
  run(1.2);
  EXPECT_FLOAT_EQ(blend(), 1.0f);
  EXPECT_EQ(accent(), Photos::accent("lorikeet"));

  // Past the half the picture fading in becomes the base; before it, the
  // earlier base stays.
  world().set_picture("aurora");
  run(0.8);
  EXPECT_GT(blend(), 0.5f);
  world().set_picture("beach");
  EXPECT_EQ(tex("tex_a"), Photos::blurred("aurora"));
  run(0.3);
  EXPECT_LT(blend(), 0.5f);
  world().set_picture("bee");
  EXPECT_EQ(tex("tex_a"), Photos::blurred("aurora"));
  EXPECT_EQ(tex("tex_b"), Photos::blurred("bee"));

  // A short fade after a long one: the long one no longer writes.
  world().set_picture("candle", 0.2);
  run(2.0);
  EXPECT_EQ(accent(), Photos::accent("candle"));
  EXPECT_FLOAT_EQ(blend(), 1.0f);
  world().set_picture("clouds", 0.0);
  EXPECT_EQ(tex("tex_a"), Photos::blurred("clouds"));
  EXPECT_EQ(accent(), Photos::accent("clouds"));
}

TEST_F(WorldTest, ShakeSwaysTheLensAndDiesAway) {
  run(3.0);
  const glm::vec2 rest(world().cam->h_offset, world().cam->v_offset);
  world().shake(0.5f);
  run(2.0 / 60);
  EXPECT_NE(glm::vec2(world().cam->h_offset, world().cam->v_offset), rest);
  const float now = world().shake_strength();
  world().shake(0.2f);  // weaker than what still shakes: nothing changes
  EXPECT_EQ(world().shake_strength(), now);
  run(0.2);
  EXPECT_LE(world().shake_strength(), 0.001f);
  EXPECT_EQ(glm::vec2(world().cam->h_offset, world().cam->v_offset), rest);
  run(3.0);
  EXPECT_FALSE(frames().busy());
}

TEST_F(WorldTest, MenuSwingsTheCameraAndLeavingItStraightensAtOnce) {
  world().menu_mode = true;
  run(3.0);
  EXPECT_GT(std::abs(world().cam->rotation().y), 0.01f);
  EXPECT_TRUE(frames().busy());
  world().menu_mode = false;
  scene->step();
  EXPECT_EQ(world().cam->rotation().y, 0.0f);
}

TEST_F(WorldTest, PulseFlashesTheBackgroundAndDiesAway) {
  world().pulse();
  run(1.0 / 60);
  EXPECT_GT(param(world().bg_mat, "pulse"), 0.98f);
  run(0.8 - 1.0 / 60);
  EXPECT_NEAR(param(world().bg_mat, "pulse"), 0.5f, 0.011f);
  run(0.8);
  EXPECT_EQ(param(world().bg_mat, "pulse"), 0.0f);
}
