// Routines: game code that waits seconds or one frame and resumes, written as C++20 coroutines.
//   routine share() { co_await wait_seconds{1.0}; ...; co_await next_frame{}; ... }
#pragma once

#include <cstdint>
#include <exception>

#include "platform/core/coroutine_compat.h"

namespace platform {

class scheduler;

class routine {
 public:
  struct promise_type {
    scheduler* owner_scheduler = nullptr;
    std::uint64_t owner_object = 0;
    std::exception_ptr failure;

    routine get_return_object() {
      return routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using handle = coro::coroutine_handle<promise_type>;

  explicit routine(handle h) : h_(h) {}
  routine(routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  routine& operator=(routine&& o) noexcept;
  routine(const routine&) = delete;
  ~routine();

  // Hands the coroutine to its new owner (the scheduler).
  handle release() {
    handle h = h_;
    h_ = {};
    return h;
  }

 private:
  handle h_;
};

struct wait_seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle h) const;
  void await_resume() const noexcept {}
};

struct next_frame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
