/*
 * Stores named parameters in three separate containers, so the same name can be an integer, a flag
 * and a trigger at once. Values stay until changed, while a trigger stays pending until it is
 * consumed or reset.
 */
#include "platform/Animator.h"

namespace hg {

void Animator::SetInteger(std::string_view name, int value) {
  if (auto it = ints_.find(name); it != ints_.end())
    it->second = value;
  else
    ints_.emplace(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
  const auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto it = bools_.find(name); it != bools_.end())
    it->second = value;
  else
    bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  const auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// Setting a pending trigger again changes nothing, so two calls before a consume still give one
// reaction.
void Animator::SetTrigger(std::string_view name) {
  if (triggers_.find(name) == triggers_.end()) triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

// Tests and clears in one step, so of several readers only the first sees the trigger.
bool Animator::ConsumeTrigger(std::string_view name) {
  const auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

}  // namespace hg
