#pragma once
// A pressable scene object with a click list (the speech bubble of a garden bunny): a press
// on it calls every callback of OnClickEvent.
#include "core/Event.h"
#include "core/PointerHandlers.h"
#include "platform/Scene.h"

namespace hg {

class InteractButton : public Component, public IPointDownHandler {
 public:
  Event<> OnClickEvent;
  void OnPointerDown(const HitRecord& hit) override;
};

}  // namespace hg
