#include "rules/board_bounds.h"

#include <array>
#include <cassert>
#include <cstdlib>

namespace {

constexpr int MAX_SIDE = 6;
constexpr int NONE = -1;

}  // namespace

int line_conflicts(std::span<const int> homes) {
  assert(homes.size() <= MAX_SIDE && "a line has at most 6 cells");
  // All but the longest increasing run (not necessarily contiguous) of the
  // homes must leave the line; tails[k] is the least last home of such a run
  // of length k + 1.
  std::array<int, MAX_SIDE> tails{};
  int length = 0;
  int on_line = 0;
  for (const int home : homes) {
    if (home == NONE) continue;
    ++on_line;
    int k = 0;
    while (k < length && tails[static_cast<std::size_t>(k)] < home) ++k;
    tails[static_cast<std::size_t>(k)] = home;
    if (k == length) ++length;
  }
  return 2 * (on_line - length);
}

int distance_with_conflicts(int side, std::span<const TilePlace> tiles) {
  assert(side >= 2 && side <= MAX_SIDE && "boards have sides 2 to 6");
  // rows[r][c]: the home column of the tile in cell (r, c) if its home is in
  // row r; cols[c][r] likewise for columns.
  std::array<std::array<int, MAX_SIDE>, MAX_SIDE> rows{};
  std::array<std::array<int, MAX_SIDE>, MAX_SIDE> cols{};
  for (auto& line : rows) line.fill(NONE);
  for (auto& line : cols) line.fill(NONE);
  int sum = 0;
  for (const TilePlace& t : tiles) {
    const int row = t.at / side;
    const int col = t.at % side;
    const int home_row = t.home / side;
    const int home_col = t.home % side;
    sum += std::abs(row - home_row) + std::abs(col - home_col);
    if (row == home_row) rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = home_col;
    if (col == home_col) cols[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = home_row;
  }
  const auto length = static_cast<std::size_t>(side);
  for (std::size_t line = 0; line < length; ++line)
    sum += line_conflicts(std::span<const int>(rows[line].data(), length)) +
           line_conflicts(std::span<const int>(cols[line].data(), length));
  return sum;
}
