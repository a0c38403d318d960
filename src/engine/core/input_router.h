#pragma once
// InputRouter: hands each input event first to the interface, which may
// consume it (a button under the pointer, a dialog's dimmer), and only when
// it did not, to the game. Either side may be unset, and either may be bound
// to an object's life so that a handler of a destroyed object is skipped
// rather than called.
//
// Not here: what an event means (the interface and the game decide).

#include "core/input_event.h"

#include <functional>
#include <memory>

namespace eng {

class InputRouter {
 public:
  // Returns true when it consumed the event.
  using Handler = std::function<bool(const InputEvent&)>;

  void set_interface(Handler handler, std::weak_ptr<const void> life = {});
  void set_game(Handler handler, std::weak_ptr<const void> life = {});

  // True when the interface or the game consumed the event.
  bool route(const InputEvent& event) const;

 private:
  struct Slot {
    Handler handler;
    std::weak_ptr<const void> life;
    bool bound = false;
    bool offer(const InputEvent& event) const;
  };
  static Slot make_slot(Handler handler, std::weak_ptr<const void> life);
  Slot _interface;
  Slot _game;
};

}  // namespace eng
