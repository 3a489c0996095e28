#pragma once
// The double-speed booster (the player state's "doubleSpeed").
#include "core/Event.h"

namespace hg {

class DoubleSpeed {
 public:
  static constexpr float SPEED_UP_TIME = 45.0f;

  Event<> UpdateCount;
  Event<> UpdateIsOn;

  int Count() const { return count; }
  void SetCount(int value);
  // True only while switched on AND the home page is shown (what the spawner uses).
  bool IsOn() const;
  float DeltaTime() const { return deltaTime; }
  void SetDeltaTime(float value);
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
