#pragma once
// Routines: short timelines written as C++20 coroutines and owned by a component.
//
//   Routine Appear() {
//     co_await Seconds(1.5f);                 // run time of the frame loop
//     co_await NextFrame();                   // one frame
//     co_await Until([this] { return done; }); // checked once per frame (and at once)
//     co_await OtherRoutine();                // nested: runs to its end first
//   }
//   RoutineHandle h = StartRoutine(Appear());  // inside a component
//
// A started routine runs at once up to its first wait; afterwards it is resumed once per
// frame step, after Update. It ends when its body returns, when it is stopped, when its
// component is destroyed and when its object becomes inactive. Waiting allocates nothing.
// Write routines as member functions (or free functions taking what they need by value or
// reference): a coroutine lambda's captures do not live in the coroutine frame.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace hg {

class Component;
class Scene;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;  // the started routine this frame belongs to
    Handle parent;                  // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class Component;
  friend struct RoutineState;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() { return std::exchange(h_, {}); }
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Waits this many seconds of the frame loop's run time (at least one frame).
struct Seconds {
  float seconds = 0;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the next frame step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

namespace detail {
using PredicateFn = bool (*)(void*);
void SuspendUntil(Routine::Handle h, PredicateFn fn, void* object) noexcept;
}  // namespace detail

// Waits until the predicate is true: tested at once, then once per frame step.
template <class F>
struct UntilAwaiter {
  F predicate;
  bool await_ready() { return static_cast<bool>(predicate()); }
  void await_suspend(Routine::Handle h) noexcept {
    detail::SuspendUntil(
        h, [](void* p) -> bool { return static_cast<bool>((*static_cast<F*>(p))()); }, &predicate);
  }
  void await_resume() const noexcept {}
};

template <class F>
UntilAwaiter<std::decay_t<F>> Until(F&& predicate) {
  return UntilAwaiter<std::decay_t<F>>{std::forward<F>(predicate)};
}

// A handle to a started routine. Reads as not running once the routine has ended for any
// reason; stopping an ended routine does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  void Stop();
  explicit operator bool() const { return Running(); }

 private:
  friend class Component;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<RoutineState> state_;
};

// The bookkeeping of one started routine (engine internal).
struct RoutineState {
  enum class Wait : std::uint8_t { None, Seconds, NextFrame, Until };

  Routine::Handle top;   // owned: the routine given to StartRoutine
  Routine::Handle leaf;  // the innermost nested routine, the one to resume
  Component* owner = nullptr;
  Scene* scene = nullptr;
  Wait wait = Wait::None;
  double wakeTime = 0;
  std::uint64_t suspendFrame = 0;
  detail::PredicateFn untilFn = nullptr;
  void* untilObject = nullptr;
  bool resuming = false;
  bool stopRequested = false;
  bool failed = false;
  bool finished = false;

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState();

  // True when the wait is over for the frame step `frame` at run time `time`.
  bool Ready(std::uint64_t frame, double time) const;
  // Resumes the innermost routine once; returns true when the whole routine has ended.
  bool Resume();
  // Ends the routine: destroys its frames now, or right after the running resume returns.
  void Finish();
};

}  // namespace hg
