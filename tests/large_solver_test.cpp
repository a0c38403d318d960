// The searches behind the 5×5 and 6×6 solutions: Polish cutting the loops
// of a way and finding the shorter way over a stretch, WaySearch's shortest
// ways between two boards, BeamSearch's ends, and the line conflicts read
// off by code against the ones worked out.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "board_walks.h"
#include "core/pcg32.h"
#include "rules/beam_search.h"
#include "rules/board_bounds.h"
#include "rules/polish.h"
#include "rules/solver.h"
#include "rules/way_search.h"

namespace {

// On a solved 5×5 board the gap (cell 24) going once round the block of
// cells 18, 19, 23 and 24 turns that block's three tiles a step; three
// rounds bring them back.
const std::vector<int> ROUND{23, 18, 19, 24};
// The same round the other way.
const std::vector<int> ROUND_BACK{19, 18, 23, 24};

std::vector<int> repeated(const std::vector<int>& taps, int times) {
  std::vector<int> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), taps.begin(), taps.end());
  return all;
}

std::vector<int> joined(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Puzzle after(Puzzle board, const std::vector<int>& taps) {
  for (const int cell : taps) board.slide(cell);
  return board;
}

// A solved board walked away from at random (seeded), and a way home: the
// gap's path back, with every detour of the walk in it.
struct Walked {
  Puzzle board;
  std::vector<int> way;
};

Walked walked_away(int n, std::uint64_t seed, int moves) {
  Puzzle board(n, 0);
  std::vector<int> gaps{board.hole()};
  eng::Pcg32 rng(seed);
  for (int i = 0; i < moves; ++i) {
    const int gap = board.hole();
    std::vector<int> near;
    for (const int to : {gap - n, gap + n, gap % n ? gap - 1 : -1, gap % n != n - 1 ? gap + 1 : -1})
      if (to >= 0 && to < n * n) near.push_back(to);
    board.slide(near[rng.below(static_cast<std::uint32_t>(near.size()))]);
    gaps.push_back(board.hole());
  }
  return {board, std::vector<int>(gaps.rbegin() + 1, gaps.rend())};
}

// Whether the boards along the taps from board are each passed once.
bool passes_each_board_once(Puzzle board, const std::vector<int>& taps) {
  std::set<std::vector<std::int32_t>> seen{board.cells};
  for (const int cell : taps) {
    board.slide(cell);
    if (!seen.insert(board.cells).second) return false;
  }
  return true;
}

}  // namespace

// ---- Polish ----

TEST(Polish, CutsTheLoopsOfAWay) {
  struct Case {
    const char* what;
    std::vector<int> taps;  // from the solved 5×5 board
    std::vector<int> kept;
  };
  const std::vector<Case> cases{
      {"a step and back", {23, 24}, {}},
      {"three rounds of a block", repeated(ROUND, 3), {}},
      {"three rounds between a way there and on",
       joined({{23, 22}, repeated({21, 16, 17, 22}, 3), {17}}),
       {23, 22, 17}},
      {"a step back inside a longer way", {23, 18, 23, 22, 21}, {23, 22, 21}},
      {"two rounds, which pass no board twice", repeated(ROUND, 2), repeated(ROUND, 2)},
  };
  const Puzzle solved(5, 0);
  for (const Case& c : cases) {
    const std::vector<int> kept = Polish::without_loops(solved, c.taps);
    EXPECT_EQ(kept, c.kept) << c.what;
    EXPECT_EQ(after(solved, kept).cells, after(solved, c.taps).cells)
        << c.what << ": the same board at the end";
  }
}

