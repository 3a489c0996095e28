#pragma once
// Named animation parameters (ints, flags, triggers) that procedural animations read:
// "index", "motionIndex", "isBloom", "touch", "reaction"...
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace hg {

class Animator : public Component {
 public:
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;  // 0 when never set
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false when never set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True once per SetTrigger: the animation that reacts to it takes it.
  bool ConsumeTrigger(std::string_view name);
  float speed = 1;

 private:
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace hg
