#pragma once
// Node: one object of the scene tree. A node owns its children; adding a
// child hands it over, removing one hands it back. While a node belongs to a
// Scene it is told when it enters and leaves, and it is stepped once a frame
// with the frame time in seconds, parent before children.
//
// Removal is safe at any time: a step may add or remove any node, including
// its own parent's children; nodes removed during a step are not stepped
// afterwards in that frame, and nodes added during a step wait for the next
// frame. A node that wants itself gone calls queue_free, and the Scene frees
// it at the end of the frame, so no code runs on a destroyed node.
//
// Each node carries a liveness token (ref, life) that tweens, timers and
// callbacks watch. Not here: transforms (Node3D) or drawing (the renderer and
// the interface derive their own nodes).

#include "core/ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Scene;
class Tween;

class Node {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Tree. add_child returns the child, now owned by this node; remove_child
  // detaches a direct child (running its exit when in a scene) and returns it,
  // or nullptr when it is not a child of this node.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    attach(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  template <class T, class... Args>
  T* emplace_child(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  std::unique_ptr<Node> remove_child(Node* child);
  // Moves a direct child to position index among its siblings (clamped to the
  // end); the order is the order of stepping and, for drawn nodes, of drawing.
  void move_child(Node* child, std::size_t index);

  Node* parent() const { return _parent; }
  std::size_t child_count() const { return _children.size(); }
  Node* child(std::size_t index) const { return _children.at(index).get(); }
  // The index of a direct child, or child_count() when it is none.
  std::size_t index_of(const Node* child) const;
  // The first node of this subtree (this one included) with the name, or nullptr.
  Node* find(const std::string& name);

  const std::string& name() const { return _name; }

  // The scene this node is in, or nullptr while it is outside every scene.
  Scene* scene() const { return _scene; }
  bool in_scene() const { return _scene != nullptr; }

  // Frees this node at the end of the frame when it is in a scene; outside a
  // scene, where no frame comes, its parent frees it at once.
  void queue_free();
  bool queued_for_free() const { return _queued_for_free; }

  // Liveness: a handle that turns empty when this node is destroyed.
  std::weak_ptr<const void> life() const { return _life.watch(); }
  Ref<Node> ref() { return {this, life()}; }

  // A tween of this node's scene that stops when this node is destroyed.
  // Only while the node is in a scene.
  std::shared_ptr<Tween> create_tween();

 protected:
  // Called after this node has entered a scene, before its children enter.
  virtual void on_enter() {}
  // Called before this node leaves its scene, after its children have left.
  virtual void on_exit() {}
  // Called once a frame while in a scene; dt is the frame time in seconds.
  virtual void on_step(double dt) { (void)dt; }

 private:
  friend class Scene;
  void attach(std::unique_ptr<Node> child);
  void enter_tree(Scene* scene);
  void exit_tree();
  void step_tree(double dt);

  std::string _name;
  Node* _parent = nullptr;
  Scene* _scene = nullptr;
  bool _queued_for_free = false;
  std::vector<std::unique_ptr<Node>> _children;
  Life _life;
};

}  // namespace eng
