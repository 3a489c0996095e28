/*
 * Turns a press into one OnClickEvent raise, wherever it hit.
 */
#include "core/InteractButton.h"

namespace hg {

void InteractButton::OnPointerDown(const HitRecord&) { OnClickEvent.Raise(); }

}  // namespace hg
