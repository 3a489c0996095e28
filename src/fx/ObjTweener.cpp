/*
 * Moves pooled icons to a target and switches them off on landing. DoTween records the flight,
 * Update advances it, and Arrive deactivates the owner, which leads to OnDisable, where the model
 * is reset and heart or star listeners are told. Counter icons call DoTween themselves from
 * OnEnable, so they must be positioned before being switched on.
 */
#include "fx/ObjTweener.h"

#include <limits>

#include "core/GameEvent.h"
#include "fx/FXDecor.h"
#include "fx/FXManager.h"

namespace hg {

namespace {

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
  const Vec2 d = to - from;
  const float len = d.Length();
  // An infinite maxDelta returns here, before the division below.
  if (len <= maxDelta || len == 0) return to;
  return from + d * (maxDelta / len);
}

constexpr float kArrivalDistance = 0.01f;

}  // namespace

void ObjTweener::DoTween(Vec2 originalPos, Vec2 targetPosition, float t) {
  targetPos = targetPosition;
  Owner().SetWorldPosition(originalPos);
  time = t;
  distDelta = Vec2::Distance(originalPos, targetPos);
  scaleDelta = Vec2::Distance(Vec2{1, 1}, TARGET_SIZE);
  flying_ = true;
}

void ObjTweener::Update(float dt) {
  if (!flying_) return;
  const Vec2 pos = Owner().WorldPosition();
  // Tested before moving, so an icon that reaches its target is switched off on the following
  // update.
  if (Vec2::Distance(pos, targetPos) <= kArrivalDistance) {
    Arrive();
    return;
  }
  // A flight of no time (or a bad one) jumps straight to the end.
  const bool jump = !(time > 0);
  const float inf = std::numeric_limits<float>::infinity();
  // Speed is fixed at the start: 6 units in 1.2 seconds with dt 0.02 moves 0.1 per update.
  Owner().SetWorldPosition(MoveTowards(pos, targetPos, jump ? inf : distDelta / time * dt));
  if (SceneObject* m = model.Get()) {
    Transform& tr = m->GetTransform();
    tr.scale = MoveTowards(tr.scale, TARGET_SIZE, jump ? inf : scaleDelta / time * dt);
  }
}

void ObjTweener::Arrive() {
  flying_ = false;
  SceneObject* trail = trailFx.Get();
  // A flight without a visible trail also lands without the end burst.
  if (trail && trail->ActiveSelf() && GameEvent::Instance().IsHomePageShown())
    if (FXManager* fx = GameEvent::Instance().GetFxManager.Ask())
      fx->ShowFX(FXType::FX_ItemTrailEnd, Owner().WorldPosition(), 0.5f);
  Owner().SetActive(false);
}

void ObjTweener::OnDisable() {
  flying_ = false;
  // DoTween does not reset the scale, so without this a reused copy would start its next flight
  // shrunken.
  if (SceneObject* m = model.Get()) m->GetTransform().scale = {1, 1};
}

void CounterTweener::OnEnable() {
  const Vec2 here = Owner().WorldPosition();
  // Without an answer there is nowhere to fly: the icon lands where it is.
  DoTween(here, Target().value_or(here), tweenTime);
}

std::optional<Vec2> HartTweener::Target() const { return GameEvent::Instance().GetHartTweenPos.Ask(); }
std::optional<Vec2> StarTweener::Target() const { return GameEvent::Instance().GetStarTweenPos.Ask(); }
std::optional<Vec2> CarrotTweener::Target() const { return GameEvent::Instance().GetCarrotTweenPos.Ask(); }
std::optional<Vec2> WaterTweener::Target() const { return GameEvent::Instance().GetWaterTweenPos.Ask(); }

// Runs on any switch-off, so a flight cut short by FXLifetime raises the event too.
void HartTweener::OnDisable() {
  ObjTweener::OnDisable();
  GameEvent::Instance().OnUpdateHart.Raise();
}

void StarTweener::OnDisable() {
  ObjTweener::OnDisable();
  GameEvent::Instance().OnUpdateStar.Raise();
}

void HartTweener::SetLayer(const std::string& layerName) {
  if (SceneObject* m = model.Get()) SetSortingLayer(*m, layerName);
}

void StarTweener::SetLayer(const std::string& layerName) {
  if (SceneObject* m = model.Get()) SetSortingLayer(*m, layerName);
}

}  // namespace hg
