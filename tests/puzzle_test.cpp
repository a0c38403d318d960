// The board's rules: the seeded generator, solvability, slides, shuffles,
// snapshots and scoring.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

#include "core/pcg32.h"
#include "rules/puzzle.h"

namespace {

using Json = nlohmann::json;
using Move = Puzzle::MoveRecord;

// The published PCG32 reference output for seed 42, stream 54: matching it
// means every build draws the same sequence.
TEST(Pcg32, MatchesTheReferenceSequence) {
  eng::Pcg32 rng(42, 54);
  const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                              0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t want : expected) EXPECT_EQ(rng.next(), want);
}

TEST(Pcg32, BoundedDrawsArePinnedAndInRange) {
  // Pinned so that a change to the bounded draw, which would change every
  // daily board, cannot go unnoticed.
  eng::Pcg32 rng(7);
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(rng.below(10));
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{6, 4, 0, 7, 7, 4, 8, 7}));

  for (std::uint32_t bound : {1u, 2u, 3u, 7u, 36u, 0x80000001u, 0xFFFFFFFFu}) {
    eng::Pcg32 r(bound);
    for (int i = 0; i < 2000; ++i) ASSERT_LT(r.below(bound), bound) << "bound " << bound;
  }
  EXPECT_EQ(rng.below(0), 0u);

  // between() is inclusive at both ends.
  std::array<int, 5> hits{};
  for (int i = 0; i < 500; ++i) {
    const int v = rng.between(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    ++hits[static_cast<std::size_t>(v + 2)];
  }
  for (int h : hits) EXPECT_GT(h, 0);
}

TEST(Pcg32, BoundedDrawsAreRoughlyUniform) {
  // With a bound just over 2^31, a biased "next() % bound" would hit the
  // lower half about twice as often as the upper; a fair draw splits evenly.
  eng::Pcg32 rng(123);
  const std::uint32_t bound = 0x80000000u + 0x40000000u;  // 3 · 2^30
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i)
    if (rng.below(bound) < bound / 3) ++low;
  // Expected a third; modulo bias would give a half.
  EXPECT_NEAR(low / double(draws), 1.0 / 3.0, 0.02);
}

TEST(Pcg32, OneSeedOneSequence) {
  eng::Pcg32 a(2025), b(2025), c(2026);
  bool differs = false;
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
}

TEST(Puzzle, NewBoardIsSolved) {
  const Puzzle p(4, 7);
  EXPECT_TRUE(p.is_solved());
  EXPECT_TRUE(p.is_solvable());
  EXPECT_EQ(p.in_place(), 15);
  EXPECT_EQ(p.manhattan(), 0);
  EXPECT_EQ(p.inversions(), 0);
  EXPECT_EQ(p.hole(), 15);
  EXPECT_EQ(p.hole_id(), 15);
  EXPECT_EQ(p.moves, 0);
  EXPECT_EQ(p.cell(6), (Puzzle::Coord{2, 1}));
  EXPECT_EQ(p.index({2, 1}), 6);
}

TEST(Puzzle, ExchangingTwoTilesMakesItUnsolvable) {
  Puzzle p(4, 7);
  std::swap(p.cells[13], p.cells[14]);
  EXPECT_EQ(p.inversions(), 1);
  EXPECT_FALSE(p.is_solvable());
  EXPECT_FALSE(p.is_solved());
}

TEST(Puzzle, SolvabilityFollowsTheHoleRowOnEvenBoards) {
  Puzzle p(4, 7);
  // Sliding the hole up one row is a real move, so the board stays
  // solvable although its inversion count is now odd (3).
  p.slide(11);
  EXPECT_EQ(p.inversions(), 3);
  EXPECT_TRUE(p.is_solvable());
  // One exchange of two tiles on top of that cannot be undone by sliding.
  std::swap(p.cells[0], p.cells[1]);
  EXPECT_FALSE(p.is_solvable());
  // On odd boards only the inversion parity counts, wherever the hole is.
  Puzzle q(3, 7);
  q.slide(2);
  EXPECT_TRUE(q.is_solvable());
  std::swap(q.cells[0], q.cells[1]);
  EXPECT_FALSE(q.is_solvable());
}

TEST(Puzzle, InPlaceNeverCountsTheHole) {
  Puzzle p(3, 1);
  p.cells = {1, 0, 2, 3, 4, 5, 6, 7, 8};  // hole at home, 7 tiles home
  EXPECT_EQ(p.in_place(), 6);
  p.cells = {8, 1, 2, 3, 4, 5, 6, 7, 0};
  EXPECT_EQ(p.in_place(), 7);
  EXPECT_EQ(p.manhattan(), 4);
}

