#pragma once
// The garden flower (the player state's "flower"): bloom points, and the timers of a bloom.
// The bloom rules live with the flower's garden behaviour; this is the stored record.
#include "core/Event.h"

namespace hg {

class Flower {
 public:
  static constexpr int MAX_BLOOM_POINT = 20;
  static constexpr float MAX_BLOOMING_TIME = 1800.0f;
  static constexpr float MAKE_HART_TIME = 300.0f;
  static constexpr float MAKE_START_PERCENT = 10.0f;

  bool isBloom = false;
  int bloomPoint = 0;
  float bloomingDeltaTime = 0;
  float makeHartDeltaTime = 0;

  Event<> OnUpdateBloomPoint;
  Event<> OnMakeStart;
  Event<> OnMakeHart;

  bool IsBloom() const { return isBloom; }
  int BloomPoint() const { return bloomPoint; }
  float BloomingDeltaTime() const { return bloomingDeltaTime; }
  float MakeHartDeltaTime() const { return makeHartDeltaTime; }

  template <class V>
  void Fields(V& v) {
    v("isBloom", isBloom);
    v("bloomPoint", bloomPoint);
    v("bloomingDeltaTime", bloomingDeltaTime);
    v("makeHartDeltaTime", makeHartDeltaTime);
  }
};

}  // namespace hg