// Two rounds one way are one round the other way: a stretch that covers
// both finds it, a shorter one cannot.
TEST(Polish, ReplacesAStretchByTheShorterWay) {
  const Puzzle start = after(Puzzle(5, 0), ROUND);
  const std::vector<int> long_way = repeated(ROUND, 2);
  ASSERT_TRUE(replays_to_solved(start, long_way));
  ASSERT_TRUE(replays_to_solved(start, ROUND_BACK));
  struct Case {
    int window;
    std::vector<int> taps;
  };
  for (const Case& c : {Case{8, ROUND_BACK}, Case{12, ROUND_BACK}, Case{6, long_way}, Case{4, long_way}}) {
    Polish polish(start, long_way, {c.window, 100000, 2});
    while (!polish.step(1 << 20)) {
    }
    EXPECT_EQ(polish.taps(), c.taps) << "stretches of " << c.window;
  }
}

// Solved boards walked away from at random, and back by the walk's path:
// what Polish makes of that way still solves the board, passes each board
// once and is shorter.
TEST(Polish, KeepsAWayThatSolvesAndShortensIt) {
  for (const int n : {3, 5, 6}) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      const Walked walked = walked_away(n, seed, 80);
      ASSERT_TRUE(replays_to_solved(walked.board, walked.way));
      Polish polish(walked.board, walked.way, {24, 20000, 2});
      while (!polish.step(1 << 20)) {
      }
      const std::vector<int>& shorter = polish.taps();
      SCOPED_TRACE(testing::Message() << n << "×" << n << " seed " << seed);
      EXPECT_TRUE(replays_to_solved(walked.board, shorter));
      EXPECT_TRUE(passes_each_board_once(walked.board, shorter));
      EXPECT_LT(shorter.size(), walked.way.size());
      EXPECT_GE(static_cast<int>(shorter.size()), walked.board.manhattan());
    }
  }
}

TEST(Polish, SlicedGivesTheBlockingAnswer) {
  const Walked walked = walked_away(6, 15, 120);
  Polish whole(walked.board, walked.way, {24, 20000, 2});
  ASSERT_TRUE(whole.step(std::int64_t{1} << 40));
  ASSERT_LT(whole.taps().size(), walked.way.size());
  Polish sliced(walked.board, walked.way, {24, 20000, 2});
  int slices = 1;
  while (!sliced.step(97)) ++slices;
  EXPECT_EQ(sliced.taps(), whole.taps());
  EXPECT_GT(slices, 10);
}

// ---- WaySearch ----

// Between two boards a few moves apart the shortest way is found, and only
// within the moves and nodes allowed.
TEST(WaySearch, FindsTheShortestWayWithinItsLimits) {
  const Puzzle from = after(Puzzle(5, 0), ROUND);
  const auto from_cells = WaySearch::cells_of(from);
  const auto solved = WaySearch::cells_of(Puzzle(5, 0));
  struct Case {
    const char* what;
    WaySearch::Cells to;
    int most;
    std::int64_t nodes;
    bool found;
    std::size_t length;
  };
  const std::vector<Case> cases{
      {"home, one round back", solved, 20, 100000, true, 4},
      {"home, within the round's moves", solved, 4, 100000, true, 4},
      {"home, in fewer moves than there are", solved, 3, 100000, false, 0},
      {"home, in too few nodes", solved, 20, 2, false, 0},
      {"where it stands", from_cells, 0, 1, true, 0},
      {"one more round on", WaySearch::cells_of(after(from, ROUND)), 20, 100000, true, 4},
  };
  for (const Case& c : cases) {
    WaySearch search(5, from_cells, c.to, c.most, c.nodes);
    while (!search.step(3)) {
    }
    EXPECT_EQ(search.found(), c.found) << c.what;
    EXPECT_EQ(search.taps().size(), c.length) << c.what;
    if (!c.found) continue;
    Puzzle walked = after(from, search.taps());
    EXPECT_EQ(WaySearch::cells_of(walked), c.to) << c.what;
  }
}

// ---- BeamSearch ----