TEST(Puzzle, SlideOfARunMovesEveryTileOneStep) {
  Puzzle p(4, 7);
  const std::vector<Move> first = p.slide(12);
  EXPECT_EQ(first, (std::vector<Move>{{14, 14, 15}, {13, 13, 14}, {12, 12, 13}}));
  EXPECT_EQ(p.hole(), 12);
  EXPECT_EQ(p.cells[15], 14);
  EXPECT_EQ(p.cells[13], 12);
  EXPECT_EQ(p.moves, 3);
  EXPECT_FALSE(p.can_slide(1));
  EXPECT_FALSE(p.can_slide(5));
  EXPECT_TRUE(p.can_slide(0));

  const std::vector<Move> back = p.slide(15);
  EXPECT_EQ(back, (std::vector<Move>{{12, 13, 12}, {13, 14, 13}, {14, 15, 14}}));
  EXPECT_TRUE(p.is_solved());
  EXPECT_EQ(p.moves, 6);
  EXPECT_EQ(first.front().to_json(), (Json{{"tile", 14}, {"from", 14}, {"to", 15}}));
}

TEST(Puzzle, SlideAlongAColumn) {
  Puzzle p(3, 7);
  EXPECT_EQ(p.slide(2), (std::vector<Move>{{5, 5, 8}, {2, 2, 5}}));
  EXPECT_EQ(p.hole(), 2);
  EXPECT_EQ(p.slide(5), (std::vector<Move>{{2, 5, 2}}));
  EXPECT_EQ(p.moves, 3);
}

TEST(Puzzle, CellsThatCannotSlideChangeNothing) {
  Puzzle p(4, 7);
  p.slide(12);
  const std::vector<std::int32_t> before = p.cells;
  for (int i : {-1, 12, 16, 5, 1}) {
    EXPECT_FALSE(p.can_slide(i)) << i;
    EXPECT_TRUE(p.slide(i).empty()) << i;
  }
  EXPECT_EQ(p.cells, before);
  EXPECT_EQ(p.moves, 3);
}

TEST(Puzzle, CellForDirection) {
  Puzzle p(3, 7);
  p.slide(6);                             // hole to the bottom-left cell
  EXPECT_EQ(p.cell_for_dir({-1, 0}), 7);  // the tile right of the hole slides left
  EXPECT_EQ(p.cell_for_dir({1, 0}), -1);
  EXPECT_EQ(p.cell_for_dir({0, 1}), 3);  // the tile above slides down
  EXPECT_EQ(p.cell_for_dir({0, -1}), -1);
  p.slide(8);  // hole to the rightmost column
  EXPECT_EQ(p.cell_for_dir({-1, 0}), -1);
  EXPECT_EQ(p.cell_for_dir({1, 0}), 7);
}

TEST(Puzzle, ShuffleGivesSolvableBoardsThatMeetTheThresholds) {
  const std::array<std::array<int, 3>, 4> thresholds{{{3, 10, 1}, {4, 24, 2}, {5, 37, 3}, {6, 54, 4}}};
  for (const auto& [n, floor, ceiling] : thresholds) {
    EXPECT_EQ(Puzzle::distance_floor(n), floor);
    EXPECT_EQ(Puzzle::in_place_ceiling(n), ceiling);
    for (int seed = 100; seed <= 119; ++seed) {
      Puzzle p(n, seed);
      p.moves = 5;
      p.shuffle();
      SCOPED_TRACE(testing::Message() << "n " << n << " seed " << seed);
      EXPECT_TRUE(p.is_solvable());
      EXPECT_FALSE(p.is_solved());
      EXPECT_GE(p.manhattan(), floor);
      EXPECT_LE(p.in_place(), ceiling);
      EXPECT_EQ(p.moves, 0);
      std::vector<std::int32_t> sorted = p.cells;
      std::sort(sorted.begin(), sorted.end());
      std::vector<std::int32_t> ids(static_cast<std::size_t>(n * n));
      std::iota(ids.begin(), ids.end(), 0);
      EXPECT_EQ(sorted, ids);
    }
  }
}

TEST(Puzzle, OneSeedOneShuffle) {
  Puzzle a(4, 160360549834LL), b(4, 160360549834LL), c(4, 160360549835LL);
  a.shuffle();
  b.shuffle();
  c.shuffle();
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_NE(a.cells, c.cells);
  // Pinned: the daily board of 1 January 2025 must stay the same board in
  // every future build.
  EXPECT_EQ(a.cells, (std::vector<std::int32_t>{1, 0, 11, 13, 5, 12, 10, 7, 14, 2, 9, 8, 6, 4, 15, 3}));
}

