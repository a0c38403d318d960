#include "core/scene.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
constexpr double NEVER = std::numeric_limits<double>::infinity();
}  // namespace

Scene::Scene() : _wake_at(NEVER), _root(std::make_unique<Node>("root")) {
  _root->enter_tree(this);
}

Scene::~Scene() {
  // Nodes are told they leave while the timers, tweens and the rest of the
  // tree still exist, then destroyed.
  _root->exit_tree();
  _root.reset();
}

void Scene::frame(double dt) {
  _keep_running = false;
  _timers.advance(dt);
  if (_wake_at <= _timers.now()) _wake_at = NEVER;
  _root->step_tree(dt);
  _tweens.advance(dt);
  flush();
}

void Scene::wake_in(double seconds) {
  _wake_at = std::min(_wake_at, _timers.now() + std::max(seconds, 0.0));
}

bool Scene::busy() const {
  return _keep_running || _tweens.running() > 0 || !_deferred.empty();
}

double Scene::idle_for() const {
  return std::max(0.0, std::min(_wake_at, _timers.next_due()) - _timers.now());
}

void Scene::free_at_frame_end(Node* node) {
  _doomed.push_back(node->ref());
}

void Scene::flush() {
  // A deferred call may queue frees or further calls and a freed node's
  // on_exit may defer calls, so alternate until both lists are empty.
  while (!_deferred.empty() || !_doomed.empty()) {
    for (std::size_t i = 0; i < _deferred.size(); ++i) {
      auto fn = std::move(_deferred[i]);
      if (fn) fn();
    }
    _deferred.clear();
    auto doomed = std::move(_doomed);
    _doomed.clear();
    for (const Ref<Node>& ref : doomed) {
      // Gone already when an ancestor freed in the same pass took it along;
      // no longer queued when it was taken out of the scene meanwhile.
      Node* node = ref.get();
      if (node && node->queued_for_free() && node->parent()) node->parent()->remove_child(node);
    }
  }
}

}  // namespace eng
