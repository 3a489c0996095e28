#pragma once
// The stored state of one garden bunny (the player state's bunnyObjectDataArray). The garden
// bunny component uses it as BunnyObject::RuntimeData.
#include <algorithm>

namespace hg {

// BunnyObject's StatusType, stored as its integer.
enum class BunnyObjectStatusType : int {
  Idle = 0,
  Sleep = 1,
};

struct BunnyObjectRuntimeData {
  static constexpr int MAX_CARROT = 20;

  int bunnyID = 0;                    // ID of the bunny kind shown
  int currentCarrot = 0;              // carrots eaten, 0 to 20
  float sleepDeltaTime = 0;           // real time slept so far
  float decreaseCarrotDeltaTime = 0;  // real time toward the next lost carrot
  float speechbubbleDeltaTime = 0;    // run time toward the next speech bubble
  BunnyObjectStatusType status = BunnyObjectStatusType::Idle;

  int CurrentCarrot() const { return currentCarrot; }
  // Every value is clamped into 0 .. 20.
  void SetCurrentCarrot(int value) { currentCarrot = std::clamp(value, 0, MAX_CARROT); }

  template <class V>
  void Fields(V& v) {
    v("bunnyID", bunnyID);
    v("currentCarrot", currentCarrot);
    v("sleepDeltaTime", sleepDeltaTime);
    v("decreaseCarrotDeltaTime", decreaseCarrotDeltaTime);
    v("speechbubbleDeltaTime", speechbubbleDeltaTime);
    v("status", status);
  }
};

}  // namespace hg
