/*
 * Remembers the last shown string, so a changed value bounces the counter while the first draw or
 * a repeat stays still, and turns a tap into a request for its purchase page.
 */
#include "boosters/CounterUI.h"

#include "core/GameEvent.h"
#include "fx/BounceAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace hg {

void CounterUI::SetButton(Button& b) { b.onClick.AddListener(*this, [this] { OnClick(); }); }

void CounterUI::OnClick() { GameEvent::Instance().OnShowPurchaseUI.Raise(purchasePage_); }

void CounterUI::Show(const std::string& s) {
  if (Label* l = text.Get()) l->text = s;
  const bool changed = drawn_ && s != shown_;
  shown_ = s;
  drawn_ = true;
  if (changed)
    if (BounceAnimation* b = bounce.Get()) b->StartBounce();
}

}  // namespace hg
