/*
 * Serves OnDelayJob with one coroutine per request, which waits and then calls back.
 */
#include "core/DelayJobHandler.h"

#include "core/GameEvent.h"

namespace hg {

void DelayJobHandler::OnEnable() {
  // Set replaces the whole list, so a job never runs through two handlers.
  GameEvent::Instance().OnDelayJob.Set(this, [this](float t, const std::function<void()>& callback) {
    Job(t, callback);
  });
}

void DelayJobHandler::OnDisable() { GameEvent::Instance().OnDelayJob.RemoveAll(this); }

void DelayJobHandler::Job(float t, std::function<void()> callback) { StartRoutine(Wait(t, std::move(callback))); }

// The callback is taken by value because the coroutine outlives the caller's reference.
Routine DelayJobHandler::Wait(float t, std::function<void()> callback) {
  co_await Seconds(t);
  if (callback) callback();
}

}  // namespace hg
