#pragma once
// The game clock. Every frame it hands the frame time (times `speed`) to the game twice:
// as run time (`OnPassedRunTime`, only while the app runs) and as real time
// (`OnPassedRealTime`). When it starts, and on every return from the background, it also
// hands over the whole seconds of wall-clock time spent away, as one real-time step.
#include <optional>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Scene.h"

namespace hg {

class Timer : public Component {
 public:
  // Multiplies every frame's time. Kept only in development runs; 1 on a device.
  float speed = 1.0f;

  // Whole seconds from the player's last stored date to now, cut toward zero; may be 0 or
  // negative. A stored date that cannot be read counts as now (0, with a log line).
  float CalculationElapsedTime() const;

  // The rule itself: whole seconds from `last` (nothing: no stored date) to `now`.
  static float WholeSecondsBetween(std::optional<DateTime> last, DateTime now);

 protected:
  void Start() override;
  void Update(float dt) override;
  void OnApplicationPause(bool paused) override;

 private:
  // The exact moment the app last went to the background. The stored date keeps whole
  // seconds only; on return the time away is measured from this moment instead, as long as
  // the stored date is still the one written then, so 2.9 s away always counts as 2.
  std::optional<DateTime> pausedAt_;
};

}  // namespace hg
