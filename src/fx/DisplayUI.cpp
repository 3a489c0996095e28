/*
 * Writes a string into the label, if one is set.
 */
#include "fx/DisplayUI.h"

#include "platform/ui/Label.h"

namespace hg {

void DisplayUI::UpdateUI(const std::string& str) {
  if (Label* l = text.Get()) l->text = str;
}

}  // namespace hg
