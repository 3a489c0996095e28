#pragma once
// A horizontal bar with a value between minValue and maxValue: a rounded track, a gradient
// fill up to the value and, when `showHandle`, a round knob. Interactable sliders follow a
// press dragged along them; progress bars leave `interactable` off.
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

namespace hg {

class Slider : public Graphic {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  bool showHandle = true;
  PanelStyle track = DefaultTrack();
  Color fillTop{255, 176, 120, 255};
  Color fillBottom{240, 128, 92, 255};
  Color handleColor{255, 255, 255, 255};
  UIEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to [minValue, maxValue] (rounded with wholeNumbers); onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  static PanelStyle DefaultTrack();
  void Draw(Renderer& renderer, const ControlDraw& d) override;

 private:
  float Clamped(float v) const;
  float value_ = 0;
};

}  // namespace hg
