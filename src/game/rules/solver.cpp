#include "rules/solver.h"

#include <algorithm>
#include <cassert>

#include "rules/board_bounds.h"
#include "rules/polish.h"

namespace {

constexpr int LAST_SIDE = 4;
// Work between looks at the clock in step_for: well under a millisecond.
constexpr std::int64_t CLOCK_CHUNK = 1024;

// The beam's width by side: its moves fall as the width grows, and its
// time grows with it (BeamSearch); these keep a 6×6 board under 50 ms on
// one desktop core, a 5×5 one near 13 ms. A search that has not fallen for
// 40 moves has stalled; the last 4×4 part is counted at 1.15 times its
// bound (the ends depend little on either).
constexpr BeamSearch::Effort BEAM_5{1000, 40, 115};
constexpr BeamSearch::Effort BEAM_6{2000, 40, 115};
// Stretches of 24 moves, a search of each given up after 10 000 nodes:
// 0.024 off a 6×6 board's ratio to its bound for some 5 ms; stretches of 28
// take 0.034 off for 13 ms, which a wider beam does for less.
constexpr Polish::Effort POLISH{24, 10000, 2};
// The reductions' searches (after a beam that stalled), by the side of the
// part they work on. On the 5×5 part a weight of 3/4 (more careful than
// plain best-first, the estimate being on the high side) gives some 5 %
// fewer moves than 1 in four times the time; on the 6×6 part, with far more
// positions, 1 keeps a 6×6 board to about 50 ms.
constexpr StageSearch::Effort EFFORT_5{3, 4, 60000};
constexpr StageSearch::Effort EFFORT_6{1, 1, 60000};
// The 5/4 weight costs about a move and a half over the shortest on the
// last 4×4 part and takes a tenth or less of the exact search's time.
constexpr SearchWeight LARGE_FINISH{5, 4};

// where[t]: the cell of tile t, from cells[c], the tile in cell c.
template <std::size_t N, typename Cells>
std::array<std::uint8_t, N> where_of(const Cells& cells) {
  std::array<std::uint8_t, N> where{};
  for (std::size_t c = 0; c < cells.size(); ++c)
    where[static_cast<std::size_t>(cells[c])] = static_cast<std::uint8_t>(c);
  return where;
}

// The last 4×4 part of a board as a board of its own: its cell (r, c) is
// the board's (r + offset, c + offset), and so are its tiles' homes.
int outer_cell(int n, int inner) {
  const int offset = n - LAST_SIDE;
  return (inner / LAST_SIDE + offset) * n + inner % LAST_SIDE + offset;
}

std::array<std::uint8_t, 16> last_four_cells(const Puzzle& board) {
  const int n = board.n;
  const int offset = n - LAST_SIDE;
  std::array<std::uint8_t, 16> cells{};
  for (int inner = 0; inner < 16; ++inner) {
    const int tile = board.cells[static_cast<std::size_t>(outer_cell(n, inner))];
    cells[static_cast<std::size_t>(inner)] =
        static_cast<std::uint8_t>((tile / n - offset) * LAST_SIDE + tile % n - offset);
  }
  return cells;
}

int large_bound(const Puzzle& board) {
  std::vector<TilePlace> tiles;
  for (int c = 0; c < board.n * board.n; ++c)
    if (board.cells[static_cast<std::size_t>(c)] != board.hole_id())
      tiles.push_back({static_cast<std::uint8_t>(c),
                       static_cast<std::uint8_t>(board.cells[static_cast<std::size_t>(c)])});
  return distance_with_conflicts(board.n, tiles);
}

}  // namespace

Solver::Solver(const Puzzle& board, SolverTables& tables, std::vector<int> known)
    : _start(board),
      _board(board),
      _tables(tables),
      _known(board.n == LAST_SIDE ? std::move(known) : std::vector<int>{}),
      _phase(board.n > LAST_SIDE ? Phase::beam : Phase::last_four) {
  assert(board.n >= 3 && board.n <= 6 && "the solver knows sides 3 to 6");
  assert(board.is_solvable() && "the solver needs a solvable board");
  _solution.shortest = finds_shortest(board.n);
  _done = board.is_solved();
}

bool Solver::finds_shortest(int side) {
  return side <= LAST_SIDE;
}

std::int64_t Solver::nodes() const {
  std::int64_t sum = _finished_nodes + (_last_four ? _last_four->nodes() : 0) + (_beam ? _beam->nodes() : 0) +
                     (_polish ? _polish->nodes() : 0);
  for (const Reduction& r : _reductions) sum += r.nodes();
  return sum;
}

bool Solver::step(std::int64_t work) {
  while (!_done && work > 0) {
    if (_board.n == 3) {
      work -= step_tables(3, work);
      if (_tables.ready(3)) read_off_table();
    } else if (!_tables.ready(LAST_SIDE)) {
      work -= step_tables(LAST_SIDE, work);
    } else {
      switch (_phase) {
        case Phase::beam:
          work -= step_beam(work);
          break;
        case Phase::reductions:
          work -= step_reductions(work);
          break;
        case Phase::last_four:
          work -= step_last_four(work);
          break;
        case Phase::polish:
          work -= step_polish(work);
          break;
      }
    }
  }
  return _done;
}

bool Solver::step_for(std::chrono::microseconds slice) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + slice;
  for (auto before = Clock::now(); !step(CLOCK_CHUNK);) {
    // Another chunk only if one as long as the last still fits.
    const auto now = Clock::now();
    if (now + (now - before) > end) return false;
    before = now;
  }
  return true;
}

std::int64_t Solver::step_tables(int side, std::int64_t work) {
  if (_tables.ready(side)) return 0;
  _tables.build_step(side, work);
  return work;
}

