/*
 * Drives a slider, a label and a repeating button. UpdateUI sets bar and label together, while
 * ProgressBar sets the label to the target and lets a routine raise the bar frame by frame.
 * Holding the button runs a second routine that calls OnClick until release.
 */
#include "fx/ProgressUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace hg {

std::string ProgressUI::FormatNumber(float value) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, res.ptr);
  // The shortest form can be scientific: 100000 comes out as "1e+05" and is rewritten as "100000".
  if (s.find('e') != std::string::npos) {
    // Large whole numbers read as digits, as a counter shows them.
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    s.assign(buf, res.ptr);
  }
  return s;
}

std::string ProgressUI::FormatPair(float current, float max) { return FormatNumber(current) + "/" + FormatNumber(max); }

void ProgressUI::SetButton(Button& b) {
  button = b;
  b.onClick.AddListener(*this, [this] { OnClick(); });
  b.onPointerDown.AddListener(*this, [this] { OnPointerDown(); });
  b.onPointerUp.AddListener(*this, [this] { OnPointerUP(); });
}

void ProgressUI::SetBar(float value, float max) {
  max_ = max;
  if (Slider* s = slider.Get()) s->maxValue = max;
  SetBarValue(value);
}

void ProgressUI::SetBarValue(float value) {
  value_ = value;
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}

void ProgressUI::SetLabel(float current, float max) {
  if (Label* l = text.Get()) l->text = FormatPair(current, max);
}

void ProgressUI::UpdateUI(float currentValue, float maxValue) {
  SetBar(currentValue, maxValue);
  SetLabel(currentValue, maxValue);
}

void ProgressUI::ProgressBar(float currentValue, float targetValue, float maxValue) {
  SetBar(currentValue, maxValue);
  SetLabel(targetValue, maxValue);  // the label shows the new value at once
  // An earlier fill must end first, or two routines would write the bar in turn.
  fillRoutine_.Stop();
  if (Owner().ActiveInHierarchy()) fillRoutine_ = StartRoutine(UpdateProgress(currentValue, targetValue));
}

Routine ProgressUI::UpdateProgress(float currentValue, float targetValue) {
  const float frames = fillSceond >= 1 ? fillSceond : 1;
  // From 0 to 30 over 60 frames the bar gains 0.5 per frame; a frame count below 1 is treated as
  // 1.
  const float step = (targetValue - currentValue) / frames;
  float running = currentValue;
  // The fill only runs upward; a lower target ends it at once.
  while (running < targetValue && step > 0) {
    // The cap makes the last step land exactly on the target despite rounding.
    running = std::min(running + step, targetValue);
    SetBarValue(running);
    co_await NextFrame();
  }
}

void ProgressUI::OnClick() {
  if (OnClickEvent) OnClickEvent();
}

void ProgressUI::OnPointerDown() {
  pressRoutine_.Stop();
  if (Owner().ActiveInHierarchy()) pressRoutine_ = StartRoutine(PressButton());
}

void ProgressUI::OnPointerUP() { pressRoutine_.Stop(); }

Routine ProgressUI::PressButton() {
  // A release within this delay stops the routine before it repeats, so a short tap gives only the
  // button's own click.
  co_await Seconds(0.2f);
  co_await NextFrame();
  for (;;) {
    OnClick();
    co_await NextFrame();
  }
}

void ProgressUI::OnDisable() { fillRoutine_.Stop(); }

}  // namespace hg
