#pragma once
// A progress bar with its "{0}/{1}" label: set at once (UpdateUI) or filled smoothly toward a
// new value (ProgressBar). It can carry a button whose press repeats once per frame while
// held (feed and unlock buttons).
#include <functional>
#include <string>

#include "platform/ObjectRef.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace hg {

class Slider;
class Label;
class Button;

class ProgressUI : public Component {
 public:
  // Frames a smooth fill takes (the fill advances once per frame).
  float fillSceond = 60;
  ObjectRef<Slider> slider;
  ObjectRef<Label> text;     // optional
  ObjectRef<Button> button;  // optional
  // What a press does (the bar's button is bound to OnClick).
  std::function<void()> OnClickEvent;

  // Uses this button: its click, press and release drive OnClick, OnPointerDown, OnPointerUP.
  void SetButton(Button& b);

  void UpdateUI(float currentValue, float maxValue);
  void ProgressBar(float currentValue, float targetValue, float maxValue);
  void OnClick();
  void OnPointerDown();
  void OnPointerUP();

  // The bar's value and maximum as last set (also without a slider; tests).
  float Value() const { return value_; }
  float MaxValue() const { return max_; }
  bool Filling() const { return fillRoutine_.Running(); }
  bool Repeating() const { return pressRoutine_.Running(); }

  // "{0}/{1}" with both numbers in their shortest form: 3 and 20 give "3/20", 2.5 and 20 "2.5/20".
  static std::string FormatPair(float current, float max);
  static std::string FormatNumber(float value);

 protected:
  void OnDisable() override;

 private:
  void SetBar(float value, float max);
  void SetBarValue(float value);
  void SetLabel(float current, float max);
  Routine UpdateProgress(float currentValue, float targetValue);
  Routine PressButton();

  float value_ = 0, max_ = 1;
  RoutineHandle fillRoutine_;
  RoutineHandle pressRoutine_;
};

}  // namespace hg
