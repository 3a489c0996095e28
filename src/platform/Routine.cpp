/*
 * Passes control between nested coroutines and the frame loop. An awaiter records in the shared
 * RoutineState which coroutine is suspended and what it waits for; Ready tests that record on
 * later frames and Resume continues the leaf. Awaiting a routine makes the child the leaf, and its
 * normal end hands control back to the parent.
 */
#include "platform/Routine.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace hg {

namespace {

void Suspend(Routine::Handle h, RoutineState::Wait wait) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->wait = wait;
  s->suspendFrame = s->scene->FrameCount();
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // After a failure or a stop the parent is not continued. Control falls back to Resume, which
  // ends the whole routine.
  if (p.parent && p.state && !p.state->failed && !p.state->finished) {
    p.state->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  LogError("a routine ended with an exception: " + what);
  if (state) state->failed = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = h_.promise();
  child.state = parent.promise().state;
  child.parent = parent;
  // The child becomes the leaf before it runs, so its own waits suspend and resume it, not the
  // parent.
  if (child.state) child.state->leaf = h_;
  return h_;
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, RoutineState::Wait::Seconds);
  // A NaN wait (a division by zero upstream) would never end: it lasts one frame, as 0 does.
  const double wait = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
  if (RoutineState* s = h.promise().state) s->wakeTime = s->scene->TimeExact() + wait;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Suspend(h, RoutineState::Wait::NextFrame); }

void detail::SuspendUntil(Routine::Handle h, PredicateFn fn, void* object) noexcept {
  Suspend(h, RoutineState::Wait::Until);
  if (RoutineState* s = h.promise().state) {
    s->untilFn = fn;
    s->untilObject = object;
  }
}

bool RoutineHandle::Running() const {
  const std::shared_ptr<RoutineState> s = state_.lock();
  return s && !s->finished;
}

void RoutineHandle::Stop() {
  if (const std::shared_ptr<RoutineState> s = state_.lock()) s->Finish();
  state_.reset();
}

RoutineState::~RoutineState() {
  if (top) top.destroy();
}

bool RoutineState::Ready(std::uint64_t frame, double time) const {
  // A wait begun in frame 5 is first tested in frame 6, so even Seconds(0) takes a frame.
  if (frame <= suspendFrame) return false;
  switch (wait) {
    case Wait::None:
    case Wait::NextFrame:
      return true;
    case Wait::Seconds:
      return time + 1e-7 >= wakeTime;  // frame times summed in floating point
    case Wait::Until:
      return untilFn(untilObject);
  }
  return true;
}

bool RoutineState::Resume() {
  if (finished || !leaf) return true;
  resuming = true;
  wait = Wait::None;
  leaf.resume();
  resuming = false;
  if (!finished && (failed || top.done())) Finish();
  // A stop made from inside the running body only set the flags. The frames are destroyed here,
  // when none of their code is executing.
  if (finished && top) {
    Routine::Handle t = top;
    top = {};
    leaf = {};
    t.destroy();
  }
  return finished;
}

void RoutineState::Finish() {
  if (finished) return;
  finished = true;
  // The finished check above makes this count drop once per routine, however often Finish is
  // called.
  if (owner) --owner->routineCount_;
  if (resuming) {
    stopRequested = true;  // the frames go once the running resume has returned
    return;
  }
  if (top) {
    Routine::Handle t = top;
    top = {};
    leaf = {};
    t.destroy();
  }
}

}  // namespace hg
