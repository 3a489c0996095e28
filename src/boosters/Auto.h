#pragma once
// The auto-merge booster: a stock of activations, an on/off switch and the run time used by
// the activation in progress (the player state's "auto").
#include "core/Event.h"

namespace hg {

class Auto {
 public:
  static constexpr float AUTO_MARGE_TIME = 360.0f;

  Event<> UpdateCount;  // count changed
  Event<> UpdateIsOn;   // the switch may have changed

  int Count() const { return count; }
  void SetCount(int value);
  bool IsOn() const { return isOn; }
  float DeltaTime() const { return deltaTime; }
  // Ignored while off; at AUTO_MARGE_TIME or more the activation ends.
  void SetDeltaTime(float value);
  // On: resumes a paused activation, or starts one with a count (nothing without a count).
  // Off: clears the switch and keeps the time used.
  void Switch(bool isbool);

  int count = 0;
  bool isOn = false;
  float deltaTime = 0;

  template <class V>
  void Fields(V& v) {
    v("count", count);
    v("isOn", isOn);
    v("deltaTime", deltaTime);
  }
};

}  // namespace hg
