// WayFinder, the searches behind the hints, stepped as the frame loop steps
// it: in 2 ms slices of frames a tenth of a second apart, so a search can
// never be done within a few frames of a hard board.
#include <gtest/gtest.h>

#include <optional>

#include "board_walks.h"
#include "core/scene.h"
#include "play/way_finder.h"
#include "rules/solver.h"

namespace {

class WayFinderTest : public ::testing::Test {
 protected:
  static constexpr double FRAME = 0.1;

  void SetUp() override {
    way = scene.root().emplace_child<WayFinder>(BackgroundSolve::Pace::slices);
    way->on_hint = [this](int cell) { hinted = cell; };
    way->on_start_solved = [this](const Solution& s) { start_way = s; };
  }

  // Asks for a hint on board and steps frames until it comes (at most 50 s
  // of frames); the seconds it took, and the tap in hinted.
  double hint_time(const Puzzle& board) {
    hinted.reset();
    const double asked = scene.time();
    way->ask(board);
    for (int i = 0; i < 500 && !hinted; ++i) scene.frame(FRAME);
    return scene.time() - asked;
  }

  eng::Scene scene;
  WayFinder* way = nullptr;
  std::optional<int> hinted;
  std::optional<Solution> start_way;
};

bool on_a_shortest_way(const Puzzle& board, int cell) {
  Puzzle after = board;
  return after.slide(cell).size() == 1 && solve(after).length() == solve(board).length() - 1;
}

// Off the known way, a hint waits its patience for a shorter one and then
// walks the player back; every hint after that is on the way at once, and
// following them ends solved, in no more moves than the way back and on.
TEST_F(WayFinderTest, OffTheWayAHintWaitsItsPatienceThenWalksBack) {
  // A shuffle whose search from where the player wanders to takes some
  // 0.4 s on one desktop core, some sixty times the slices of the wait.
  Puzzle board(4, 33);
  board.shuffle();
  way->new_board(board);
  way->solve_start(board);
  for (int i = 0; i < 100000 && !start_way; ++i) scene.frame(0.0);
  ASSERT_TRUE(start_way) << "the shuffle's search ends";

  constexpr int OWN_SLIDES = 8;
  for (int i = 0; i < OWN_SLIDES; ++i) {
    wander(board, 1, 15 + static_cast<std::uint64_t>(i));
    way->moved(board);
  }
  ASSERT_LE(hint_time(board), WayFinder::PATIENCE + FRAME + 1e-9) << "the player waits no longer";
  ASSERT_TRUE(hinted);

  int taps = 0;
  while (!board.is_solved() && taps <= start_way->length() + OWN_SLIDES) {
    ASSERT_EQ(board.slide(*hinted).size(), 1u) << "a hint slides one tile";
    ++taps;
    way->moved(board);
    if (board.is_solved()) break;
    EXPECT_LE(hint_time(board), FRAME) << "on the way, at once (tap " << taps << ")";
    ASSERT_TRUE(hinted);
  }
  EXPECT_TRUE(board.is_solved());
  EXPECT_LE(taps, start_way->length() + OWN_SLIDES);
}

// With no way known yet a hint waits for the search, however long: it is
// on a shortest way.
TEST_F(WayFinderTest, WithNoWayKnownAHintWaitsForTheShortest) {
  Puzzle board(4, 3);
  board.shuffle();
  way->new_board(board);
  way->solve_start(board);
  hint_time(board);
  ASSERT_TRUE(hinted);
  EXPECT_TRUE(on_a_shortest_way(board, *hinted));
}

}  // namespace
