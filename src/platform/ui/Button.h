#pragma once
// A pressable control. A press that starts on the button and is released over it clicks it:
// onPointerDown at the press, onPointerUp at the release (or when a scroll takes the
// press over), onClick after onPointerUp when released inside. A button that is not
// interactable ignores presses and looks faded. The look follows the state: a soft
// darker shade and a slight squeeze while pressed, lighter while the mouse hovers.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

namespace hg {

class Button : public Component {
 public:
  UIEvent<> onClick;
  UIEvent<> onPointerDown;
  UIEvent<> onPointerUp;
  bool interactable = true;
  float pressedScale = 0.95f;

  // A click as if by the player (the harness's click): true when the button took it.
  bool Click();

  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  // The shade of the button's graphics (and children) for its state.
  Tint StateTint() const;
  float StateScale() const { return pressed_ && interactable ? pressedScale : 1.0f; }

 protected:
  void OnDisable() override;

 private:
  friend class UISystem;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace hg
