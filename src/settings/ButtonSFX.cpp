#include "settings/ButtonSFX.h"

#include <string>

#include "core/GameEvent.h"
#include "platform/ui/Button.h"

namespace hg {

void ButtonSFX::Start() {
  // The listener belongs to this component: once it is destroyed the button drops it.
  if (Button* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { Play(); });
}

void ButtonSFX::Play() {
  static const std::string kName = "Button";
  GameEvent::Instance().OnPlaySound.Raise(kName);
}

}  // namespace hg
