/*
 * Builds an animation as groups of steps and plays it back against a clock that restarts with each
 * group. Steps of one group share that clock, and the next group is entered once the longest of
 * them has ended. The builder calls only set flags or edit the newest step, so their order
 * matters; advance() then does all the playing, through run_group().
 */
#include "core/tween.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {
// Frame times summed in floating point land a hair short of a step's end
// (0.3 + 0.15 + 0.15 < 0.6); without this slack such a step would end one
// frame late.
constexpr double SLACK = 1e-9;
}  // namespace

struct Tween::MethodStep final : Step {
  explicit MethodStep(std::function<void(double)> f, double seconds) : fn(std::move(f)) {
    duration = seconds;
  }
  void apply(double k) override {
    if (fn) fn(k);
  }
  std::function<void(double)> fn;
};

// Its duration stays 0, so run_group() goes straight to k = 1 and marks it done: fn runs once per
// pass.
struct Tween::CallStep final : Step {
  explicit CallStep(std::function<void()> f) : fn(std::move(f)) {}
  void apply(double) override {
    if (fn) fn();
  }
  std::function<void()> fn;
};

struct Tween::WaitStep final : Step {
  explicit WaitStep(double seconds) { duration = seconds; }
  void apply(double) override {}
};

Tween& Tween::method(std::function<void(double k)> fn, double duration) {
  return add(std::make_unique<MethodStep>(std::move(fn), duration));
}

Tween& Tween::call(std::function<void()> fn) {
  return add(std::make_unique<CallStep>(std::move(fn)));
}

Tween& Tween::wait(double seconds) {
  return add(std::make_unique<WaitStep>(seconds));
}

// A pending then() outranks with() and parallel(), and the very first step opens a group
// regardless. _last stays valid as the vectors grow, because the step itself lives on the heap.
Tween& Tween::add(std::unique_ptr<Step> step) {
  step->duration = std::max(0.0, step->duration);
  _last = step.get();
  const bool join = (_join_next || _parallel) && !_break_next;
  if (join && !_groups.empty()) {
    _groups.back().steps.push_back(std::move(step));
  } else {
    _groups.emplace_back();
    _groups.back().steps.push_back(std::move(step));
  }
  _join_next = false;
  _break_next = false;
  return *this;
}

Tween& Tween::delay(double seconds) {
  assert(_last && "delay() modifies the step added last; add a step first");
  if (_last) _last->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::curve(Curve curve, Ease direction) {
  assert(_last && "curve() modifies the step added last; add a step first");
  if (_last) {
    _last->curve = curve;
    _last->direction = direction;
  }
  return *this;
}

Tween& Tween::with() {
  _join_next = true;
  return *this;
}

Tween& Tween::parallel() {
  _parallel = true;
  return *this;
}

Tween& Tween::then() {
  _break_next = true;
  return *this;
}

Tween& Tween::loop(int count) {
  // A negative count becomes 0 and so loops endlessly.
  _loops = std::max(0, count);
  return *this;
}

double Tween::Group::length() const {
  double longest = 0.0;
  for (const auto& s : steps) longest = std::max(longest, s->delay + s->duration);
  return longest;
}

double Tween::length() const {
  double total = 0.0;
  for (const auto& g : _groups) total += g.length();
  return total;
}

// Clearing started makes begin() run again on each pass, so a to() step reads its start value
// afresh.
void Tween::restart_group(Group& group) {
  for (auto& s : group.steps) {
    s->started = false;
    s->done = false;
  }
}

bool Tween::run_group(Group& group) {
  for (auto& s : group.steps) {
    if (s->done || _group_time < s->delay - SLACK) continue;
    // The object may have gone in a step of this same frame (a callback
    // freeing it), so look again before every step touches it.
    if (gone()) return false;
    if (!s->started) {
      s->started = true;
      s->begin();
    }
    // With a delay of 0.1 and a duration of 0.3, a group time of 0.25 gives t = 0.5.
    double t = s->duration > 0.0 ? (_group_time - s->delay) / s->duration : 1.0;
    if (t >= 1.0 - SLACK) {
      t = 1.0;
      // A finished step is not applied again while longer members of its group play on.
      s->done = true;
    }
    s->apply(ease(s->curve, s->direction, t));
  }
  return !gone();
}

bool Tween::advance(double dt) {
  if (gone()) {
    _killed = true;
    return false;
  }
  if (_finished) return false;
  if (dt > 0.0) _group_time += dt;
  bool pass_took_time = false;
  while (_index < _groups.size()) {
    Group& group = _groups[_index];
    if (!_entered) {
      restart_group(group);
      _entered = true;
    }
    if (!run_group(group)) {
      _killed = true;
      return false;
    }
    const double len = group.length();
    if (_group_time < len - SLACK) return true;
    // Carries the surplus over: groups of 0.3 and 0.2 advanced by 0.4 finish the first and put the
    // second at 0.1, halfway. The clamp is for a group that ended within SLACK of its length.
    _group_time = std::max(0.0, _group_time - len);
    pass_took_time = pass_took_time || len > 0.0;
    ++_index;
    _entered = false;
    if (_index == _groups.size()) {
      ++_passes;
      if (_loops != 0 && _passes >= _loops) break;
      _index = 0;
      // An endless loop of steps that take no time would never let the frame
      // end; it runs once per frame instead.
      if (!pass_took_time) return true;
      pass_took_time = false;
    }
  }
  _finished = true;
  return false;
}

}  // namespace eng
