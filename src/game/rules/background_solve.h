#pragma once
// BackgroundSolve: one Solver run beside the frame loop, so that a frame
// never waits for a search. Where the platform has threads the run has one
// of its own, with its copy of the board, and the frame loop only looks
// whether the solution is there; without threads (the web build) the frame
// loop gives it a slice of its time each frame (poll). The solution is
// handed over on the frame loop's thread either way. Starting another run
// cancels the one under way, and so does the end of the object: a thread
// notices within a chunk of work (well under a millisecond of search, about
// one of table building or reading), which the cancelling caller waits for.
//
// Whether there are threads is one compile-time switch, VQ_SOLVER_THREADS
// (set by the build: off for WebAssembly); a build with threads may still
// run in slices, the web's way, to try it on the desktop.
//
// Not for: choosing what to solve or when (WayFinder), or solving in one
// go (solve()).

#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#if VQ_SOLVER_THREADS
#include <thread>
#endif

#include "rules/puzzle.h"
#include "rules/solver.h"
#include "rules/solver_tables.h"

class BackgroundSolve {
 public:
  enum class Pace { thread, slices };
  static constexpr bool HAS_THREADS = VQ_SOLVER_THREADS;
  static constexpr Pace PLATFORM_PACE = HAS_THREADS ? Pace::thread : Pace::slices;

  // Runs at pace (slices where there are no threads); tables outlive it.
  explicit BackgroundSolve(Pace pace = PLATFORM_PACE, SolverTables& tables = SolverTables::shared());
  ~BackgroundSolve();
  BackgroundSolve(const BackgroundSolve&) = delete;
  BackgroundSolve& operator=(const BackgroundSolve&) = delete;

  Pace pace() const { return _pace; }
  // Starts solving a copy of board (known: as Solver takes it), cancelling
  // the run before.
  void start(const Puzzle& board, std::vector<int> known = {});
  void cancel();
  // Whether a run was started whose solution has not been taken.
  bool running() const { return _running; }
  // The board of the run under way or last taken.
  const Puzzle& board() const { return _board; }

  // On the frame loop's thread, once a frame: in slices it works for at
  // most slice first (at least one chunk), on a thread it only looks. The
  // solution, the first time it is asked for once ready; else none.
  std::optional<Solution> poll(std::chrono::microseconds slice);
  // Waits for the run (or works it to its end) and takes its solution.
  Solution finish();

 private:
  // The solution once ready (a thread's waited for), taken.
  Solution take();
  bool solved_on_thread() const;

  Pace _pace;
  SolverTables& _tables;
  Puzzle _board{3, 0};
  bool _running = false;
  // In slices, the search itself (none on a thread).
  std::optional<Solver> _solver;
#if VQ_SOLVER_THREADS
  // On a thread: the solution, written before _solved is raised.
  Solution _solution;
  std::atomic<bool> _solved = false;
  std::jthread _thread;
#endif
};
