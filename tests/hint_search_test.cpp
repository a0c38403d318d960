// What the game's hints stand on: the Route that knows the way while the
// player stays on it and walks them back when they leave it, and
// BackgroundSolve, which solves beside the frame loop on a thread or in
// slices and lets a newer board cancel an older one.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "board_walks.h"
#include "rules/background_solve.h"
#include "rules/route.h"
#include "rules/solver.h"

namespace {

// A 4×4 shuffle and its shortest solution.
struct Shuffled {
  Puzzle board;
  Solution way;
};

Shuffled shuffled(std::int64_t seed) {
  Puzzle board(4, seed);
  board.shuffle();
  return {board, solve(board)};
}

// The cell next to the gap that the way does not take next.
int aside(const Puzzle& board, int next) {
  for (const Puzzle::Coord dir : {Puzzle::Coord{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    const int cell = board.cell_for_dir(dir);
    if (cell >= 0 && cell != next) return cell;
  }
  return -1;
}

}  // namespace

// ---- Route ----

TEST(Route, GivesTheNextTapAnywhereOnItAndNothingOff) {
  const Shuffled s = shuffled(3);
  Route route;
  route.reset(s.board);
  EXPECT_EQ(route.next_tap(s.board), -1) << "nothing known before a route is set";
  route.set(s.board, s.way.taps);
  Puzzle board = s.board;
  for (const int tap : s.way.taps) {
    ASSERT_EQ(route.next_tap(board), tap);
    board.slide(tap);
    route.moved(board);
  }
  EXPECT_TRUE(board.is_solved());
  EXPECT_EQ(route.next_tap(board), -1) << "solved: no tap";
  EXPECT_EQ(route.next_tap(shuffled(4).board), -1) << "another board";
}

// Off the route, the way back over the player's moves and on along the
// route solves the board; a step straight back cancels the one before.
TEST(Route, WalksThePlayerBackWhenTheyLeaveIt) {
  const Shuffled s = shuffled(5);
  struct Case {
    const char* what;
    int along;  // taps along the route first
    int away;   // then single steps of the player's own, never straight back
    int back;   // then steps straight back over the last ones
  };
  const Case cases[] = {
      {"off at the start", 0, 3, 0},
      {"off halfway", 20, 4, 0},
      {"off and partly back", 10, 5, 2},
      {"off and all the way back", 10, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Route route;
    route.reset(s.board);
    route.set(s.board, s.way.taps);
    Puzzle board = s.board;
    std::vector<int> gaps;
    const auto step = [&](int cell) {
      gaps.push_back(board.hole());
      ASSERT_EQ(board.slide(cell).size(), 1u);
      route.moved(board);
    };
    for (int i = 0; i < c.along; ++i) step(s.way.taps[static_cast<std::size_t>(i)]);
    int previous = -1;
    for (int i = 0; i < c.away; ++i) {
      const int next = route.next_tap(board) >= 0 ? route.next_tap(board) : previous;
      const int before = board.hole();
      step(aside(board, next));
      previous = before;
    }
    for (int i = 0; i < c.back; ++i) {
      const int back_to = gaps.back();
      gaps.pop_back();
      board.slide(back_to);
      route.moved(board);
    }
    const int off = c.away - c.back;
    EXPECT_EQ(route.next_tap(board) >= 0, off == 0);
    const std::vector<int> way = route.known_way(board);
    EXPECT_TRUE(replays_to_solved(board, way));
    EXPECT_EQ(static_cast<int>(way.size()), off + s.way.length() - c.along);
  }
}

TEST(Route, ARowSlidBackIsSingleTapsAndABoardSetByHandHasNoWay) {
  // The gap three cells left of its home, and the way home along the row.
  Puzzle board(4, 0);
  board.slide(12);
  Route route;
  route.reset(board);
  route.set(board, {13, 14, 15});
  // The first column's three tiles slide down at once: the gap goes up to 0.
  Puzzle moved = board;
  moved.slide(0);
  route.moved(moved);
  const std::vector<int> way = route.known_way(moved);
  EXPECT_EQ(way, (std::vector<int>{4, 8, 12, 13, 14, 15}));
  EXPECT_TRUE(replays_to_solved(moved, way));

  // Tiles swapped by hand: no slide leads there, so no way back is known.
  Puzzle by_hand = moved;
  std::swap(by_hand.cells[1], by_hand.cells[2]);
  std::swap(by_hand.cells[5], by_hand.cells[6]);
  route.moved(by_hand);
  EXPECT_TRUE(route.known_way(by_hand).empty());
  EXPECT_EQ(route.next_tap(by_hand), -1);
}

// A route learnt after the player has moved (the shuffle's search coming
// in late) still leads them back from wherever they went since.
TEST(Route, ARouteSetLaterStillLeadsBack) {
  const Shuffled s = shuffled(8);
  Route route;
  route.reset(s.board);
  Puzzle board = s.board;
  for (int i = 0; i < 6; ++i) {
    wander(board, 1, 100 + static_cast<std::uint64_t>(i));
    route.moved(board);
  }
  EXPECT_TRUE(route.known_way(board).empty()) << "no route yet";
  route.set(s.board, s.way.taps);
  const std::vector<int> way = route.known_way(board);
  EXPECT_TRUE(replays_to_solved(board, way));
  EXPECT_LE(static_cast<int>(way.size()), 6 + s.way.length());
  EXPECT_TRUE(route.known_way(shuffled(9).board).empty()) << "only for the board the player is on";
}

// ---- BackgroundSolve ----

class BackgroundSolveTest : public testing::TestWithParam<BackgroundSolve::Pace> {
 protected:
  // The solution, polled for as a frame loop polls: 2 ms slices, or looks
  // between short sleeps while a thread works.
  static Solution polled(BackgroundSolve& run) {
    for (;;) {
      if (std::optional<Solution> done = run.poll(std::chrono::microseconds(2000))) return *done;
      if (run.pace() == BackgroundSolve::Pace::thread)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_P(BackgroundSolveTest, GivesTheBlockingAnswerOnce) {
  BackgroundSolve run(GetParam());
  EXPECT_EQ(run.pace(), GetParam());
  EXPECT_FALSE(run.poll(std::chrono::microseconds(2000))) << "nothing started";
  for (const int n : {3, 4, 5}) {
    SCOPED_TRACE(n);
    Puzzle board(n, 40 + n);
    board.shuffle();
    run.start(board);
    EXPECT_TRUE(run.running());
    EXPECT_EQ(run.board().cells, board.cells);
    const Solution way = polled(run);
    EXPECT_EQ(way.taps, solve(board).taps);
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(run.poll(std::chrono::microseconds(2000))) << "handed over once";
  }
}

// A newer board cancels the run of an older one: only the newer one's
// solution comes, whether the older one was far from done or not.
TEST_P(BackgroundSolveTest, ANewerBoardCancelsTheOlderRun) {
  BackgroundSolve run(GetParam());
  // A shuffle that takes half a second to solve, then one of a few milliseconds.
  Puzzle older(4, 11);
  older.shuffle();
  const Shuffled newer = shuffled(8);
  run.start(older);
  run.poll(std::chrono::microseconds(100));
  run.start(newer.board);
  EXPECT_EQ(run.board().cells, newer.board.cells);
  EXPECT_EQ(polled(run).taps, newer.way.taps);

  run.start(older);
  run.cancel();
  EXPECT_FALSE(run.running());
  EXPECT_FALSE(run.poll(std::chrono::microseconds(2000)));
}

TEST_P(BackgroundSolveTest, FinishWaitsForTheSolutionAndTakesAKnownWay) {
  BackgroundSolve run(GetParam());
  const Shuffled s = shuffled(12);
  run.start(s.board, s.way.taps);
  const Solution way = run.finish();
  EXPECT_EQ(way.taps, s.way.taps) << "told the shortest way, it keeps it";
  EXPECT_FALSE(run.running());
}

INSTANTIATE_TEST_SUITE_P(Paces, BackgroundSolveTest,
                         testing::Values(BackgroundSolve::Pace::thread, BackgroundSolve::Pace::slices),
                         [](const testing::TestParamInfo<BackgroundSolve::Pace>& pace) {
                           return pace.param == BackgroundSolve::Pace::thread ? "thread" : "slices";
                         });
