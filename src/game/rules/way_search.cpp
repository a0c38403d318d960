/*
 * Looks for a shortest way between two boards by depth-first search under a move bound that grows
 * round by round. The constructor sets the first bound and the root frame; step() then plays moves
 * on the single board _cells, with a frame in _stack for each move made, and undo() takes a move
 * back when its frame has no directions left. The board and the stack must change together, since
 * undo() works out the move from two neighbouring frames.
 */
#include "rules/way_search.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "rules/board_bounds.h"

namespace {

// The gap's steps: up, down, left, right; d ^ 1 undoes d.
constexpr std::array<int, 4> STEP_ROW{-1, 1, 0, 0};
constexpr std::array<int, 4> STEP_COL{0, 0, -1, 1};

}  // namespace

WaySearch::Cells WaySearch::cells_of(const Puzzle& board) {
  assert(board.cells.size() <= MAX_CELLS && "boards up to 6×6");
  Cells cells{};
  for (std::size_t c = 0; c < board.cells.size(); ++c) cells[c] = static_cast<std::uint8_t>(board.cells[c]);
  return cells;
}

WaySearch::WaySearch(int side, const Cells& from, const Cells& to, int most, std::int64_t node_limit)
    : _side(side), _most(most), _node_limit(node_limit), _cells(from) {
  assert(side >= 3 && side <= 6 && most >= 0 && most <= 255 && "sides 3 to 6, at most 255 moves");
  const int n = side;
  const int cells = n * n;
  const int gap_tile = cells - 1;
  for (int c = 0; c < cells; ++c) {
    _row[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c / n);
    _col[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c % n);
    _target[to[static_cast<std::size_t>(c)]] = static_cast<std::uint8_t>(c);
  }
  // The first bound counts the conflicts too; the nodes' count grid
  // distances alone, cheaper to keep, and the ways the search finds are
  // short enough for them: a stronger first bound spares the rounds below it.
  std::vector<TilePlace> tiles;
  int gap = 0;
  int distances = 0;
  for (int c = 0; c < cells; ++c) {
    const int tile = from[static_cast<std::size_t>(c)];
    if (tile == gap_tile) {
      gap = c;
      continue;
    }
    tiles.push_back({static_cast<std::uint8_t>(c), _target[static_cast<std::size_t>(tile)]});
    distances += distance(tile, c);
  }
  const int bound = distance_with_conflicts(n, tiles);
  // No way goes deeper than most, so the stack never has to grow and references to its frames stay
  // valid while moves are made.
  _stack.resize(static_cast<std::size_t>(most) + 1);
  // Clamping to a byte loses nothing: a sum above 255 is also above most, so the search ends below
  // without using it.
  _stack[0] = {static_cast<std::uint8_t>(gap), 0, NO_DIRECTION,
               static_cast<std::uint8_t>(std::min(distances, 255))};
  _threshold = bound;
  if (bound == 0)
    finish(true);
  else if (bound > most)
    finish(false);
}

int WaySearch::distance(int tile, int cell) const {
  const auto home = _target[static_cast<std::size_t>(tile)];
  const auto at = static_cast<std::size_t>(cell);
  return std::abs(_row[home] - _row[at]) + std::abs(_col[home] - _col[at]);
}

void WaySearch::undo() {
  const Frame& f = _stack[static_cast<std::size_t>(_depth)];
  const Frame& back = _stack[static_cast<std::size_t>(_depth - 1)];
  // The tile last moved stands where the gap came from, and has to be copied back before that cell
  // becomes the gap.
  _cells[f.gap] = _cells[back.gap];
  _cells[back.gap] = static_cast<std::uint8_t>(_side * _side - 1);
  --_depth;
}

void WaySearch::finish(bool found) {
  _found = found;
  _done = true;
  if (found)
    for (int d = 1; d <= _depth; ++d) _taps.push_back(_stack[static_cast<std::size_t>(d)].gap);
  std::vector<Frame>().swap(_stack);
}

bool WaySearch::step(std::int64_t work) {
  const int n = _side;
  const int gap_tile = n * n - 1;
  while (!_done && work > 0) {
    Frame& f = _stack[static_cast<std::size_t>(_depth)];
    if (f.next_direction == NO_DIRECTION) {
      if (_depth > 0) {
        undo();
        continue;
      }
      // Every way within the bound is tried; every way between the two
      // boards has the same parity, so the next bound is two more.
      _threshold += 2;
      if (_threshold > _most) {
        finish(false);
        break;
      }
      // Every move is undone by now, so the board is the starting one again and only the root
      // frame needs resetting.
      f.next_direction = 0;
      continue;
    }
    const int direction = f.next_direction++;
    // This never holds at the root, whose NO_DIRECTION of 4 matches none of 0 to 3.
    if ((direction ^ 1) == f.arrived_by) continue;
    const int row = _row[f.gap] + STEP_ROW[static_cast<std::size_t>(direction)];
    const int col = _col[f.gap] + STEP_COL[static_cast<std::size_t>(direction)];
    if (row < 0 || row >= n || col < 0 || col >= n) continue;
    const int to = row * n + col;
    --work;
    if (++_nodes > _node_limit) {
      finish(false);
      break;
    }
    const int tile = _cells[static_cast<std::size_t>(to)];
    // Only the sliding tile changes its distance, so the sum is kept up to date without a recount.
    const int distances = f.distances + distance(tile, f.gap) - distance(tile, to);
    // With a threshold of 20 at depth 7, a sum of 12 passes as 7 + 1 + 12 = 20, while 13 is cut.
    // What passes is at most 255 and so fits the frame's byte.
    if (_depth + 1 + distances > _threshold) continue;
    const Frame next{static_cast<std::uint8_t>(to), 0, static_cast<std::uint8_t>(direction),
                     static_cast<std::uint8_t>(distances)};
    _cells[f.gap] = static_cast<std::uint8_t>(tile);
    _cells[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(gap_tile);
    ++_depth;
    _stack[static_cast<std::size_t>(_depth)] = next;
    // With no tile astray the gap is in place too. The loop must be left here, as finish()
    // releases the stack that f refers to.
    if (distances == 0) {
      finish(true);
      break;
    }
  }
  return _done;
}
