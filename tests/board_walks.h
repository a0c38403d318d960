#pragma once
// Boards walked by hand for the solver's tests: whether taps solve a board,
// and seeded random taps away from where it stands.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/pcg32.h"
#include "rules/puzzle.h"

// Each tap must slide exactly one tile; true when the taps end solved.
inline ::testing::AssertionResult replays_to_solved(Puzzle board, const std::vector<int>& taps) {
  for (std::size_t i = 0; i < taps.size(); ++i)
    if (board.slide(taps[i]).size() != 1)
      return ::testing::AssertionFailure()
             << "tap " << i << " (cell " << taps[i] << ") slides no single tile";
  if (!board.is_solved()) return ::testing::AssertionFailure() << "the taps end unsolved";
  return ::testing::AssertionSuccess();
}

// Slides tiles next to the gap at random (seeded).
inline void wander(Puzzle& board, int taps, std::uint64_t seed) {
  const int n = board.n;
  eng::Pcg32 rng(seed);
  for (int i = 0; i < taps; ++i) {
    const int gap = board.hole();
    const std::array<int, 4> near{gap - n, gap + n, gap % n ? gap - 1 : -1, gap % n != n - 1 ? gap + 1 : -1};
    int to = -1;
    while (to < 0 || to >= n * n) to = near[rng.below(4)];
    board.slide(to);
  }
}
