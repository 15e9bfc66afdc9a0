#pragma once
// An SDK object's event: handlers with arguments that subscribers add and remove. Like the
// engine's Event, a handler removed while the event is being raised is skipped, and one added
// meanwhile waits for the next raise.
#include <functional>
#include <memory>
#include <vector>

namespace engine::services {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  // Returns an id for remove().
  int add(Handler handler) {
    handlers_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(handler), false}));
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->removed = true;
      return true;
    });
  }
  void clear() {
    for (auto& e : handlers_) e->removed = true;
    handlers_.clear();
  }
  size_t size() const { return handlers_.size(); }
  void raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> handlers_;
  int lastId_ = 0;
};

}  // namespace engine::services
