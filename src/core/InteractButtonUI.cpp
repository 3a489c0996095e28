/*
 * Forwards the click of a UI button to OnClickEvent and copies its own enabled flag to that
 * button.
 */
#include "core/InteractButtonUI.h"

#include "platform/ui/Button.h"

namespace hg {

void InteractButtonUI::Awake() {
  if (Button* b = GetComponent<Button>()) SetButton(*b);
}

void InteractButtonUI::SetButton(Button& b) {
  // Binding the same button twice would raise OnClickEvent twice for one click.
  if (button.Get() == &b) return;
  button = b;
  b.interactable = interactable;
  b.onClick.AddListener(*this, [this] { OnClick(); });
}

void InteractButtonUI::SetInteractable(bool value) {
  interactable = value;
  if (Button* b = button.Get()) b->interactable = value;
}

void InteractButtonUI::OnClick() { OnClickEvent.Raise(); }

}  // namespace hg
