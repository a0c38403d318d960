#pragma once
// Tween: one animation, made of steps that each move a value, wait, call a
// function or run a function of k from 0 to 1. It is the one way the game
// animates anything: a real, a pair (glm::vec2), a 3-vector, a colour
// (glm::vec4) or anything else reachable through a setter, such as a shader
// parameter.
//
// Steps run one after another; a step added after with() joins the previous
// step's parallel group (after parallel(), every step does, until then()
// starts the next group), and the step after a group starts when its longest
// member, delay included, has ended. Time left over when a step ends flows
// into the next one, so a chain keeps its total length whatever the frame
// rate. A tween may loop a number of times or without end.
//
//   auto t = node.create_tween();
//   t->to(prop(tile, &Node3D::position, &Node3D::set_position), glm::vec3(1, 0, 2), 0.3)
//       .curve(Curve::BACK, Ease::EASE_OUT)
//       .with().to(field(glow), 0.0f, 0.3).delay(0.1)
//       .call([] { ... });
//
// A tween bound to an object (Node::create_tween, Scene::tween(life)) stops
// for good once that object is destroyed, before touching it again. A tween
// does nothing until it is advanced; Tweens (or the Scene) advance it once a
// frame.
//
// Modifiers (delay, curve) apply to the step added last. A step with no curve
// is linear; a step naming only a curve eases in and out with it.

#include "core/easing.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// A value reached through a getter and a setter. A value that can only be
// set (a shader parameter) may leave get empty and be tweened with from_to.
template <class T>
struct Prop {
  std::function<T()> get;
  std::function<void(const T&)> set;
};

// A Prop over a plain variable or field; it must outlive the tween's steps.
template <class T>
Prop<T> field(T& value) {
  return {[&value] { return value; }, [&value](const T& v) { value = v; }};
}

// A Prop over an object's getter and setter member functions.
template <class O, class Get, class Set>
auto prop(O* object, Get get, Set set) {
  using T = std::decay_t<std::invoke_result_t<Get, O*>>;
  return Prop<T>{[object, get] { return std::invoke(get, object); },
                 [object, set](const T& v) { std::invoke(set, object, v); }};
}

class Tween {
 public:
  // An unbound tween runs until it ends or is killed; a bound one also stops
  // when life expires.
  Tween() = default;
  explicit Tween(std::weak_ptr<const void> life) : _life(std::move(life)), _bound(true) {}

  // Steps. to() starts from the value's present value when the step starts;
  // from_to() from the value given.
  template <class T>
  Tween& to(Prop<T> value, std::type_identity_t<T> target, double duration) {
    return add(std::make_unique<ValueStep<T>>(std::move(value), target, duration));
  }
  template <class T>
  Tween& from_to(Prop<T> value, std::type_identity_t<T> start, std::type_identity_t<T> target,
                 double duration) {
    auto step = std::make_unique<ValueStep<T>>(std::move(value), target, duration);
    step->from(start);
    return add(std::move(step));
  }
  // Calls fn every frame of duration with the eased k, 0 at the start and 1
  // at the end.
  Tween& method(std::function<void(double k)> fn, double duration);
  Tween& call(std::function<void()> fn);
  Tween& wait(double seconds);

  // Modifiers of the step added last.
  Tween& delay(double seconds);
  Tween& curve(Curve curve, Ease direction = Ease::EASE_IN_OUT);

  // The next step runs alongside the previous one instead of after it.
  Tween& with();
  // From here on every step runs alongside the previous one (a whole board
  // of tiles in one group); then() still starts a new group.
  Tween& parallel();
  // The next step starts after the group before it, also after parallel().
  Tween& then();
  // Runs the steps count times in all, or endlessly when count is 0.
  Tween& loop(int count = 0);

  // Stops the tween where it is; no step runs again.
  void kill() { _killed = true; }
  bool running() const { return !_killed && !_finished; }
  // The length in seconds of one pass through the steps.
  double length() const;

  // Moves the tween on by dt seconds; false once it has ended or stopped.
  bool advance(double dt);

 private:
  struct Step {
    virtual ~Step() = default;
    virtual void begin() {}
    virtual void apply(double k) = 0;
    double delay = 0.0;
    double duration = 0.0;
    Curve curve = Curve::LINEAR;
    Ease direction = Ease::EASE_IN_OUT;
    bool started = false;
    bool done = false;
  };

  template <class T>
  struct ValueStep final : Step {
    ValueStep(Prop<T> v, const T& end, double seconds) : value(std::move(v)), target(end) {
      duration = seconds;
    }
    void from(const T& v) {
      start = v;
      fixed_start = true;
    }
    void begin() override {
      if (!fixed_start) start = value.get();
    }
    // Every component moves by the same eased fraction.
    void apply(double k) override { value.set(start + (target - start) * static_cast<float>(k)); }
    Prop<T> value;
    T start{};
    T target;
    bool fixed_start = false;
  };
  struct MethodStep;
  struct CallStep;
  struct WaitStep;

  struct Group {
    std::vector<std::unique_ptr<Step>> steps;
    double length() const;
  };

  Tween& add(std::unique_ptr<Step> step);
  bool gone() const { return _killed || (_bound && _life.expired()); }
  void restart_group(Group& group);
  // Runs the current group's steps at _group_time; false when the tween was
  // stopped meanwhile.
  bool run_group(Group& group);

  std::vector<Group> _groups;
  Step* _last = nullptr;
  bool _join_next = false;
  bool _parallel = false;
  bool _break_next = false;
  int _loops = 1;  // 0: endless
  int _passes = 0;
  std::size_t _index = 0;
  bool _entered = false;
  double _group_time = 0.0;
  std::weak_ptr<const void> _life;
  bool _bound = false;
  bool _killed = false;
  bool _finished = false;
};

}  // namespace eng
