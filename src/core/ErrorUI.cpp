/*
 * Switches the panel's own object on and off.
 */
#include "core/ErrorUI.h"

namespace hg {

void ErrorUI::ShowUI() { Owner().SetActive(true); }
void ErrorUI::HideUI() { Owner().SetActive(false); }

}  // namespace hg
