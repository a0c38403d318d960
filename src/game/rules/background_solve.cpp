/*
 * Carries one solver run in either of two ways: a Solver kept in the object and advanced by the
 * caller, or a thread that owns its Solver and publishes only the result. Whether _solver holds a
 * value tells the two apart in poll, finish and take. Both poll and finish hand over through take,
 * which ends the run, so a start yields its solution at most once.
 */
#include "rules/background_solve.h"

#include <cassert>
#include <utility>

namespace {

// The work between looks at the clock in slices, or at a request to stop
// on a thread.
constexpr std::int64_t CHUNK = 4096;

}  // namespace

BackgroundSolve::BackgroundSolve(Pace pace, SolverTables& tables)
    : _pace(HAS_THREADS ? pace : Pace::slices), _tables(tables) {}

BackgroundSolve::~BackgroundSolve() {
  cancel();
}

void BackgroundSolve::start(const Puzzle& board, std::vector<int> known) {
  cancel();
  _board = board;
  _running = true;
#if VQ_SOLVER_THREADS
  if (_pace == Pace::thread) {
    // Lowered before the new thread exists and after cancel has joined the one before, so relaxed
    // order is enough.
    _solved.store(false, std::memory_order_relaxed);
    _thread = std::jthread([this, board, known = std::move(known)](std::stop_token stop) {
      Solver solver(board, _tables, known);
      while (!solver.step(CHUNK))
        if (stop.stop_requested()) return;
      _solution = solver.solution();
      // Pairs with the acquire in solved_on_thread: whoever reads true also sees the finished
      // _solution.
      _solved.store(true, std::memory_order_release);
    });
    return;
  }
#endif
  _solver.emplace(board, _tables, std::move(known));
}

void BackgroundSolve::cancel() {
  _running = false;
  _solver.reset();
#if VQ_SOLVER_THREADS
  // Asks the thread to stop and waits for it.
  _thread = {};
#endif
}

std::optional<Solution> BackgroundSolve::poll(std::chrono::microseconds slice) {
  if (!_running) return std::nullopt;
  const bool ready = _solver ? _solver->step_for(slice) : solved_on_thread();
  if (!ready) return std::nullopt;
  return take();
}

Solution BackgroundSolve::finish() {
  assert(_running && "finish() needs a run");
  if (_solver)
    while (!_solver->step(CHUNK)) {
    }
  return take();
}

Solution BackgroundSolve::take() {
  _running = false;
  if (_solver) {
    Solution solution = _solver->solution();
    _solver.reset();
    return solution;
  }
#if VQ_SOLVER_THREADS
  // finish may get here while the thread is still searching; this join is its wait.
  _thread.join();
  return std::move(_solution);
#else
  assert(false && "a run without threads is a Solver");
  return {};
#endif
}

bool BackgroundSolve::solved_on_thread() const {
#if VQ_SOLVER_THREADS
  return _solved.load(std::memory_order_acquire);
#else
  return false;
#endif
}
