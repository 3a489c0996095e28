#pragma once
// A scale bounce for icons and counters: grows to maxScale, then shrinks back to 1 x 1, at
// `speed` scale units per second, and ends at exactly 1 x 1.
#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class BounceAnimation : public Component {
 public:
  float speed = 5;
  bool isDirectly = false;  // bounce as soon as the object is switched on
  Vec2 maxScale{1.5f, 1.5f};

  // (Re)starts the bounce; a new bounce grows from the current scale.
  void StartBounce();
  bool Bouncing() const { return phase_ != Phase::Idle; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;

 private:
  enum class Phase { Idle, Grow, Shrink };
  Phase phase_ = Phase::Idle;
};

}  // namespace hg
