#pragma once
// Solver: a solution of a board, as the cells to tap one after another
// (each tap slides the one tile next to the gap into it).
//
// 3×3 boards are read off a table of every position's distance; 4×4 boards
// get a shortest solution from IdaSearch on pattern databases. 5×5 and 6×6
// boards get a short one, not always the shortest, in three steps:
//   - a BeamSearch over the whole board solves it or brings its outer tiles
//     home; on the one board in a hundred where it stalls, Reductions go on
//     from where it stopped: each brings the top row and the left column of
//     what is left home, down to the last 4×4 part;
//   - the 4×4 search finishes that part, its bound weighted by 5/4 (a move
//     or two over the shortest, in a tenth of the time);
//   - Polish cuts the loops of the whole way and searches each stretch of
//     24 moves again for a shorter way between its ends.
// On game shuffles that comes to 1.52 times the lower bound (grid distances
// with linear conflicts) in some 13 ms on 5×5 boards and 1.60 in some 46 ms
// on 6×6 ones (bench/solver_bench). Following the taps from the given board
// always ends solved.
//
// A Solver works in slices: step() does a bounded amount of work (reading
// or building the tables first, at the first use of a size, then
// searching), keeps its place, and says when the answer is ready, so the
// game can run it on its frame loop a slice per frame or on a thread; the
// answer is the same however it is sliced. solve() is the blocking form.
//
// A 4×4 search may be told a solution already known (the way back over the
// player's own moves to an earlier solution, and on along it): it then only
// looks for a shorter one and stops as soon as none can exist, which spares
// it its deepest round.
//
// Not for: boards that cannot be solved (check Puzzle::is_solvable first),
// sides other than 3 to 6, or remembering the way across a player's own
// moves (ask again from the new board; next_move does).

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/beam_search.h"
#include "rules/ida_search.h"
#include "rules/polish.h"
#include "rules/puzzle.h"
#include "rules/reduction.h"
#include "rules/solver_tables.h"

struct Solution {
  std::vector<int> taps;  // cells to tap, in order
  bool shortest = false;  // no solution has fewer moves
  int length() const { return static_cast<int>(taps.size()); }
};

class Solver {
 public:
  // A solver for a copy of board; tables must outlive it. known: taps that
  // solve board, or none; only the exact 4×4 search makes use of them.
  explicit Solver(const Puzzle& board, SolverTables& tables = SolverTables::shared(),
                  std::vector<int> known = {});

  // Whether the solutions of boards of side are shortest (3×3 and 4×4).
  static bool finds_shortest(int side);

  // Does about work units of work (a search node or a table entry's search
  // state); true once the solution is ready.
  bool step(std::int64_t work);
  // Steps until the solution is ready or the next chunk of work (as long as
  // the last) would run past slice; at least one chunk.
  bool step_for(std::chrono::microseconds slice);
  bool done() const { return _done; }
  // The solution; complete once done().
  const Solution& solution() const { return _solution; }
  // Search nodes so far, table building not counted.
  std::int64_t nodes() const;

 private:
  // The phases of a 4×4 or larger board, in order; a beam that solves the
  // board goes to polish at once, one that stalls to reductions.
  enum class Phase { beam, reductions, last_four, polish };

  std::int64_t step_tables(int side, std::int64_t work);
  void read_off_table();
  std::int64_t step_beam(std::int64_t work);
  std::int64_t step_reductions(std::int64_t work);
  std::int64_t step_polish(std::int64_t work);
  // The reduction whose moves and the bound of what it leaves are fewest.
  const Reduction& best_reduction() const;
  // A lower bound of the moves left once the current reduction is done.
  int rest_bound(const Puzzle& after) const;
  std::int64_t step_last_four(std::int64_t work);
  void follow(const std::vector<int>& taps);

  Puzzle _start;
  Puzzle _board;  // where the taps so far lead
  SolverTables& _tables;
  Solution _solution;
  // Where the part of a large board that is still to solve begins.
  int _offset = 0;
  std::vector<Reduction> _reductions;
  std::optional<IdaSearch> _last_four;
  std::vector<int> _known;
  Phase _phase;
  std::optional<BeamSearch> _beam;
  std::optional<Polish> _polish;
  std::int64_t _finished_nodes = 0;
  bool _done = false;
};

// Steps a Solver until it is done.
Solution solve(const Puzzle& board, SolverTables& tables = SolverTables::shared());
// The cell to tap next on the way to solved, or −1 when board is solved.
int next_move(const Puzzle& board, SolverTables& tables = SolverTables::shared());
// A lower bound on the moves that solve board: exact for 3×3, the pattern
// databases for 4×4 (both build their tables first if need be), the grid
// distances with linear conflicts for larger boards.
int lower_bound(const Puzzle& board, SolverTables& tables = SolverTables::shared());
