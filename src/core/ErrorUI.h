#pragma once
// The panel shown when the network is unreachable (cloud save, adverts).
#include "platform/Scene.h"

namespace hg {

class ErrorUI : public Component {
 public:
  void ShowUI();
  void HideUI();  // its close control
};

}  // namespace hg
