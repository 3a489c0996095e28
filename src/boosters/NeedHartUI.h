#pragma once
// The short "a heart is needed" notice: shown when a merge or the auto merge finds no
// hearts. Whenever it is switched on it plays its animation from the start (a pop in, a
// little wobble, a fade) and hides itself at the animation's end.
#include "platform/Scene.h"

namespace hg {

class NeedHartUI : public Component {
 public:
  static constexpr const char* ANIMATION = "NeedHartAnimation";
  static constexpr float ANIMATION_TIME = 1.6f;

  void ShowUI();
  // The animation's end marker: hides the notice.
  void AmimationEndEvent();
  float AnimationTime() const { return time_; }

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Pose();
  float time_ = 0;
};

}  // namespace hg
