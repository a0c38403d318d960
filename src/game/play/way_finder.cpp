#include "play/way_finder.h"

#include "core/scene.h"

WayFinder::WayFinder(BackgroundSolve::Pace pace) : eng::Node("way finder"), _hint(pace), _start(pace) {}

void WayFinder::new_board(const Puzzle& board) {
  stop();
  _now = board;
  _route.reset(board);
}

void WayFinder::solve_start(const Puzzle& start) {
  _start.start(start);
}

void WayFinder::stop() {
  _asking = false;
  _hint.cancel();
  _start.cancel();
}

void WayFinder::moved(const Puzzle& now) {
  _now = now;
  _route.moved(now);
  if (!_asking || now.is_solved()) {
    _asking = false;
    _hint.cancel();
    return;
  }
  if (!answer()) search_hint();
}

void WayFinder::ask(const Puzzle& now) {
  _now = now;
  _asking = true;
  _asked_at = scene() ? scene()->time() : 0.0;
  if (answer()) return;
  // A search already under way for this board will do: the hint's, or the
  // shuffle's while the player has not moved yet.
  for (const BackgroundSolve* run : {&_hint, &_start})
    if (run->running() && run->board().cells == now.cells) return;
  search_hint();
}

void WayFinder::settle_for_known_way() {
  if (!_asking || !_hint.running() || !scene() || scene()->time() - _asked_at < patience) return;
  const std::vector<int> way_back = _route.known_way(_now);
  if (way_back.empty()) return;
  _route.set(_now, way_back);
  answer();
}

void WayFinder::search_hint() {
  _hint.start(_now, _route.known_way(_now));
}

bool WayFinder::answer() {
  const int tap = _route.next_tap(_now);
  if (!_asking || tap < 0) return false;
  _asking = false;
  _hint.cancel();
  if (on_hint) on_hint(tap);
  return true;
}

void WayFinder::on_step(double) {
  const bool hint_searching = _hint.running();
  if (const std::optional<Solution> way = _hint.poll(SLICE)) {
    _route.set(_hint.board(), way->taps);
    answer();
  }
  settle_for_known_way();
  // In slices the shuffle's search waits while the hint's takes the frame.
  if (_start.pace() == BackgroundSolve::Pace::thread || !hint_searching) {
    if (const std::optional<Solution> way = _start.poll(SLICE)) {
      // The hint's way, when the player is on it, is the one to keep.
      if (_route.next_tap(_now) < 0) _route.set(_start.board(), way->taps);
      if (on_start_solved) on_start_solved(*way);
      answer();
    }
  }
  // Results come in frames: the loop must not sleep while one is awaited.
  if (_hint.running() || _start.running()) scene()->keep_running();
}
