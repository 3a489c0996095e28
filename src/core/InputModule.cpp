/*
 * Sorts each frame's pointer state into a press, a move or a release, with separate rules for
 * touch and mouse. Press hit-tests the scene and stores the handler it finds together with the
 * component that owns it. Move and Release reach that handler only through PointerHandler(), which
 * gives null once the owner is gone, so a target destroyed in mid-press is skipped.
 */
#include "core/InputModule.h"

#include <string>

#include "core/GameEvent.h"
#include "fx/FXManager.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"

namespace hg {

// When no live handler is found, owner is left unwritten, so a caller must set it to null first,
// as Press does.
IPointHandler* InputModule::FindPointerHandler(const SceneObject& object, Component** owner) {
  for (const auto& c : object.Components()) {
    if (c->IsDestroyed()) continue;
    if (auto* h = dynamic_cast<IPointHandler*>(c.get())) {
      if (owner) *owner = c.get();
      return h;
    }
  }
  return nullptr;
}

void InputModule::Start() {
  mainCam = &Camera::Main();
  fXManager = GameEvent::Instance().GetFxManager.Ask();
}

FXManager* InputModule::Fx() {
  // The effect manager may come after the input in the scene: ask again while there is none.
  if (!fXManager) fXManager = GameEvent::Instance().GetFxManager.Ask();
  return fXManager.Get();
}

Vec2 InputModule::WorldPoint() const {
  const Vec2 screen = Input::Instance().Pointer().screen;
  return (mainCam ? *mainCam : Camera::Main()).ScreenToWorld(screen);
}

void InputModule::Update(float) {
  if (Input::Instance().Pointer().isTouch) TouchMode();
  else MouseMode();
}

void InputModule::TouchMode() {
  const PointerState& p = Input::Instance().Pointer();
  // A finger that lifted this frame still counts among this frame's touches.
  const int touches = p.touchCount + (p.releasedThisFrame ? 1 : 0);
  // A lone finger lifting with touchCount 0 gives 0 + 1 = 1 and reaches Release; two fingers down
  // give 2 and the frame is ignored.
  if (touches != 1) return;
  if (p.pressedThisFrame) {
    if (!Input::Instance().IsPointerOverControl()) Press();
  } else if (p.releasedThisFrame) {
    Release();
  } else if (p.moved && p.down) {
    Move();
  }
}

void InputModule::MouseMode() {
  const PointerState& p = Input::Instance().Pointer();
  if (p.pressedThisFrame) {
    if (Input::Instance().IsPointerOverControl()) return;
    Press();
    // Stays false for a press that began on a control, so holding the button there moves nothing.
    isDrag = true;
  } else if (p.releasedThisFrame) {
    Release();
    isDrag = false;
  } else if (isDrag) {
    Move();
  }
}

void InputModule::Press() {
  const Vec2 point = WorldPoint();
  const HitRecord hit = HitTest(GetScene(), point, targetLayer);
  GameEvent::Instance().OnClick.Raise(hit);

  FXType fx = FXType::FX_Touch1;
  // The OnClick listeners have already run and may have destroyed the object, hence the second
  // test.
  if (hit.object && !hit.object->IsDestroyed()) {
    Component* owner = nullptr;
    pointerHandler_ = FindPointerHandler(*hit.object, &owner);
    handlerOwner_ = owner;
    // The handler is stored before this test, so an object that takes only drags or releases still
    // gets them.
    auto* down = dynamic_cast<IPointDownHandler*>(PointerHandler());
    if (!down) return;  // not pressable itself: no effect, no sound
    down->OnPointerDown(hit);
    fx = FXType::FX_Touch2;
  } else {
    pointerHandler_ = nullptr;
    handlerOwner_.Reset();
  }
  if (FXManager* manager = Fx()) manager->ShowFX(fx, point, 1.0f);
  static const std::string kTouch1 = "Touch1", kTouch2 = "Touch2";
  GameEvent::Instance().OnPlaySound.Raise(fx == FXType::FX_Touch1 ? kTouch1 : kTouch2);
}

void InputModule::Release() {
  if (auto* up = dynamic_cast<IPointUpHander*>(PointerHandler())) {
    const HitRecord hit = HitTest(GetScene(), WorldPoint(), targetLayer);
    up->OnPointerUp(hit);
  }
  // Cleared after OnPointerUp, so PointerHandler() still answers the target during that call.
  pointerHandler_ = nullptr;
  handlerOwner_.Reset();
  if (SceneObject* trail = dragFx.Get()) trail->SetActive(false);
}

void InputModule::Move() {
  const Vec2 point = WorldPoint();
  const HitRecord hit = HitTest(GetScene(), point, targetLayer);
  if (auto* drag = dynamic_cast<IPointDragHandler*>(PointerHandler())) drag->OnPointerDrag(point, hit);
  if (SceneObject* trail = dragFx.Get()) {
    trail->SetWorldPosition(point);
    trail->SetActive(true);
  }
}

}  // namespace hg
