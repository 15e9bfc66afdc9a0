#pragma once
// An event: a list of handlers without arguments. Handlers are added and removed by owner and
// method; raising with no handler does nothing; a handler removed while the event is being
// raised is skipped; a handler whose owner has died is skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Event {
 public:
  Event() = default;
  // Copies of an event (a copied component) start without handlers.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  template <class T>
  void add(T* owner, void (T::*method)()) {
    addHandler(owner, key(method), [owner, method] { (owner->*method)(); }, lifeOf(owner));
  }
  template <class T>
  void remove(T* owner, void (T::*method)()) {
    removeHandler(owner, key(method));
  }
  // Free-form handlers keyed by owner and a name.
  void add(const void* owner, std::string name, std::function<void()> fn) {
    addHandler(owner, "fn:" + name, std::move(fn), nullptr);
  }
  void remove(const void* owner, const std::string& name) { removeHandler(owner, "fn:" + name); }
  void removeAll(const void* owner);
  void clear() { handlers_.clear(); }
  size_t size() const;
  void raise();

 private:
  struct Handler {
    const void* owner;
    std::string key;
    std::function<void()> fn;
    std::shared_ptr<Liveness> life;
    bool removed = false;
  };
  template <class M>
  static std::string key(M method) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  template <class T>
  static std::shared_ptr<Liveness> lifeOf(T* owner) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<const Object*>(owner)->life();
    else
      return nullptr;
  }
  void addHandler(const void* owner, std::string key, std::function<void()> fn,
                  std::shared_ptr<Liveness> life);
  void removeHandler(const void* owner, const std::string& key);
  std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace engine