TEST(Puzzle, SnapshotRoundTripThroughJsonText) {
  Puzzle p(5, 3);
  p.shuffle();
  p.slide(p.cell_for_dir({1, 0}) >= 0 ? p.cell_for_dir({1, 0}) : p.cell_for_dir({-1, 0}));
  const Puzzle back = Puzzle::from_snapshot(Json::parse(p.snapshot().dump()));
  EXPECT_EQ(back.n, 5);
  EXPECT_EQ(back.cells, p.cells);
  EXPECT_EQ(back.moves, p.moves);
}

TEST(Puzzle, SnapshotReadsRealsByTruncation) {
  const Puzzle p = Puzzle::from_snapshot(
      Json::parse(R"({"n": 3.0, "cells": [0, 1.0, 2, 3, 4, 5, 6, 8.9, 7], "moves": 12.7})"));
  EXPECT_EQ(p.n, 3);
  EXPECT_EQ(p.cells, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 8, 7}));
  EXPECT_EQ(p.moves, 12);
}

TEST(Puzzle, DamagedSnapshotsFallBackToASolvedBoard) {
  struct Case {
    const char* what;
    const char* json;
    int n;
    int moves;
  };
  const Case cases[] = {
      {"empty record", "{}", 4, 0},
      {"not an object", "[3, 4]", 4, 0},
      {"cells too short", R"({"n": 3, "cells": [0, 1, 2], "moves": 4})", 3, 4},
      {"cells repeat a tile", R"({"n": 3, "cells": [0, 0, 2, 3, 4, 5, 6, 7, 8]})", 3, 0},
      {"cells out of range", R"({"n": 3, "cells": [0, 1, 2, 3, 4, 5, 6, 7, 9]})", 3, 0},
      {"cells of text", R"({"n": 3, "cells": "012345678"})", 3, 0},
      {"cells hold text", R"({"n": 3, "cells": ["0", 1, 2, 3, 4, 5, 6, 7, 8]})", 3, 0},
      {"two tiles swapped: never solvable", R"({"n": 3, "cells": [1, 0, 2, 3, 4, 5, 6, 7, 8], "moves": 2})",
       3, 2},
      {"absurd size", R"({"n": 100000, "cells": []})", 4, 0},
      {"negative size", R"({"n": -4})", 4, 0},
      {"size as text", R"({"n": "5"})", 4, 0},
      {"moves as text", R"({"n": 3, "moves": "7"})", 3, 0},
      {"negative moves", R"({"n": 3, "moves": -7})", 3, 0},
      {"moves beyond any count", R"({"n": 3, "moves": 1e300})", 3, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Puzzle p = Puzzle::from_snapshot(Json::parse(c.json));
    EXPECT_EQ(p.n, c.n);
    EXPECT_TRUE(p.is_solved());
    EXPECT_EQ(p.moves, c.moves);
  }
}

TEST(Puzzle, ParAndStars) {
  struct Case {
    int size, distance, three, two;
  };
  const Case cases[] = {
      {3, 0, 27, 54},
      {4, 0, 56, 112},
      {5, 0, 100, 200},
      {6, 0, 162, 324},
      {3, 9, 27, 54},
      {6, 36, 162, 324},  // at the floor m = size²
      {4, 25, 87, 175},   // the two-star bound from the real product
      {4, 40, 140, 280},
      // A damaged save can claim any start distance: the bounds stop at the
      // largest move count rather than overflowing.
      {3, 500000000, 1500000000, INT_MAX},
      {6, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Puzzle::par_for(c.size, c.distance), (Puzzle::Par{c.three, c.two}))
        << "size " << c.size << " distance " << c.distance;
  }
  EXPECT_EQ(Puzzle::stars_for(4, 40, 10), 3);
  EXPECT_EQ(Puzzle::stars_for(4, 40, 140), 3);
  EXPECT_EQ(Puzzle::stars_for(4, 40, 141), 2);
  EXPECT_EQ(Puzzle::stars_for(4, 40, 280), 2);
  EXPECT_EQ(Puzzle::stars_for(4, 40, 281), 1);
  EXPECT_EQ(Puzzle::stars_for(4, 40, 100000), 1);
  EXPECT_EQ(Puzzle::stars_for(6, INT_MAX, INT_MAX), 3);
}

TEST(Puzzle, AMoveCounterAtItsLimitStaysThere) {
  // A restored counter may already be at the largest whole number; sliding
  // on must not wrap it round to a negative count.
  Puzzle p = Puzzle::from_snapshot(Json{{"n", 4}, {"moves", INT_MAX}});
  EXPECT_EQ(p.slide(12).size(), 3u);
  EXPECT_EQ(p.moves, INT_MAX);
}

}  // namespace
