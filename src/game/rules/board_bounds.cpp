#include "rules/board_bounds.h"

#include <array>
#include <cassert>
#include <cstdlib>
#include <vector>

namespace {

constexpr int MAX_SIDE = 6;
constexpr int NONE = -1;

int conflicts_of(std::span<const int> homes) {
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

std::size_t codes_of(int side) {
  std::size_t codes = 1;
  for (int i = 0; i < side; ++i) codes *= static_cast<std::size_t>(side + 1);
  return codes;
}

// 7⁶ entries at most, of which only those with no place twice (13 327) can
// be a line's; only those are worked out, the places chosen cell by cell
// (some 0.6 ms for side 6, 0.05 ms for side 5).
template <int SIDE>
std::vector<std::uint8_t> conflicts_by_code() {
  std::vector<std::uint8_t> table(codes_of(SIDE));
  // digits[i]: the place chosen for cell i (SIDE: none), −1 before the first.
  std::array<int, SIDE> digits{};
  digits.fill(-1);
  unsigned used = 0;
  for (int i = 0; i >= 0;) {
    int& digit = digits[static_cast<std::size_t>(i)];
    if (digit >= 0 && digit < SIDE) used &= ~(1u << digit);
    ++digit;
    while (digit < SIDE && (used >> digit & 1u) != 0) ++digit;
    if (digit > SIDE) {
      digit = -1;
      --i;
      continue;
    }
    if (digit < SIDE) used |= 1u << digit;
    if (i + 1 < SIDE) {
      ++i;
      continue;
    }
    std::array<int, SIDE> homes{};
    std::size_t code = 0;
    for (int k = SIDE - 1; k >= 0; --k) {
      const int d = digits[static_cast<std::size_t>(k)];
      homes[static_cast<std::size_t>(k)] = d == SIDE ? NONE : d;
      code = code * (SIDE + 1) + static_cast<std::size_t>(d);
    }
    table[code] = static_cast<std::uint8_t>(conflicts_of(homes));
  }
  return table;
}

}  // namespace

int line_conflicts(std::span<const int> homes) {
  assert(homes.size() <= MAX_SIDE && "a line has at most 6 cells");
  return conflicts_of(homes);
}

std::span<const std::uint8_t> line_conflicts_by_code(int side) {
  assert(side >= 3 && side <= MAX_SIDE && "boards have sides 3 to 6");
  // Each made at its side's first use (safely on any thread).
  switch (side) {
    case 3: {
      static const std::vector<std::uint8_t> table = conflicts_by_code<3>();
      return table;
    }
    case 4: {
      static const std::vector<std::uint8_t> table = conflicts_by_code<4>();
      return table;
    }
    case 5: {
      static const std::vector<std::uint8_t> table = conflicts_by_code<5>();
      return table;
    }
    default: {
      static const std::vector<std::uint8_t> table = conflicts_by_code<6>();
      return table;
    }
  }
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
