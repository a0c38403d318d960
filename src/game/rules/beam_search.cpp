/*
 * Runs a beam search over whole boards, one move deeper per layer, in phases that can be resumed.
 * The constructor fills the lookup tables and makes the root; step then repeats expand, choose and
 * make, with _expanded and _chosen telling which is under way, so a slice may stop in the middle
 * of expand or make. Children stay small records until choose has cut them to the width, and only
 * then does make copy their parents into full boards. Each board made leaves a link to its
 * parent's, from which finish reads the taps back to front.
 */
#include "rules/beam_search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstdlib>

#include "rules/board_bounds.h"

namespace {

constexpr int LAST_SIDE = 4;
// The work of a last 4×4 part's bound, in boards made.
constexpr std::int64_t BOUND_WORK = 4;

// A random key of each tile in each cell, the same every run; a board's
// hash is the exclusive or of its tiles' keys, so a move changes it by four.
const std::array<std::array<std::uint64_t, 36>, 36>& keys() {
  // Filled once, at the first call; a second thread calling meanwhile waits for it.
  static const auto table = [] {
    std::array<std::array<std::uint64_t, 36>, 36> k{};
    std::uint64_t state = 0x5DEECE66DULL;
    for (auto& tile : k)
      for (auto& key : tile) {
        // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        key = z ^ (z >> 31);
      }
    return k;
  }();
  return table;
}

}  // namespace

void BeamSearch::LayerSet::reset(std::size_t boards) {
  // A power of two, so that the mask can replace a modulo, and at least twice the boards: the
  // table stays at most half full and a probe always meets a free slot. For 1000 boards that is
  // 2048 slots and a mask of 2047.
  const std::size_t slots = std::bit_ceil(2 * boards);
  _slots.assign(slots, 0);
  _taken.clear();
  _taken.reserve(boards);
  _mask = slots - 1;
}

bool BeamSearch::LayerSet::contains(std::uint64_t hash) const {
  const std::uint32_t key = fingerprint(hash);
  // Linear probing may stop at the first free slot because single boards are never removed, only
  // the whole set.
  for (std::size_t slot = hash & _mask; _slots[slot] != 0; slot = (slot + 1) & _mask)
    if (_slots[slot] == key) return true;
  return false;
}

bool BeamSearch::LayerSet::insert(std::uint64_t hash) {
  const std::uint32_t key = fingerprint(hash);
  std::size_t slot = hash & _mask;
  for (; _slots[slot] != 0; slot = (slot + 1) & _mask)
    if (_slots[slot] == key) return false;
  _slots[slot] = key;
  _taken.push_back(static_cast<std::uint32_t>(slot));
  return true;
}

void BeamSearch::LayerSet::clear() {
  // Wipes just the slots in use, so the cost follows the boards inserted and not the size of the
  // table.
  for (const std::uint32_t slot : _taken) _slots[slot] = 0;
  _taken.clear();
}

