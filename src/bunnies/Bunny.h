#pragma once
// One owned bunny kind (the player state's bunnyList): its motions and duplicates.
#include <array>

#include "core/Event.h"

namespace hg {

class BunnyData;

class Bunny {
 public:
  static constexpr int MAX_MOTION_COUNT = 3;
  // Unlock points needed for motion k; entry 0 is never used.
  static constexpr std::array<int, 3> MOTION_UNLCOK_COST_ARRAY{0, 60, 150};

  Bunny() = default;
  explicit Bunny(const BunnyData& data);

  int id = 0;
  int maxMotionIndex = 0;
  int currentMotionIndex = 0;
  int motionUnlockPoint = 0;
  int count = 0;  // duplicates held beyond the first copy
  bool isPlaced = false;

  Event<> OnUpdatedMotionIndex;

  // Looks the kind up in the catalogue on every call; nullptr when it has none.
  const BunnyData* Data();
  int MaxMotionIndex() const { return maxMotionIndex; }
  void SetMaxMotionIndex(int value) { maxMotionIndex = value; }
  int CurrentMotionIndex() const { return currentMotionIndex; }
  // Stores and raises OnUpdatedMotionIndex, also when the value did not change.
  void SetCurrentMotionIndex(int value) {
    currentMotionIndex = value;
    OnUpdatedMotionIndex.Raise();
  }
  int MotionUnlockPoint() const { return motionUnlockPoint; }
  // Reaching the next motion's cost unlocks it (not selecting it) and starts the points again at 0.
  void SetMotionUnlockPoint(int value) {
    motionUnlockPoint = value;
    const int next = maxMotionIndex + 1;
    if (next < MAX_MOTION_COUNT && value >= MOTION_UNLCOK_COST_ARRAY[next]) {
      motionUnlockPoint = 0;
      maxMotionIndex = next;
    }
  }
  // Three duplicates beyond the first copy make a bunny merge possible.
  bool isMarge() const { return count > 2; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("maxMotionIndex", maxMotionIndex);
    v("currentMotionIndex", currentMotionIndex);
    v("motionUnlockPoint", motionUnlockPoint);
    v("count", count);
    v("isPlaced", isPlaced);
  }

 private:
  const BunnyData* data_ = nullptr;
};

}  // namespace hg
