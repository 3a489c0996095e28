/*
 * Keeps a value within its limits and draws it as track, fill and knob. SetValue and
 * SetValueWithoutNotify both store through Clamped; drawing reads the value back as a 0 to 1
 * fraction.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace hg {

float Slider::Clamped(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // std::clamp needs ordered limits, so a reversed range is sorted first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Clamped(v);
  if (v == value_) return;
  // Stored before the callbacks run, so a listener reading Value() sees the new value.
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamped(v); }

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  if (!(std::abs(span) > 1e-9f)) return 0;
  // Clamps again because the public limits may have changed since the value was set. The signed
  // span supports reversed ranges: from 10 to 0, a value of 8 gives (8 - 10) / -10 = 0.2.
  return std::clamp((Clamped(value_) - minValue) / span, 0.0f, 1.0f);
}

PanelStyle Slider::DefaultTrack() {
  PanelStyle s;
  s.radius = 999;
  s.top = {214, 196, 182, 255};
  s.bottom = {232, 218, 206, 255};
  return s;
}

void Slider::Draw(Renderer& renderer, const ControlDraw& d) {
  const Rect r = d.rect;
  if (r.w <= 0 || r.h <= 0) return;
  const Tint shade{d.tint.r, d.tint.g, d.tint.b, 1};
  PanelStyle t = track;
  t.top = shade.Apply(t.top);
  t.bottom = shade.Apply(t.bottom);
  t.border = shade.Apply(t.border);
  // Capping at half the height turns the default radius of 999 into fully round ends.
  t.radius = std::min(t.radius * d.scale, r.h * 0.5f);
  renderer.DrawPanel(r, t, d.tint.a);

  const float inset = std::max(2.0f, r.h * 0.14f);
  const Rect inner{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
  const float fillW = inner.w * NormalizedValue();
  if (fillW > 0.5f && inner.h > 0) {
    PanelStyle f;
    f.top = shade.Apply(fillTop);
    f.bottom = shade.Apply(fillBottom);
    f.radius = inner.h * 0.5f;
    // A track 50 high has an inset of 7 and a fill 36 high. A fill 20 wide is then drawn as a 36 x
    // 36 disc clipped to 20, keeping the curve of its left end.
    if (fillW >= inner.h) {
      renderer.DrawPanel({inner.x, inner.y, fillW, inner.h}, f, d.tint.a);
    } else {  // shorter than its own roundness: a cut-off round end
      renderer.PushClip({inner.x, inner.y, fillW, inner.h});
      renderer.DrawPanel({inner.x, inner.y, inner.h, inner.h}, f, d.tint.a);
      renderer.PopClip();
    }
  }
  if (showHandle) {
    // The knob is 1.5 track heights across and centred on the fill's end, so it overhangs the
    // track above and below.
    const float k = r.h * 1.5f;
    PanelStyle h;
    h.radius = k * 0.5f;
    h.top = shade.Apply(handleColor);
    h.bottom = shade.Apply(Color{246, 238, 232, handleColor.a});
    h.shadowBlur = k * 0.25f * d.scale;
    h.shadowOffset = {0, k * 0.08f};
    h.shadow = {80, 50, 30, 70};
    renderer.DrawPanel({inner.x + fillW - k * 0.5f, r.y + r.h * 0.5f - k * 0.5f, k, k}, h, d.tint.a);
  }
}

}  // namespace hg
