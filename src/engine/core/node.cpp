#include "core/node.h"

#include "core/scene.h"

#include <algorithm>
#include <cassert>

namespace eng {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() = default;

void Node::attach(std::unique_ptr<Node> child) {
  assert(child && "add_child needs a node");
  assert(!child->_parent && "a node has one parent: remove it from the old one first");
  Node* raw = child.get();
  raw->_parent = this;
  _children.push_back(std::move(child));
  if (_scene) raw->enter_tree(_scene);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  const auto it = std::find_if(_children.begin(), _children.end(),
                               [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  _children.erase(it);
  if (owned->_scene) owned->exit_tree();
  owned->_parent = nullptr;
  return owned;
}

void Node::move_child(Node* child, std::size_t index) {
  const std::size_t from = index_of(child);
  if (from == _children.size()) return;
  std::unique_ptr<Node> owned = std::move(_children[from]);
  _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(from));
  index = std::min(index, _children.size());
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

std::size_t Node::index_of(const Node* child) const {
  std::size_t i = 0;
  while (i < _children.size() && _children[i].get() != child) ++i;
  return i;
}

Node* Node::find(const std::string& name) {
  if (_name == name) return this;
  for (auto& c : _children) {
    if (Node* hit = c->find(name)) return hit;
  }
  return nullptr;
}

void Node::queue_free() {
  if (_queued_for_free) return;
  if (_scene) {
    _queued_for_free = true;
    _scene->free_at_frame_end(this);
  } else if (_parent) {
    _parent->remove_child(this);  // destroyed here: nothing else can reach it
  }
}

std::shared_ptr<Tween> Node::create_tween() {
  assert(_scene && "a node makes tweens only while it is in a scene");
  // In a release build the mistake costs the animation, not a crash: the
  // tween is made but nothing ever advances it.
  if (!_scene) return std::make_shared<Tween>(life());
  return _scene->tween(life());
}

void Node::enter_tree(Scene* scene) {
  _scene = scene;
  const auto self = life();
  on_enter();
  // on_enter may add children (they enter through attach) or remove them, so
  // walk by index and re-check each one.
  for (std::size_t i = 0; i < _children.size() && !self.expired(); ++i) {
    if (!_children[i]->_scene) _children[i]->enter_tree(scene);
  }
}

void Node::exit_tree() {
  for (auto& c : _children) {
    if (c->_scene) c->exit_tree();
  }
  on_exit();
  _scene = nullptr;
  // A node taken out of the scene before its frame ended is no longer the
  // scene's to free; whoever holds it now decides.
  _queued_for_free = false;
}

void Node::step_tree(double dt) {
  const auto self = life();
  on_step(dt);
  if (self.expired() || !_scene) return;
  // Any step below may add or remove nodes anywhere, so step a snapshot of
  // the children that were here when this node's turn came, skipping those
  // destroyed or moved away meanwhile.
  std::vector<std::pair<Node*, std::weak_ptr<const void>>> snapshot;
  snapshot.reserve(_children.size());
  for (auto& c : _children) snapshot.emplace_back(c.get(), c->life());
  for (auto& [node, alive] : snapshot) {
    if (!alive.expired() && node->_parent == this && node->_scene) node->step_tree(dt);
    if (self.expired()) return;
  }
}

}  // namespace eng
