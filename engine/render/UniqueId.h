#pragma once
// Identity and change counters that behave right under copying, so the classes holding them
// can keep their default copy operations.
#include <atomic>
#include <cstdint>

namespace engine {

// A number no other object of the same Tag holds, never reused: a copy gets a new one and
// assignment keeps the target's.
template <class Tag>
class UniqueId {
 public:
  UniqueId() : value_(next()) {}
  UniqueId(const UniqueId&) : value_(next()) {}
  UniqueId& operator=(const UniqueId&) { return *this; }
  uint64_t value() const { return value_; }

 private:
  static uint64_t next() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
  }
  uint64_t value_;
};

// Counts changes of its holder; an assignment is a change too.
class ChangeCount {
 public:
  ChangeCount() = default;
  ChangeCount(const ChangeCount&) {}
  ChangeCount& operator=(const ChangeCount&) {
    ++value_;
    return *this;
  }
  void bump() { ++value_; }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 1;
};

}  // namespace engine
