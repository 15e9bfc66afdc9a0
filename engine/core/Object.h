#pragma once
// Engine objects and the weak handle Ref<T> with the engine's liveness test.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<Liveness>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  bool isAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& life() const { return life_; }

 protected:
  void markDead() { life_->alive = false; }
  friend class World;

 private:
  std::shared_ptr<Liveness> life_;
};

// A weak handle. alive() fails from the moment the target's destruction takes effect; a dead
// Ref never dangles because it is never dereferenced by code that tests it first.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->life();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.lifeHandle()) {}

  bool alive() const { return life_ && life_->alive; }
  explicit operator bool() const { return alive(); }
  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const {
    assert(alive() && "dereferencing a dead Ref");
    return ptr_;
  }
  T& operator*() const {
    assert(alive() && "dereferencing a dead Ref");
    return *ptr_;
  }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  // Identity, even when dead (for remapping and comparisons). Never dereference.
  T* raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& lifeHandle() const { return life_; }
  bool isSet() const { return ptr_ != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.alive() ? a.ptr_ == b : b == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

// Liveness of a raw pointer-or-ref target, the way game code asks "is it there".
template <class T>
bool alive(const Ref<T>& r) {
  return r.alive();
}

}  // namespace engine
