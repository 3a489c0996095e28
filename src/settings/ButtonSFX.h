#pragma once
// Gives an on-screen button the click sound: when started, a click on the button of the same
// object raises OnPlaySound with "Button".
#include "platform/Scene.h"

namespace hg {

class ButtonSFX : public Component {
 public:
  // Raises OnPlaySound with "Button".
  void Play();

 protected:
  void Start() override;
};

}  // namespace hg
