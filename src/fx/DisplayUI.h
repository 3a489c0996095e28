#pragma once
// A plain text holder.
#include <string>

#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Label;

class DisplayUI : public Component {
 public:
  ObjectRef<Label> text;
  void UpdateUI(const std::string& str);
};

}  // namespace hg
