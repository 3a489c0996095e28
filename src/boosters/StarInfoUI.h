#pragma once
// The star counter: the stars held, as a plain number; it follows its event from its creation.
#include "boosters/CounterUI.h"

namespace hg {

class StarInfoUI : public CounterUI {
 public:
  StarInfoUI() : CounterUI(2) {}
  void UpdateText();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace hg
