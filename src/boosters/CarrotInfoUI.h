#pragma once
// The carrot counter: the carrots held, as a plain number; it follows its event while enabled.
#include "boosters/CounterUI.h"

namespace hg {

class CarrotInfoUI : public CounterUI {
 public:
  CarrotInfoUI() : CounterUI(1) {}
  void UpdateText();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace hg
