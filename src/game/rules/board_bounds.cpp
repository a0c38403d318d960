#include "rules/board_bounds.h"

#include <array>
#include <cassert>
#include <cstdlib>

namespace {

constexpr int MAX_SIDE = 6;
constexpr int NONE = -1;

// The length of the longest increasing run (not necessarily contiguous) of
// the homes along one line, the lines' tiles in the order they stand.
int longest_in_order(const std::array<int, MAX_SIDE>& homes, int side) {
  // tails[k]: the least last home of an increasing run of length k + 1.
  std::array<int, MAX_SIDE> tails{};
  int length = 0;
  for (int i = 0; i < side; ++i) {
    if (homes[static_cast<std::size_t>(i)] == NONE) continue;
    int k = 0;
    while (k < length && tails[static_cast<std::size_t>(k)] < homes[static_cast<std::size_t>(i)]) ++k;
    tails[static_cast<std::size_t>(k)] = homes[static_cast<std::size_t>(i)];
    if (k == length) ++length;
  }
  return length;
}

}  // namespace

int distance_with_conflicts(int side, std::span<const TilePlace> tiles) {
  assert(side >= 2 && side <= MAX_SIDE && "boards have sides 2 to 6");
  // rows[r][c]: the home column of the tile in cell (r, c) if its home is in
  // row r; cols[c][r] likewise for columns.
  std::array<std::array<int, MAX_SIDE>, MAX_SIDE> rows{};
  std::array<std::array<int, MAX_SIDE>, MAX_SIDE> cols{};
  for (auto& line : rows) line.fill(NONE);
  for (auto& line : cols) line.fill(NONE);
  std::array<int, MAX_SIDE> in_row{};
  std::array<int, MAX_SIDE> in_col{};
  int sum = 0;
  for (const TilePlace& t : tiles) {
    const int row = t.at / side;
    const int col = t.at % side;
    const int home_row = t.home / side;
    const int home_col = t.home % side;
    sum += std::abs(row - home_row) + std::abs(col - home_col);
    if (row == home_row) {
      rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = home_col;
      ++in_row[static_cast<std::size_t>(row)];
    }
    if (col == home_col) {
      cols[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = home_row;
      ++in_col[static_cast<std::size_t>(col)];
    }
  }
  for (int line = 0; line < side; ++line) {
    const auto l = static_cast<std::size_t>(line);
    if (in_row[l] > 1) sum += 2 * (in_row[l] - longest_in_order(rows[l], side));
    if (in_col[l] > 1) sum += 2 * (in_col[l] - longest_in_order(cols[l], side));
  }
  return sum;
}
