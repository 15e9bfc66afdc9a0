#pragma once
// Timed multi-step routines as C++20 coroutines:
//   engine::Routine Fade::run() { co_await engine::WaitForSeconds(1); ... co_await engine::nextFrame(); }
// A routine runs synchronously up to its first wait when started, then the frame loop resumes
// it in the invoke phase once its wait is over.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
  enum Kind { None, Frame, ScaledSeconds, RealSeconds, Until } kind = None;
  double until = 0;                  // clock value at which the wait ends
  std::function<bool()> predicate;   // for Until
  int64_t afterFrame = -1;           // Frame: resume in a frame after this one
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

namespace detail {
// Fills the promise's wait and suspends.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
double scaledNow();
double realNow();
int64_t frameNow();
}  // namespace detail

// Waits scaled seconds (frozen while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {{RoutineWait::ScaledSeconds, detail::scaledNow() + seconds, {}, -1}};
}
// Waits unscaled seconds.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {{RoutineWait::RealSeconds, detail::realNow() + seconds, {}, -1}};
}
// Resumes in the next frame.
inline detail::WaitAwaiter nextFrame() {
  return {{RoutineWait::Frame, 0, {}, detail::frameNow()}};
}
// Resumes in the first frame in which the predicate holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{RoutineWait::Until, 0, std::move(predicate), detail::frameNow()}};
}

}  // namespace engine
