#pragma once
// The pointer input of the scene: turns the single pointer (one finger, or the left mouse
// button) into calls on the pressable scene objects under it. A press goes to the object
// hit on `targetLayer`; the drag and the release go to that same object wherever the
// pointer is by then. Every press that does not start on an on-screen control is announced
// through the hub's OnClick (before the pressed object's own handler) and shows a small
// touch effect with its sound.
#include <cstdint>

#include "core/PointerHandlers.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace hg {

class FXManager;
class Camera;

class InputModule : public Component {
 public:
  std::uint32_t targetLayer = kAllLayers;  // the layers whose objects can be pressed
  ObjectRef<SceneObject> dragFx;           // trail shown under the moving pointer

  // The target of the press in progress (nothing between presses).
  IPointHandler* PointerHandler() const { return handlerOwner_ ? pointerHandler_ : nullptr; }
  bool IsDrag() const { return isDrag; }

  // The pointer-target part of an object: its first component that is a pointer handler.
  static IPointHandler* FindPointerHandler(const SceneObject& object, Component** owner = nullptr);

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void TouchMode();
  void MouseMode();
  void Press();
  void Release();
  void Move();
  Vec2 WorldPoint() const;
  FXManager* Fx();

  bool isDrag = false;
  IPointHandler* pointerHandler_ = nullptr;
  ObjectRef<Component> handlerOwner_;  // keeps the target safe to call: empty once destroyed
  ObjectRef<FXManager> fXManager;
  Camera* mainCam = nullptr;
};

}  // namespace hg
