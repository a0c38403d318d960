#pragma once
// Signal: a list of callbacks with typed arguments that a widget emits
// (pressed, value_changed, ...). A handler may discard the widget that
// emitted it: emit works on a copy of the handlers and touches nothing of
// the signal afterwards.
//
// Not for signals across threads; everything runs on the main loop.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for disconnect.
  int connect(Handler handler) {
    _handlers.emplace_back(++_next, std::move(handler));
    return _next;
  }
  void disconnect(int id) {
    std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
  }
  bool empty() const { return _handlers.empty(); }

  void emit(Args... args) const {
    const auto handlers = _handlers;
    for (const auto& h : handlers) h.second(args...);
  }

private:
  std::vector<std::pair<int, Handler>> _handlers;
  int _next = 0;
};

} // namespace eng
