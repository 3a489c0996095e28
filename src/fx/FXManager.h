#pragma once
// The effect pools. Every short-lived visual (touch sparkles, merge bursts, spawn puffs,
// flying icons, single sprites that flash up) comes from one FXManager, which keeps one
// ObjectPooler per kind of effect. Game code never creates or destroys effect objects: it
// asks for an effect by kind and position, and the effect switches itself off again.
//
// Reach it through the hub: `if (auto* fx = GameEvent::Instance().GetFxManager.Ask())
// fx->ShowFX(FXType::FX_Marge1, pos, FXManager::MARGE_EFFECT_TIME);` — an empty answer
// means "no effects now"; skip them.
#include <string>
#include <string_view>
#include <vector>

#include "fx/FXType.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace hg {

// Switches a pooled object off once its time is up. Every pooled copy carries one; a new
// use of the copy restarts the count, so an earlier use's timer never cuts a later one short.
class FXLifetime : public Component {
 public:
  // Switch the object off after `seconds` of run time (negative: never by itself).
  void Arm(float seconds) { remaining_ = seconds; }
  void Disarm() { remaining_ = -1; }
  float Remaining() const { return remaining_; }

 protected:
  void Update(float dt) override;

 private:
  float remaining_ = -1;
};

// One pool: `pooledAmount` copies of `pooledObject`, made when the pool is created.
class ObjectPooler : public Component {
 public:
  ObjectPooler(std::string name, TemplateFactory pooledObject, int pooledAmount);

  std::string _name;             // equals an FXType name
  TemplateFactory pooledObject;  // builds one copy under the given parent
  int pooledAmount = 0;
  std::vector<ObjectRef<SceneObject>> pooledObjectList;  // creation order

  // A copy that is switched off (the caller places it and switches it on); when every copy
  // is in use, the pool grows by one.
  SceneObject* GetPooledObject();
  // Copies made since the pool was created (tests: no growth once warm).
  int Grown() const { return grown_; }

 protected:
  void Awake() override;

 private:
  SceneObject* MakeCopy();
  int grown_ = 0;
};

class FXManager : public Component {
 public:
  static constexpr float MARGE_EFFECT_TIME = 0.5f;
  static constexpr float MARGE_TWEEN_FX_TIME = 0.2f;
  static constexpr float SPRITE_EFFECT_TIME = 0.3f;
  static constexpr float COMPLE_TWEEN_FX_TIME = 1.0f;

  // The pools, in scene order; lookups take the first whose name matches.
  std::vector<ObjectPooler*> objectPoolerArray;

  // Adds a pool as a child object of the manager ("Pool_<name>").
  ObjectPooler& AddPool(std::string name, TemplateFactory pooledObject, int pooledAmount);
  ObjectPooler* FindPool(std::string_view name) const;

  // A pooled effect of this kind at `pos` for `time` seconds. A kind without a pool logs a
  // warning and shows nothing.
  void ShowFX(FXType type, Vec2 pos, float time);
  // Flies `texture` (a picture key) from `originalPos` to `targetPos` in `time` seconds,
  // shrinking on the way, with or without a trail, drawn on sorting layer `layerName`.
  void ShowTweenFX(const std::string& texture, Vec2 originalPos, Vec2 targetPos, float time,
                   bool isEnableTrail, const std::string& layerName);
  // Shows `texture` at `position` for `t` seconds on sorting layer `layerName`.
  void ShowSpriteFX(const std::string& texture, Vec2 position, float t, const std::string& layerName);
  // Switches `fx` off after `delay` seconds.
  void HideFX(SceneObject& fx, float delay);

  // The counter icons: a pooled icon that flies from `from` to its counter (the target comes
  // from the hub's target queries) and announces its arrival where the counter needs it.
  void ShowHartTween(Vec2 from, float time = 1.2f) { ShowFX(FXType::FX_HartTween, from, time); }
  void ShowStarTween(Vec2 from, float time = 1.2f) { ShowFX(FXType::FX_StarTween, from, time); }
  void ShowCarrotTween(Vec2 from, float time = 1.2f) { ShowFX(FXType::FX_CarrotTween, from, time); }
  void ShowWaterTween(Vec2 from, float time = 1.2f) { ShowFX(FXType::FX_WaterTween, from, time); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hg
