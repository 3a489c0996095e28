#pragma once
// Flying icons: an ObjTweener moves its object in a straight line to a target point at a
// constant speed, shrinking its model from 1 x 1 to TARGET_SIZE on the way, and switches
// the object off when it arrives. The counter tweeners take their target from the hub's
// target queries when they are switched on; the heart and star ones announce the arrival.
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class ObjTweener : public Component {
 public:
  const Vec2 TARGET_SIZE{0.3f, 0.3f};

  ObjectRef<SceneObject> model;    // carries the icon's sprite; scaled during the flight
  ObjectRef<SceneObject> trailFx;  // optional trail, switched on or off per flight

  Vec2 targetPos;
  float time = 1;
  float distDelta = 0;
  float scaleDelta = 0;

  void DoTween(Vec2 originalPos, Vec2 targetPosition, float time);
  bool Flying() const { return flying_; }

 protected:
  void Update(float dt) override;
  // Switched off (landed, or cut short): the model gets its full size back.
  void OnDisable() override;

 private:
  void Arrive();
  bool flying_ = false;
};

// A counter icon: flies from where it is switched on to the point its query answers.
class CounterTweener : public ObjTweener {
 public:
  float tweenTime = 1;

 protected:
  void OnEnable() override;
  virtual std::optional<Vec2> Target() const = 0;
};

class HartTweener : public CounterTweener {
 public:
  void SetLayer(const std::string& layerName);

 protected:
  std::optional<Vec2> Target() const override;
  void OnDisable() override;  // raises OnUpdateHart
};

class StarTweener : public CounterTweener {
 public:
  void SetLayer(const std::string& layerName);

 protected:
  std::optional<Vec2> Target() const override;
  void OnDisable() override;  // raises OnUpdateStar
};

class CarrotTweener : public CounterTweener {
 protected:
  std::optional<Vec2> Target() const override;
};

class WaterTweener : public CounterTweener {
 protected:
  std::optional<Vec2> Target() const override;
};

// Driven by whoever starts it (DoTween); nothing extra on arrival.
class BunnyTweenFx : public ObjTweener {};

}  // namespace hg
