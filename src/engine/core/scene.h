#pragma once
// Scene: the tree of nodes and the services that run with it on the main
// loop: one-shot timers, tweens and calls deferred to the end of the frame.
// The platform's frame loop calls frame() once a frame; tests call it with
// the frame times they want, so everything here runs without a window.
//
// One frame, in order: timers that came due fire; every node is stepped,
// parent before children; tweens move on; deferred calls run in the order
// they were made (calls deferred meanwhile run in the same pass); nodes
// queued for freeing are removed and destroyed.
//
// Not here: drawing (the renderer walks the tree itself) or input routing
// (InputRouter).

#include "core/node.h"
#include "core/timers.h"
#include "core/tweens.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The root node, always in the scene; add the game's nodes under it.
  Node& root() { return *_root; }

  void frame(double dt);
  // Seconds of frame time since the scene was made.
  double time() const { return _timers.now(); }

  // A one-shot timer: fn runs on the main loop after seconds of frame time.
  Timers::Id after(double seconds, std::function<void()> fn) { return _timers.after(seconds, std::move(fn)); }
  bool cancel(Timers::Id id) { return _timers.cancel(id); }
  // fn runs at the end of this frame (or of the next one, when called
  // between frames).
  void defer(std::function<void()> fn) { _deferred.push_back(std::move(fn)); }

  // A tween, unbound or stopping when life expires (see Node::create_tween).
  std::shared_ptr<Tween> tween() { return _tweens.create(); }
  std::shared_ptr<Tween> tween(std::weak_ptr<const void> life) { return _tweens.create(std::move(life)); }

  const Timers& timers() const { return _timers; }
  const Tweens& tweens() const { return _tweens; }

  // Idle frames. A node whose picture changes without a tween or a timer (a
  // camera easing toward its target, particles in flight) calls
  // keep_running() from its step while it moves. The frame loop steps and
  // draws at the display rate while anything is busy, and otherwise sleeps
  // until input, the next timer or a wake asked for with wake_in().
  void keep_running() { _keep_running = true; }
  // A frame no later than seconds from now (a readout that changes on the second).
  void wake_in(double seconds);
  // After a frame: whether the next one should follow at once.
  bool busy() const;
  // Seconds of frame time until the next timer or asked-for wake; infinity
  // when there is none.
  double idle_for() const;

 private:
  friend class Node;
  void free_at_frame_end(Node* node);
  void flush();

  Timers _timers;
  Tweens _tweens;
  std::vector<std::function<void()>> _deferred;
  std::vector<Ref<Node>> _doomed;
  bool _keep_running = false;
  double _wake_at;  // frame time of the asked-for wake, or infinity
  // Last, so it goes first: nodes leaving the scene may still use the rest.
  std::unique_ptr<Node> _root;
};

}  // namespace eng
