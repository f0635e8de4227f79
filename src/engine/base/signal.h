#pragma once

#include <vector>

#include "engine/base/handler.h"

/// A list of handlers, called in the order in which they were added. It may change while it is being called: a removed
/// handler is not called, and a new one waits for the next time.
template <class... Args>
class Signal {
 public:
  void Add(Handler<Args...> handler) {
    if (depth_ == 0) std::erase_if(handlers_, [](const Handler<Args...>& old) { return !old; });
    handlers_.push_back(std::move(handler));
  }

  /// Removes the last handler that equals `handler`.
  void Remove(const Handler<Args...>& handler) {
    for (std::size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i] != handler) continue;
      handlers_[i] = nullptr;
      return;
    }
  }

  void Clear() {
    for (Handler<Args...>& handler : handlers_) handler = nullptr;
  }

  void operator()(Args... arguments) {
    ++depth_;
    for (std::size_t i = 0, count = handlers_.size(); i < count; ++i) handlers_[i](arguments...);
    --depth_;
  }

 private:
  std::vector<Handler<Args...>> handlers_;
  int depth_ = 0;
};