BeamSearch::BeamSearch(const Puzzle& board, const SolverTables& tables, Effort effort)
    : _tables(tables),
      _effort(effort),
      _side(board.n),
      _gap_tile(board.hole_id()),
      _conflicts_by_code(line_conflicts_by_code(board.n)) {
  assert(board.n > LAST_SIDE && board.n * board.n <= MAX_CELLS && "BeamSearch works on 5×5 and 6×6 boards");
  assert(tables.ready(LAST_SIDE) && "BeamSearch needs the 4×4 tables built");
  // The upper limit comes from Child::parent, a 16-bit index into _layer.
  assert(effort.width > 0 && effort.width <= 65535 && effort.stall > 0 && "a beam 1 to 65535 boards wide");
  const int n = _side;
  const int cells = n * n;
  _distance.resize(static_cast<std::size_t>(cells * cells));
  for (int tile = 0; tile < cells; ++tile) {
    for (int cell = 0; cell < cells; ++cell)
      _distance[static_cast<std::size_t>(tile * cells + cell)] =
          tile == _gap_tile
              ? 0
              : static_cast<std::uint8_t>(std::abs(tile / n - cell / n) + std::abs(tile % n - cell % n));
    // Outer means a home in the first n - 4 rows or columns: 9 tiles on a 5×5 board, 20 on a 6×6
    // one.
    _outer[static_cast<std::size_t>(tile)] =
        tile != _gap_tile && std::min(tile / n, tile % n) < n - LAST_SIDE;
  }
  for (int cell = 0; cell < cells; ++cell) {
    _row[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell / n);
    _col[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell % n);
    const std::array<bool, 4> open{cell >= n, (cell < cells - n), (cell % n > 0), (cell % n < n - 1)};
    // Up, down, left, right, in the order of open; add_children relies on it when it takes d >= 2
    // for a slide along a row.
    const std::array<int, 4> step{-n, n, -1, 1};
    for (std::size_t d = 0; d < 4; ++d)
      _near[static_cast<std::size_t>(cell) * 4 + d] =
          open[d] ? static_cast<std::uint8_t>(cell + step[d]) : NOWHERE;
  }
  _place.assign(static_cast<std::size_t>(2 * n * cells), static_cast<std::uint8_t>(n));
  for (int tile = 0; tile < _gap_tile; ++tile) {
    _place[static_cast<std::size_t>((tile / n) * cells + tile)] = static_cast<std::uint8_t>(tile % n);
    _place[static_cast<std::size_t>((n + tile % n) * cells + tile)] = static_cast<std::uint8_t>(tile / n);
  }

  Board root;
  root.gap = static_cast<std::uint8_t>(board.hole());
  int bound = 0;
  for (int cell = 0; cell < cells; ++cell) {
    const int tile = board.cells[static_cast<std::size_t>(cell)];
    root.cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(tile);
    root.hash ^= keys()[static_cast<std::size_t>(tile)][static_cast<std::size_t>(cell)];
    bound += _distance[static_cast<std::size_t>(tile * cells + cell)];
    root.astray += is_outer(tile) && tile != cell;
  }
  for (int i = 0, power = 1; i < n; ++i, power *= n + 1) _power[static_cast<std::size_t>(i)] = power;
  for (int line = 0; line < 2 * n; ++line) {
    for (int i = 0; i < n; ++i)
      _line_cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(line < n ? line * n + i : i * n + (line - n));
    // As it stands: the gap stays where it is.
    root.conflicts[static_cast<std::size_t>(line)] =
        static_cast<std::uint8_t>(conflicts_after(root, line, _gap_tile, root.gap));
    bound += root.conflicts[static_cast<std::size_t>(line)];
  }
  root.bound = static_cast<std::uint16_t>(bound);
  _least = bound;
  // Nothing to search: the way is empty, as link -1 gives no taps.
  if (bound == 0 || root.astray == 0) {
    finish(-1, bound == 0 ? End::solved : End::last_four);
    return;
  }
  for (LayerSet& kept : _kept) kept.reset(static_cast<std::size_t>(effort.width));
  _kept[0].insert(root.hash);
  _layer.push_back(root);
  // A board has at most three children, since the way back is left out; the root, with no way
  // back, may have four. With this room _children never has to grow.
  _children.reserve(static_cast<std::size_t>(3 * effort.width + 4));
  _next.reserve(static_cast<std::size_t>(effort.width));
}

