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

  void connect(Handler handler) { _handlers.push_back(std::move(handler)); }
  bool empty() const { return _handlers.empty(); }

  void emit(Args... args) const {
    const auto handlers = _handlers;
    for (const auto& h : handlers) h(args...);
  }

 private:
  std::vector<Handler> _handlers;
};

}  // namespace eng
