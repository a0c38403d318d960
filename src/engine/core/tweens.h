#pragma once
// Tweens: the set of running tweens that the Scene advances once a frame.
// Finished, killed and orphaned tweens (their object gone) drop out by
// themselves. A tween made while the set is advancing (from a callback step)
// first moves on the next advance.
//
// Not for building steps (Tween does that); code asks its node or the Scene
// for a tween rather than holding a set of its own.

#include "core/tween.h"

#include <memory>
#include <vector>

namespace eng {

class Tweens {
 public:
  // A new tween, unbound or bound to an object's life.
  std::shared_ptr<Tween> create();
  std::shared_ptr<Tween> create(std::weak_ptr<const void> life);

  void advance(double dt);
  std::size_t running() const { return _running.size() + _incoming.size(); }

 private:
  std::shared_ptr<Tween> adopt(std::shared_ptr<Tween> tween);
  std::vector<std::shared_ptr<Tween>> _running;
  std::vector<std::shared_ptr<Tween>> _incoming;
  bool _advancing = false;
};

}  // namespace eng