int BeamSearch::conflicts_after(const Board& board, int line, int tile, int to) const {
  const int n = _side;
  const std::uint8_t* place = &_place[static_cast<std::size_t>(line * n * n)];
  const auto& cells = _line_cells[static_cast<std::size_t>(line)];
  int code = 0;
  for (int i = 0; i < n; ++i)
    code += place[board.cells[cells[static_cast<std::size_t>(i)]]] * _power[static_cast<std::size_t>(i)];
  // Then the tile's digit moves from its cell to the gap's, and the gap's
  // (the side) the other way, where those cells are on the line.
  const auto& across = line < n ? _row : _col;
  const auto& along = line < n ? _col : _row;
  const int index = line < n ? line : line - n;
  const int gap = board.gap;
  const int digit = place[tile] - n;
  if (across[static_cast<std::size_t>(gap)] == index)
    code += digit * _power[along[static_cast<std::size_t>(gap)]];
  if (across[static_cast<std::size_t>(to)] == index)
    code -= digit * _power[along[static_cast<std::size_t>(to)]];
  return _conflicts_by_code[static_cast<std::size_t>(code)];
}

// The phases return the units they used and may overshoot what was left, so work can end below
// zero.
bool BeamSearch::step(std::int64_t work) {
  while (!_done && work > 0) {
    if (_expanded < _layer.size())
      work -= expand(work);
    else if (!_chosen)
      work -= choose();
    else
      work -= make(work);
  }
  return _done;
}

std::int64_t BeamSearch::expand(std::int64_t work) {
  const std::size_t before = _children.size();
  const std::int64_t start = _nodes;
  // The limit is checked between boards, so a board's children are always added together.
  while (_expanded < _layer.size() && _nodes - start < work) {
    add_children(_layer[_expanded], static_cast<std::uint32_t>(_expanded));
    ++_expanded;
  }
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(_children.size() - before));
}

void BeamSearch::add_children(const Board& board, std::uint32_t parent) {
  const int n = _side;
  const int cells = n * n;
  const int gap = board.gap;
  const auto& key = keys();
  for (int d = 0; d < 4; ++d) {
    const bool across = d >= 2;
    const int to = _near[static_cast<std::size_t>(gap) * 4 + static_cast<std::size_t>(d)];
    // Sliding the same tile straight back would only remake the parent's parent. The root's from
    // is 0xFF, which matches no cell.
    if (to == NOWHERE || to == board.from) continue;
    ++_nodes;
    const int tile = board.cells[static_cast<std::size_t>(to)];
    const auto t = static_cast<std::size_t>(tile);
    const std::uint64_t hash = board.hash ^ key[t][static_cast<std::size_t>(to)] ^
                               key[t][static_cast<std::size_t>(gap)] ^
                               key[static_cast<std::size_t>(_gap_tile)][static_cast<std::size_t>(gap)] ^
                               key[static_cast<std::size_t>(_gap_tile)][static_cast<std::size_t>(to)];
    Child child;
    child.hash = hash;
    child.parent = static_cast<std::uint16_t>(parent);
    child.to = static_cast<std::uint8_t>(to);
    // Always -1 or 1, as a slide moves the tile one cell.
    const int nearer = _distance[t * static_cast<std::size_t>(cells) + static_cast<std::size_t>(gap)] -
                       _distance[t * static_cast<std::size_t>(cells) + static_cast<std::size_t>(to)];
    const bool closer = nearer < 0;
    int bound = board.bound + nearer;
    // A tile that slides up or down leaves one row for another and keeps
    // its place in its column; only its home row's conflicts can change
    // (and likewise across).
    const auto& lines = across ? _col : _row;
    const int home_line = lines[t];
    if (home_line == lines[static_cast<std::size_t>(gap)] ||
        home_line == lines[static_cast<std::size_t>(to)]) {
      const int line = across ? n + home_line : home_line;
      child.line = static_cast<std::uint8_t>(line);
      child.line_conflicts = static_cast<std::uint8_t>(conflicts_after(board, line, tile, to));
      bound += child.line_conflicts - board.conflicts[static_cast<std::size_t>(line)];
    }
    // Of children of one bound, those whose tile went home-wards first.
    child.rank = static_cast<std::uint16_t>(2 * bound + (closer ? 0 : 1));
    _low_rank = std::min<int>(_low_rank, child.rank);
    // One more when an outer tile leaves its home cell, one less when it slides into it.
    child.astray = static_cast<std::uint8_t>(board.astray + (is_outer(tile) && to == tile) -
                                             (is_outer(tile) && gap == tile));
    _children.push_back(child);
  }
}

