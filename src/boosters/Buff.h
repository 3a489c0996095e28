#pragma once
// The spawn-weight buff (the player state's "buff"); permanent once Infinity() was called.
#include "core/Event.h"

namespace hg {

class Buff {
 public:
  static constexpr float MAX_BUFF_TIME = 900.0f;

  Event<> UpdateStatus;  // any change of count, switch or mode

  bool IsInfinity() const { return isInfinity; }
  int Count() const { return count; }
  void SetCount(int value);
  bool IsOn() const { return isOn; }
  float DeltaTime() const { return deltaTime; }
  void SetDeltaTime(float value);
  void Switch(bool isbool);
  void Infinity();

  bool isInfinity = false;
  int count = 0;
  bool isOn = false;
  float deltaTime = 0;

  template <class V>
  void Fields(V& v) {
    v("isInfinity", isInfinity);
    v("count", count);
    v("isOn", isOn);
    v("deltaTime", deltaTime);
  }
};

}  // namespace hg
