#pragma once
// Shared part of the resource counters at the top of the screen: the label, a bounce when
// the shown value changes, and the tap that opens the get-more pop-up on the counter's page.
#include <string>

#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Label;
class Button;
class BounceAnimation;

class CounterUI : public Component {
 public:
  ObjectRef<Label> text;
  ObjectRef<BounceAnimation> bounce;  // optional: bounces when the shown value changes

  // Binds the counter's tap.
  void SetButton(Button& b);
  // Raises OnShowPurchaseUI with the counter's page.
  void OnClick();

 protected:
  explicit CounterUI(int purchasePage) : purchasePage_(purchasePage) {}
  // Shows `s`; bounces when it differs from what was shown before (not on the first draw).
  void Show(const std::string& s);

 private:
  int purchasePage_;
  std::string shown_;
  bool drawn_ = false;
};

}  // namespace hg