// A beam ends solved, or with the outer tiles home (what is left is the
// last 4×4 part), or stalled; its taps always slide a tile, and a board
// that is solved or has its outer tiles home already needs none.
TEST(BeamSearch, EndsSolvedOrWithTheOuterTilesHome) {
  SolverTables::shared().build(4);
  int solved = 0;
  int last_four = 0;
  for (const int n : {5, 6}) {
    for (int seed = 1; seed <= 10; ++seed) {
      Puzzle board(n, seed);
      board.shuffle();
      BeamSearch beam(board, SolverTables::shared(), {300, 40, 115});
      while (!beam.step(1000)) {
      }
      SCOPED_TRACE(testing::Message() << n << "×" << n << " seed " << seed);
      Puzzle end = board;
      for (const int cell : beam.taps()) ASSERT_EQ(end.slide(cell).size(), 1u);
      bool outer_home = true;
      for (int c = 0; c < n * n; ++c)
        if (std::min(c / n, c % n) < n - 4)
          outer_home = outer_home && end.cells[static_cast<std::size_t>(c)] == c;
      switch (beam.end()) {
        case BeamSearch::End::solved:
          EXPECT_TRUE(end.is_solved());
          ++solved;
          break;
        case BeamSearch::End::last_four:
          EXPECT_TRUE(outer_home);
          EXPECT_FALSE(end.is_solved());
          ++last_four;
          break;
        case BeamSearch::End::stalled:
          EXPECT_LT(lower_bound(end), lower_bound(board));
          break;
      }
    }
    // One tile out at the bottom right, and none.
    Puzzle inner(n, 0);
    inner.slide(n * n - 2);
    for (const Puzzle& start : {inner, Puzzle(n, 0)}) {
      BeamSearch beam(start, SolverTables::shared(), {300, 40, 115});
      EXPECT_TRUE(beam.done());
      EXPECT_TRUE(beam.taps().empty());
      EXPECT_EQ(beam.end(), start.is_solved() ? BeamSearch::End::solved : BeamSearch::End::last_four);
    }
  }
  EXPECT_GT(solved, 0);
  EXPECT_GT(last_four, 0);
}

TEST(BeamSearch, SlicedGivesTheBlockingAnswer) {
  SolverTables::shared().build(4);
  Puzzle board(6, 21);
  board.shuffle();
  BeamSearch whole(board, SolverTables::shared(), {500, 40, 115});
  ASSERT_TRUE(whole.step(std::int64_t{1} << 40));
  BeamSearch sliced(board, SolverTables::shared(), {500, 40, 115});
  int slices = 1;
  while (!sliced.step(101)) ++slices;
  EXPECT_EQ(sliced.taps(), whole.taps());
  EXPECT_EQ(sliced.end(), whole.end());
  EXPECT_GT(slices, 100);
}

// ---- line conflicts by code ----

TEST(BoardBounds, LineConflictsByCodeMatchTheWorkedOutOnes) {
  eng::Pcg32 rng(15);
  for (int side = 3; side <= 6; ++side) {
    const std::span<const std::uint8_t> table = line_conflicts_by_code(side);
    for (int draw = 0; draw < 3000; ++draw) {
      // Distinct places for some of the cells, as a line's tiles have.
      std::vector<int> places(static_cast<std::size_t>(side));
      for (int i = 0; i < side; ++i) places[static_cast<std::size_t>(i)] = i;
      for (int i = side - 1; i > 0; --i)
        std::swap(places[static_cast<std::size_t>(i)], places[rng.below(static_cast<std::uint32_t>(i + 1))]);
      std::vector<int> homes(static_cast<std::size_t>(side));
      std::size_t code = 0;
      for (int i = side - 1; i >= 0; --i) {
        const bool on_line = rng.below(3) != 0;
        homes[static_cast<std::size_t>(i)] = on_line ? places[static_cast<std::size_t>(i)] : -1;
        code = code * static_cast<std::size_t>(side + 1) +
               static_cast<std::size_t>(on_line ? places[static_cast<std::size_t>(i)] : side);
      }
      ASSERT_EQ(table[code], line_conflicts(homes)) << "side " << side << ", code " << code;
    }
  }
}
