/*
 * Gates scripted clicks and picks the shade: not interactable wins over pressed, pressed over
 * hovered.
 */
#include "platform/ui/Button.h"

namespace hg {

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

Tint Button::StateTint() const {
  if (!interactable) return {0.82f, 0.8f, 0.8f, 0.72f};
  if (pressed_) return {0.86f, 0.84f, 0.84f, 1};
  if (hovered_) return {1.05f, 1.05f, 1.05f, 1};
  return {};
}

// Keeps a button disabled mid-press from returning still pressed.
void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

}  // namespace hg
