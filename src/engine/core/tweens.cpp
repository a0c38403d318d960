#include "core/tweens.h"

namespace eng {

std::shared_ptr<Tween> Tweens::create() {
  return adopt(std::make_shared<Tween>());
}

std::shared_ptr<Tween> Tweens::create(std::weak_ptr<const void> life) {
  return adopt(std::make_shared<Tween>(std::move(life)));
}

std::shared_ptr<Tween> Tweens::adopt(std::shared_ptr<Tween> tween) {
  (_advancing ? _incoming : _running).push_back(tween);
  return tween;
}

void Tweens::advance(double dt) {
  _advancing = true;
  // Indexing, not iterators: nothing is added to _running during the walk,
  // but holding each tween by a copy keeps it alive through its own steps.
  for (std::size_t i = 0; i < _running.size(); ++i) {
    const std::shared_ptr<Tween> tween = _running[i];
    if (!tween->advance(dt)) _running[i].reset();
  }
  _advancing = false;
  std::erase(_running, nullptr);
  _running.insert(_running.end(), _incoming.begin(), _incoming.end());
  _incoming.clear();
}

}  // namespace eng
