#pragma once
// The heart counter: "{0}/{1}" of the hearts held (ordinary plus over-maximum) and the
// maximum, or, while infinite hearts run, the infinity sign with the minutes left.
#include "boosters/CounterUI.h"

namespace hg {

class HartInfoUI : public CounterUI {
 public:
  HartInfoUI() : CounterUI(0) {}
  ObjectRef<SceneObject> infinityImage;
  ObjectRef<Label> infinityCountText;

  void UpdateUI();
  // "{0}m": the whole minutes left, rounded up.
  static std::string RemainingMinutesText(float maxTime, float curTime);

 protected:
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;
};

}  // namespace hg