std::int64_t BeamSearch::choose() {
  const auto width = static_cast<std::size_t>(_effort.width);
  // keep_best needs more children than width; with fewer or as many, all go on.
  if (_children.size() > width) keep_best(width);
  _next.clear();
  _made = 0;
  _chosen = true;
  _layer_least = INT_MAX;
  return static_cast<std::int64_t>(_children.size()) + 1;
}

std::int64_t BeamSearch::make(std::int64_t work) {
  // The sets go by depth modulo 3, so (depth + 1) % 3 is the set of layer depth - 2. For depth 5,
  // set 0 holds layer 3 and set 2 takes the new boards.
  const int depth = _depth + 1;
  std::int64_t used = 0;
  while (_made < _children.size() && used < work) {
    const Child& child = _children[_made++];
    ++used;
    // Two boards of the layer may share a child.
    if (_kept[static_cast<std::size_t>((depth + 1) % 3)].contains(child.hash) ||
        !_kept[static_cast<std::size_t>(depth % 3)].insert(child.hash))
      continue;
    const Board& parent = _layer[child.parent];
    // Starts as a copy of the parent; only what the move changed is then overwritten, so a new
    // field of Board that depends on the position must be updated here too.
    Board& board = _next.emplace_back(parent);
    if (child.line != NO_LINE) board.conflicts[child.line] = child.line_conflicts;
    board.cells[parent.gap] = parent.cells[child.to];
    board.cells[child.to] = static_cast<std::uint8_t>(_gap_tile);
    board.hash = child.hash;
    board.bound = static_cast<std::uint16_t>(child.rank / 2);
    board.gap = child.to;
    board.from = parent.gap;
    board.astray = child.astray;
    board.link = static_cast<std::int32_t>(_links.size());
    _links.push_back({parent.link, child.to});
    // Every tile is at home, so the search ends in mid-layer. finish gives back the vectors that
    // board and parent refer into; neither may be used after it.
    if (board.bound == 0) {
      finish(board.link, End::solved);
      return used;
    }
    if (board.bound < _layer_least) {
      _layer_least = board.bound;
      _layer_least_link = board.link;
    }
    if (board.astray != 0) continue;
    used += BOUND_WORK;
    // The percentage is rounded up. At depth 30 with a 4×4 bound of 21 and finish 115, 21 × 115 =
    // 2415 becomes 25 moves and the estimate 55.
    const int estimate = depth + (last_four_bound(board) * _effort.finish + 99) / 100;
    if (_best_link < 0 || estimate < _best_estimate) {
      _best_link = board.link;
      _best_estimate = estimate;
    }
  }
  // Out of work for this slice: the next call goes on from _made, with the layer and its least
  // bound as they are.
  if (_made < _children.size()) return used;
  _chosen = false;
  if (_next.empty()) {
    // Every child was seen lately: nowhere new to go.
    finish(_best_link >= 0 ? _best_link : _least_link, _best_link >= 0 ? End::last_four : End::stalled);
    return used;
  }
  std::swap(_layer, _next);
  // expand appends, so the old children and their lowest rank must be gone before the new layer is
  // expanded.
  _children.clear();
  _low_rank = INT_MAX;
  _expanded = 0;
  ++_depth;
  // It will hold the layer after next.
  _kept[static_cast<std::size_t>((_depth + 1) % 3)].clear();
  // Only a strict fall restarts the count of stalled moves. With the least bound reached at depth
  // 12 and stall 40, depth 52 still goes on and depth 53 ends the search.
  if (_layer_least < _least) {
    _least = _layer_least;
    _least_depth = _depth;
    _least_link = _layer_least_link;
  }
  // No board found later can end before the best one's estimate.
  if (_best_link >= 0 && (_depth >= _best_estimate || _depth - _least_depth > _effort.stall))
    finish(_best_link, End::last_four);
  else if (_depth - _least_depth > _effort.stall)
    finish(_least_link, End::stalled);
  return used;
}

