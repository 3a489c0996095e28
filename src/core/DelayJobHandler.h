#pragma once
// Runs a callback once after a delay of run time, for whoever raises `OnDelayJob`.
// Pending jobs belong to the handler and are dropped together with it.
#include <functional>

#include "platform/Routine.h"
#include "platform/Scene.h"

namespace hg {

class DelayJobHandler : public Component {
 public:
  // Starts one waiting routine and returns at once; `callback` may be empty.
  void Job(float t, std::function<void()> callback);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Wait(float t, std::function<void()> callback);
};

}  // namespace hg
