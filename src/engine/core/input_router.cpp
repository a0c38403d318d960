#include "core/input_router.h"

namespace eng {

InputRouter::Slot InputRouter::make_slot(Handler handler, std::weak_ptr<const void> life) {
  // An empty weak_ptr is already expired, so "bound" tells an unbound
  // handler from one whose object has gone.
  const bool bound = life.lock() != nullptr;
  return {std::move(handler), std::move(life), bound};
}

void InputRouter::set_interface(Handler handler, std::weak_ptr<const void> life) {
  _interface = make_slot(std::move(handler), std::move(life));
}

void InputRouter::set_game(Handler handler, std::weak_ptr<const void> life) {
  _game = make_slot(std::move(handler), std::move(life));
}

bool InputRouter::Slot::offer(const InputEvent& event) const {
  if (!handler || (bound && life.expired())) return false;
  return handler(event);
}

bool InputRouter::route(const InputEvent& event) const {
  // Copies, because a handler may replace either handler while it runs.
  const Slot interface = _interface;
  if (interface.offer(event)) return true;
  const Slot game = _game;
  return game.offer(event);
}

}  // namespace eng