void Solver::follow(const std::vector<int>& taps) {
  for (int cell : taps) {
    [[maybe_unused]] const auto moved = _board.slide(cell);
    assert(moved.size() == 1 && "a search taps a tile next to the gap");
    _solution.taps.push_back(cell);
  }
}

void Solver::read_off_table() {
  // Some neighbour of the gap is always one move nearer.
  while (!_board.is_solved()) {
    auto where = where_of<9>(_board.cells);
    const int here = _tables.distance_3(where.data());
    [[maybe_unused]] const int gap = _board.hole();
    for (const Puzzle::Coord dir : {Puzzle::Coord{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int cell = _board.cell_for_dir(dir);
      if (cell < 0) continue;
      std::swap(where[static_cast<std::size_t>(_board.cells[static_cast<std::size_t>(cell)])], where[8]);
      const bool nearer = _tables.distance_3(where.data()) == here - 1;
      std::swap(where[static_cast<std::size_t>(_board.cells[static_cast<std::size_t>(cell)])], where[8]);
      if (nearer) {
        follow({cell});
        break;
      }
    }
    assert(_board.hole() != gap && "a 3×3 position's distance drops by one along some move");
  }
  _done = true;
}

std::int64_t Solver::step_beam(std::int64_t work) {
  if (!_beam) _beam.emplace(_board, _tables, _board.n == 6 ? BEAM_6 : BEAM_5);
  const std::int64_t before = _beam->nodes();
  const bool ready = _beam->step(work);
  const std::int64_t used = std::max<std::int64_t>(1, _beam->nodes() - before);
  if (!ready) return used;
  follow(_beam->taps());
  switch (_beam->end()) {
    case BeamSearch::End::solved:
      _phase = Phase::polish;
      break;
    case BeamSearch::End::last_four:
      _offset = _board.n - LAST_SIDE;
      _phase = Phase::last_four;
      break;
    case BeamSearch::End::stalled:
      _phase = Phase::reductions;
      break;
  }
  return used;
}

std::int64_t Solver::step_polish(std::int64_t work) {
  if (!_polish) _polish.emplace(_start, _solution.taps, POLISH);
  const std::int64_t before = _polish->nodes();
  const bool ready = _polish->step(work);
  if (ready) {
    _solution.taps = _polish->taps();
    _done = true;
  }
  return std::max<std::int64_t>(1, _polish->nodes() - before);
}

std::int64_t Solver::step_reductions(std::int64_t work) {
  if (_reductions.empty())
    for (const Reduction::First first : {Reduction::First::row, Reduction::First::column})
      _reductions.emplace_back(_board, _offset, first, _board.n - _offset == 6 ? EFFORT_6 : EFFORT_5);
  const auto pending =
      std::find_if(_reductions.begin(), _reductions.end(), [](const Reduction& r) { return !r.done(); });
  if (pending != _reductions.end()) {
    const std::int64_t before = pending->nodes();
    pending->step(work);
    return std::max<std::int64_t>(1, pending->nodes() - before);
  }
  const Reduction& best = best_reduction();
  for (const Reduction& r : _reductions) _finished_nodes += r.nodes();
  follow(best.taps());
  _reductions.clear();
  ++_offset;
  if (_board.is_solved())
    _phase = Phase::polish;
  else if (_offset == _board.n - LAST_SIDE)
    _phase = Phase::last_four;
  return 1;
}

std::int64_t Solver::step_last_four(std::int64_t work) {
  if (!_last_four) {
    if (!_known.empty())
      _last_four.emplace(_tables, last_four_cells(_board), static_cast<int>(_known.size()));
    else
      _last_four.emplace(_tables, last_four_cells(_board),
                         _board.n > LAST_SIDE ? LARGE_FINISH : SearchWeight{});
  }
  const std::int64_t before = _last_four->nodes();
  const bool ready = _last_four->step(work);
  const std::int64_t used = std::max<std::int64_t>(1, _last_four->nodes() - before);
  if (ready) {
    std::vector<int> taps;
    for (int inner : _last_four->taps()) taps.push_back(outer_cell(_board.n, inner));
    follow(_last_four->known_is_shortest() ? _known : taps);
    assert(_board.is_solved() && "the last 4×4 part's solution solves the board");
    if (_board.n > LAST_SIDE)
      _phase = Phase::polish;
    else
      _done = true;
  }
  return used;
}

Solution solve(const Puzzle& board, SolverTables& tables) {
  Solver solver(board, tables);
  while (!solver.step(1 << 20)) {
  }
  return solver.solution();
}

int next_move(const Puzzle& board, SolverTables& tables) {
  const Solution way = solve(board, tables);
  return way.taps.empty() ? -1 : way.taps.front();
}

int lower_bound(const Puzzle& board, SolverTables& tables) {
  if (board.n == 3 || board.n == LAST_SIDE) {
    tables.build(board.n);
    if (board.n == 3) return tables.distance_3(where_of<9>(board.cells).data());
    return tables.bound_4(where_of<16>(board.cells).data());
  }
  return large_bound(board);
}

int Solver::rest_bound(const Puzzle& after) const {
  return _offset + 1 == after.n - LAST_SIDE ? _tables.bound_4(where_of<16>(last_four_cells(after)).data())
                                            : large_bound(after);
}

const Reduction& Solver::best_reduction() const {
  const auto cost = [&](const Reduction& r) {
    return static_cast<int>(r.taps().size()) + rest_bound(r.board());
  };
  return *std::min_element(_reductions.begin(), _reductions.end(),
                           [&](const Reduction& a, const Reduction& b) { return cost(a) < cost(b); });
}
