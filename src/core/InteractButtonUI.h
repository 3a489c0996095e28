#pragma once
// Gives an on-screen button a click list and an enabled flag (the feed and info buttons of
// a garden bunny). A disabled button ignores presses.
#include "core/Event.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Button;

class InteractButtonUI : public Component {
 public:
  Event<> OnClickEvent;
  ObjectRef<Button> button;

  // Uses this button and binds its click (a Button on the same object is taken at creation).
  void SetButton(Button& b);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Bound to the button's click.
  void OnClick();

 protected:
  void Awake() override;

 private:
  bool interactable = true;
};

}  // namespace hg
