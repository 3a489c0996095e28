#include "core/Timer.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {

float Timer::WholeSecondsBetween(std::optional<DateTime> last, DateTime now) {
  if (!last) return 0.0f;
  const double seconds = std::trunc(now.SecondsSince(*last));
  // The count is a 32-bit whole number; a stored date further off than that (about 68
  // years) is held at the limit instead of overflowing.
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  const double clamped = seconds > kMax ? kMax : (seconds < kMin ? kMin : seconds);
  return static_cast<float>(static_cast<std::int32_t>(clamped));
}

float Timer::CalculationElapsedTime() const {
  // LastDataTime answers now when no date is stored or the stored text cannot be read
  // (it logs the unreadable text): both count as no time away.
  const DateTime now = Device::Instance().Now();
  return WholeSecondsBetween(DataBase::Instance().playerData.LastDataTime(), now);
}

void Timer::Start() {
  if (!Device::Instance().IsDevEnvironment()) speed = 1.0f;
  const float away = CalculationElapsedTime();
  GameEvent::Instance().OnPassedRealTime.Raise(away);
}

void Timer::Update(float dt) {
  const float step = dt * speed;
  GameEvent& hub = GameEvent::Instance();
  hub.OnPassedRunTime.Raise(step);
  hub.OnPassedRealTime.Raise(step);
}

void Timer::OnApplicationPause(bool paused) {
  if (paused) {
    pausedAt_ = Device::Instance().Now();
    return;
  }
  float away = CalculationElapsedTime();
  const PlayerData& player = DataBase::Instance().playerData;
  if (pausedAt_ && player.LastDateTimeString() == pausedAt_->ToString())
    away = WholeSecondsBetween(pausedAt_, Device::Instance().Now());
  pausedAt_.reset();
  Log("passedTime: " + std::to_string(static_cast<long long>(away)));
  GameEvent::Instance().OnPassedRealTime.Raise(away);
}

}  // namespace hg
