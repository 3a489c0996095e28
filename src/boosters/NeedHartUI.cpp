/*
 * Plays a timed notice by computing its pose from the elapsed time each frame; switching the
 * object on restarts the clock, and reaching ANIMATION_TIME switches it off.
 */
#include "boosters/NeedHartUI.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIRect.h"

namespace hg {

void NeedHartUI::ShowUI() { Owner().SetActive(true); }

void NeedHartUI::AmimationEndEvent() { Owner().SetActive(false); }

void NeedHartUI::OnEnable() {
  time_ = 0;
  Pose();
}

void NeedHartUI::Update(float dt) {
  time_ += dt;
  if (time_ >= ANIMATION_TIME) {
    AmimationEndEvent();
    return;
  }
  Pose();
}

// Pops in (0.2 s), wobbles while it holds, fades out over the last 0.35 s.
void NeedHartUI::Pose() {
  const float t = time_;
  float scale = 1;
  // The pieces meet at 1.1: scale runs from 0.6 up to 1.1 at 0.2 s, then settles to 1 at 0.3 s.
  if (t < 0.2f) scale = 0.6f + 0.5f * (t / 0.2f);
  else if (t < 0.3f) scale = 1.1f - 0.1f * ((t - 0.2f) / 0.1f);
  GetTransform().scale = {scale, scale};
  // The sine starts at 0, so the wobble begins without a jump; its damping reaches 0 near 0.97 s.
  GetTransform().rotation = t < 0.3f ? 0 : 3.0f * std::sin((t - 0.3f) * 14.0f) * std::max(0.0f, 1 - (t - 0.3f) * 1.5f);
  if (auto* rect = GetComponent<UIRect>()) {
    const float fadeFrom = ANIMATION_TIME - 0.35f;
    rect->alpha = t < fadeFrom ? 1.0f : std::clamp((ANIMATION_TIME - t) / 0.35f, 0.0f, 1.0f);
  }
}

}  // namespace hg
