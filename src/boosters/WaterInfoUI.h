#pragma once
// The water counter: the waters held, as a plain number; it follows its event while enabled.
#include "boosters/CounterUI.h"

namespace hg {

class WaterInfoUI : public CounterUI {
 public:
  WaterInfoUI() : CounterUI(5) {}
  void UpdateText();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace hg