// Needs more than width children: that is what makes the search for the cut stop inside the table.
// It counts ranks instead of sorting, in time linear in the children.
void BeamSearch::keep_best(std::size_t width) {
  // The ranks of a layer span a few values: those below the rank where the
  // width runs out are kept, and at that rank the children of least hash.
  constexpr int SPAN = 64;
  const int low = _low_rank;
  // Counts by distance from the lowest rank; the last entry gathers all ranks from low + 63 up.
  std::array<std::size_t, SPAN> count{};
  for (const Child& child : _children)
    ++count[static_cast<std::size_t>(std::min(child.rank - low, SPAN - 1))];
  int cut = 0;
  std::size_t below = 0;
  // Example: for width 1000 and counts of 300, 500 and 400, the loop stops at cut 2 with below
  // 800, and 200 of the 400 ties are still wanted. below stays under width, so at least one tie is
  // taken.
  while (below + count[static_cast<std::size_t>(cut)] < width)
    below += count[static_cast<std::size_t>(cut++)];
  const auto by_hash = [](const Child& a, const Child& b) { return a.hash < b.hash; };
  // The last entry mixes ranks, so its children cannot be treated as ties; all are compared by
  // rank, then hash.
  if (cut == SPAN - 1) {
    std::nth_element(
        _children.begin(), _children.begin() + static_cast<std::ptrdiff_t>(width), _children.end(),
        [&](const Child& a, const Child& b) { return a.rank != b.rank ? a.rank < b.rank : by_hash(a, b); });
  } else {
    _ties.clear();
    std::size_t kept = 0;
    // Packs the children below the cut to the front in place, which is sound as kept never passes
    // the one being read. Ties are copied out first because their places may be overwritten.
    for (const Child& child : _children) {
      if (child.rank - low < cut)
        _children[kept++] = child;
      else if (child.rank - low == cut)
        _ties.push_back(child);
    }
    const auto wanted = static_cast<std::ptrdiff_t>(width - below);
    std::nth_element(_ties.begin(), _ties.begin() + wanted, _ties.end(), by_hash);
    std::copy(_ties.begin(), _ties.begin() + wanted, _children.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  _children.resize(width);
}

// Only for boards whose outer tiles are all home: the lower-right part then holds just its own
// tiles and the gap. A stray outer tile would give an index outside where.
int BeamSearch::last_four_bound(const Board& board) const {
  const int n = _side;
  const int offset = n - LAST_SIDE;
  std::array<std::uint8_t, 16> where{};
  for (int inner = 0; inner < 16; ++inner) {
    const int tile =
        board.cells[static_cast<std::size_t>((inner / LAST_SIDE + offset) * n + inner % LAST_SIDE + offset)];
    where[static_cast<std::size_t>((tile / n - offset) * LAST_SIDE + tile % n - offset)] =
        static_cast<std::uint8_t>(inner);
  }
  return _tables.bound_4(where.data());
}

void BeamSearch::finish(std::int32_t link, End end) {
  // Follows the links from the last move to the first, so the taps come out reversed and are
  // turned round afterwards.
  for (std::int32_t at = link; at >= 0; at = _links[static_cast<std::size_t>(at)].parent)
    _taps.push_back(_links[static_cast<std::size_t>(at)].tap);
  std::reverse(_taps.begin(), _taps.end());
  _end = end;
  _done = true;
  // The answer is all that is kept, but for the moves, whose many blocks
  // would take a slice's share of time to give back: they go with the search.
  std::vector<Board>().swap(_layer);
  std::vector<Board>().swap(_next);
  std::vector<Child>().swap(_children);
  std::vector<Child>().swap(_ties);
  _kept = {};
}
