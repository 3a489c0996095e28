#pragma once
// Routes the pointer to the screen controls and answers Input::IsPointerOverControl().
// Put one on the scene root; each frame (its Update) it lays out grids and handles the
// press, drag and release of the pointer, topmost control first. Controls draw above the
// world in hierarchy order: later siblings on top.
#include "platform/Input.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Button;
class Slider;
class ScrollView;

class UISystem : public Component {
 public:
  // The topmost control (an object with a UIRect and a pointer-taking part: a graphic with
  // raycastTarget, a button, a slider or a scroll view) under a logical point, or nullptr.
  static SceneObject* ControlAt(Scene& scene, Vec2 logical);
  // Handles one frame of pointer state (Update calls it with the input's state).
  void Route(const PointerState& pointer);
  // The active system, or nullptr.
  static UISystem* Current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;

 private:
  void Release(Vec2 at, bool cancelled);
  ObjectRef<Button> pressed_;
  ObjectRef<Slider> dragSlider_;
  ObjectRef<ScrollView> scroll_;
  ObjectRef<Button> hovered_;
  Vec2 pressAt_;
  float scrollStart_ = 0;
  float lastY_ = 0;
  bool scrolling_ = false;
};

// Lays out every active grid under an object (the draw pass and the router call it).
void ApplyLayouts(SceneObject& root);

}  // namespace hg
