/*
 * Moves the scale toward a target a little each frame, through a small state machine: Idle, Grow,
 * Shrink and back to Idle.
 */
#include "fx/BounceAnimation.h"

namespace hg {

namespace {

Vec2 Toward(Vec2 from, Vec2 to, float maxDelta) {
  const Vec2 d = to - from;
  const float len = d.Length();
  // The last step lands on the target instead of passing it, and a zero length never reaches the
  // division.
  if (len <= maxDelta || len == 0) return to;
  return from + d * (maxDelta / len);
}

}  // namespace

void BounceAnimation::OnEnable() {
  if (isDirectly) StartBounce();
}

// Like any timeline of the object, the bounce ends when the object is switched off.
void BounceAnimation::OnDisable() { phase_ = Phase::Idle; }

void BounceAnimation::StartBounce() { phase_ = Phase::Grow; }

void BounceAnimation::Update(float dt) {
  if (phase_ == Phase::Idle) return;
  Transform& tr = GetTransform();
  const float step = speed * dt;
  if (phase_ == Phase::Grow) {
    // The distance is measured diagonally: from 1 x 1 to 1.5 x 1.5 it is about 0.71, so speed 5
    // takes about 0.14 s.
    if (Vec2::Distance(tr.scale, maxScale) > 0.01f) {
      tr.scale = Toward(tr.scale, maxScale, step);
      return;
    }
    phase_ = Phase::Shrink;
  }
  const Vec2 one{1, 1};
  if (Vec2::Distance(tr.scale, one) > 0.01f) {
    tr.scale = Toward(tr.scale, one, step);
    return;
  }
  tr.scale = one;
  phase_ = Phase::Idle;
}

}  // namespace hg
