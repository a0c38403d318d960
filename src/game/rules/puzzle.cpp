#include "rules/puzzle.h"

#include "rules/json_read.h"

#include "core/random.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <numeric>

namespace {

constexpr int SHUFFLE_ATTEMPTS = 200;
// Sizes a board can be restored with; a damaged save file must not ask for
// a board of millions of cells.
constexpr int MIN_SIZE = 3;
constexpr int MAX_SIZE = 6;

int sign(int v) {
  return (v > 0) - (v < 0);
}

// A move bound as a whole number; the start distance of a damaged save may
// ask for more than an int holds, and no count of moves goes past that.
int bound_of(double moves) {
  return moves >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(moves);
}

}  // namespace

Puzzle::Puzzle(int size, std::int64_t seed)
    : n(size), rng(seed >= 0 ? static_cast<std::uint64_t>(seed) : eng::entropy_seed()) {
  assert(size >= 2 && "Puzzle needs a side of at least 2");
  set_solved();
}

void Puzzle::set_solved() {
  cells.resize(static_cast<std::size_t>(n * n));
  std::iota(cells.begin(), cells.end(), 0);
}

int Puzzle::hole() const {
  const auto it = std::find(cells.begin(), cells.end(), hole_id());
  return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
}

bool Puzzle::is_solved() const {
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    if (cells[i] != i) return false;
  return true;
}

int Puzzle::in_place() const {
  int count = 0;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    if (cells[i] == i && cells[i] != hole_id()) ++count;
  return count;
}

int Puzzle::manhattan() const {
  int sum = 0;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    if (cells[i] == hole_id()) continue;
    const Coord here = cell(i);
    const Coord home = cell(cells[i]);
    sum += std::abs(here.col - home.col) + std::abs(here.row - home.row);
  }
  return sum;
}

int Puzzle::inversions() const {
  std::vector<int> tiles;
  tiles.reserve(cells.size());
  for (int t : cells)
    if (t != hole_id()) tiles.push_back(t);
  int count = 0;
  for (std::size_t a = 0; a < tiles.size(); ++a)
    for (std::size_t b = a + 1; b < tiles.size(); ++b)
      if (tiles[a] > tiles[b]) ++count;
  return count;
}

bool Puzzle::is_solvable() const {
  const int inv = inversions();
  if (n % 2 == 1) return inv % 2 == 0;
  // For even sides every slide changes the hole's row parity together with
  // the inversion parity, so their sum's parity is fixed; the solved board
  // has inv 0 and the hole in row n−1.
  const int row = cell(hole()).row;
  return (inv + row) % 2 == (n - 1) % 2;
}

int Puzzle::distance_floor(int size) {
  const int cells_count = size * size;
  return static_cast<int>(cells_count * (size <= 3 ? 1.2 : 1.5));
}

int Puzzle::in_place_ceiling(int size) {
  return std::max(1, size - 2);
}

void Puzzle::shuffle() {
  const int count = n * n;
  const int floor = distance_floor(n);
  const int ceiling = in_place_ceiling(n);
  for (int attempt = 0; attempt < SHUFFLE_ATTEMPTS; ++attempt) {
    set_solved();
    // Fisher–Yates over every id, the hole included, so the gap may end
    // anywhere; exactly N−1 draws per attempt keeps seeded boards stable.
    for (int i = count - 1; i >= 1; --i) {
      const int j = static_cast<int>(rng.below(static_cast<std::uint32_t>(i + 1)));
      std::swap(cells[i], cells[j]);
    }
    if (!is_solvable()) {
      // Exchanging two tiles (not the hole) flips the inversion parity while
      // the hole stays, which makes the board solvable.
      int first = -1;
      for (int i = 0; i < count; ++i) {
        if (cells[i] == hole_id()) continue;
        if (first < 0) {
          first = i;
        } else {
          std::swap(cells[first], cells[i]);
          break;
        }
      }
    }
    if (!is_solved() && manhattan() >= floor && in_place() <= ceiling) break;
  }
  moves = 0;
}

bool Puzzle::can_slide(int i) const {
  if (i < 0 || i >= n * n) return false;
  const int h = hole();
  if (i == h || h < 0) return false;
  const Coord a = cell(i);
  const Coord b = cell(h);
  return a.col == b.col || a.row == b.row;
}

std::vector<Puzzle::MoveRecord> Puzzle::slide(int i) {
  std::vector<MoveRecord> records;
  if (!can_slide(i)) return records;
  const Coord target = cell(i);
  Coord at = cell(hole());
  const Coord step{sign(target.col - at.col), sign(target.row - at.row)};
  while (!(at == target)) {
    const Coord next{at.col + step.col, at.row + step.row};
    const int from = index(next);
    const int to = index(at);
    records.push_back({cells[from], from, to});
    cells[to] = cells[from];
    at = next;
  }
  cells[i] = hole_id();
  // A counter restored at the top of its range stays there rather than wrap.
  const int run = static_cast<int>(records.size());
  moves = moves > INT_MAX - run ? INT_MAX : moves + run;
  return records;
}

int Puzzle::cell_for_dir(Coord dir) const {
  const int h = hole();
  if (h < 0) return -1;
  const Coord here = cell(h);
  const Coord c{here.col - dir.col, here.row - dir.row};
  if (c.col < 0 || c.col >= n || c.row < 0 || c.row >= n) return -1;
  return index(c);
}

Puzzle::Json Puzzle::snapshot() const {
  return {{"n", n}, {"cells", cells}, {"moves", moves}};
}

Puzzle Puzzle::from_snapshot(const Json& d) {
  long long size = JsonRead::whole(JsonRead::at(d, "n"), 4);
  if (size < MIN_SIZE || size > MAX_SIZE) size = 4;
  Puzzle board(static_cast<int>(size));
  const Json& cells = JsonRead::at(d, "cells");
  if (cells.is_array() && cells.size() == board.cells.size()) {
    std::vector<std::int32_t> read;
    std::vector<bool> seen(board.cells.size(), false);
    for (const Json& v : cells) {
      const long long t = JsonRead::whole(v, -1);
      if (t < 0 || t >= static_cast<long long>(seen.size()) || seen[t]) break;
      seen[t] = true;
      read.push_back(static_cast<std::int32_t>(t));
    }
    // Only a permutation that can be solved is a board (two tiles swapped
    // by hand could never be finished); anything else keeps it solved,
    // which the controller treats as nothing to resume.
    if (read.size() == board.cells.size()) {
      Puzzle candidate = board;
      candidate.cells = std::move(read);
      if (candidate.is_solvable()) board.cells = std::move(candidate.cells);
    }
  }
  board.moves = std::max(0, JsonRead::whole_int(JsonRead::at(d, "moves"), 0));
  return board;
}

Puzzle::Par Puzzle::par_for(int size, int start_distance) {
  const double k = 1.5 + 0.5 * size;
  const double m = std::max(start_distance, size * size);
  // The two-star bound comes from the real product, not twice the truncated
  // three-star bound: size 4 and m 25 give 87 and 175.
  return {bound_of(m * k), bound_of(m * k * 2.0)};
}

int Puzzle::stars_for(int size, int start_distance, int used) {
  const Par par = par_for(size, start_distance);
  if (used <= par.three) return 3;
  if (used <= par.two) return 2;
  return 1;
}
