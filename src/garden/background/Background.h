#pragma once
// One of the player's backgrounds (the player state's backgroundList) and the record of the
// one shown in the garden (backgroundObjectData).
#include <array>

#include "core/Event.h"

namespace hg {

class BackgroundData;

class Background {
 public:
  static constexpr int MAX_VARIATION_COUNT = 3;
  static constexpr std::array<int, 3> VARIATION_UNLCOK_COST_ARRAY{0, 60, 150};
  static constexpr int ACTIVATE_COST = 70;

  int backgroundDataID = 0;
  int maxVariationIndex = 0;
  int currentVariationIndex = 0;
  int variationUnlockPoint = 0;
  bool isActivate = false;
  int currentActivatePoint = 0;

  Event<> OnUpdateVariationIndex;

  bool IsActivate() const { return isActivate; }
  int BackgroundDataID() const { return backgroundDataID; }
  int MaxVariationIndex() const { return maxVariationIndex; }
  void SetMaxVariationIndex(int value) { maxVariationIndex = value; }
  int CurrentActivatePoint() const { return currentActivatePoint; }
  // Ignored once activated; at ACTIVATE_COST or more the background becomes activated.
  void SetCurrentActivatePoint(int value) {
    if (isActivate) return;
    currentActivatePoint = value;
    if (currentActivatePoint >= ACTIVATE_COST) isActivate = true;
  }
  int VariationUnlockPoint() const { return variationUnlockPoint; }
  // Reaching the next variation's cost unlocks it and starts the points again at 0.
  void SetVariationUnlockPoint(int value) {
    variationUnlockPoint = value;
    const int next = maxVariationIndex + 1;
    if (next < MAX_VARIATION_COUNT && variationUnlockPoint >= VARIATION_UNLCOK_COST_ARRAY[next]) {
      variationUnlockPoint = 0;
      ++maxVariationIndex;
    }
  }
  int CurrentVariationIndex() const { return currentVariationIndex; }
  void SetCurrentVariationIndex(int value) {
    if (value == currentVariationIndex) return;
    currentVariationIndex = value;
    OnUpdateVariationIndex.Raise();
  }
  // The catalogue entry (looked up by id, cached); nullptr when the catalogue has none.
  const BackgroundData* Data();

  template <class V>
  void Fields(V& v) {
    v("backgroundDataID", backgroundDataID);
    v("maxVariationIndex", maxVariationIndex);
    v("currentVariationIndex", currentVariationIndex);
    v("variationUnlockPoint", variationUnlockPoint);
    v("isActivate", isActivate);
    v("currentActivatePoint", currentActivatePoint);
  }

 private:
  const BackgroundData* data_ = nullptr;
};

// BackgroundObject's RunTimeData: the background placed in the garden.
struct BackgroundObjectRunTimeData {
  int backgroundDataID = 0;

  template <class V>
  void Fields(V& v) {
    v("backgroundDataID", backgroundDataID);
  }
};

}  // namespace hg
