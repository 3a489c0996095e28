/*
 * Turns control rectangles, tints and scales into renderer calls for panels, pictures and text.
 * Panel and Label scale and shade a temporary style, so the stored values stay unscaled from frame
 * to frame. They hand the group alpha to the renderer separately, while Image folds it into its
 * colour.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace hg {

Color Tint::Apply(Color c) const {
  // Rounds, then clamps before narrowing to a byte, so a brightening tint saturates instead of
  // wrapping: 200 * 1.5 gives 255, not 44.
  auto m = [](std::uint8_t v, float k) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * k), 0L, 255L)); };
  return {m(c.r, r), m(c.g, g), m(c.b, b), m(c.a, a)};
}

PanelStyle Panel::DefaultStyle() {
  PanelStyle s;
  s.radius = 36;
  s.top = {255, 251, 244, 255};
  s.bottom = {250, 238, 224, 255};
  s.shadowBlur = 22;
  s.shadowOffset = {0, 10};
  s.shadow = {92, 60, 40, 64};
  return s;
}

PanelStyle Panel::Fill(Color top, Color bottom, float radius) {
  PanelStyle s;
  s.radius = radius;
  s.top = top;
  s.bottom = bottom;
  return s;
}

void Panel::Draw(Renderer& renderer, const ControlDraw& d) {
  PanelStyle s = style;
  // Alpha is 1 here because d.tint.a goes to DrawPanel; using it in both places would fade the
  // panel twice.
  const Tint shade{d.tint.r, d.tint.g, d.tint.b, 1};
  s.radius *= d.scale;
  s.borderWidth *= d.scale;
  s.shadowBlur *= d.scale;
  s.shadowOffset = s.shadowOffset * d.scale;
  s.top = shade.Apply(s.top);
  s.bottom = shade.Apply(s.bottom);
  s.border = shade.Apply(s.border);
  renderer.DrawPanel(d.rect, s, d.tint.a);
}

Rect Image::PictureRect(Rect r) const {
  const bool emoji = picture.rfind("emoji:", 0) == 0;
  const float a = emoji ? 1.0f : aspect;
  // Also catches a NaN aspect, and keeps zero out of the division below.
  if (!preserveAspect || !(a > 0) || r.h <= 0) return r;
  float w = r.w, h = r.w / a;
  // Full width is tried first, then full height if that is too tall. A 200 x 100 rectangle with
  // aspect 1 gives 200 x 200, then 100 x 100, centred 50 in from the left.
  if (h > r.h) {
    h = r.h;
    w = r.h * a;
  }
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void Image::Draw(Renderer& renderer, const ControlDraw& d) {
  if (picture.empty()) return;
  renderer.DrawPicture(picture, PictureRect(d.rect), d.tint.Apply(color), rotation, flipX);
}

Vec2 Label::PreferredSize(float maxWidth) const {
  const TextLayout& l = LayoutText(text, fontSize, wrap ? maxWidth : 0, weight);
  return {l.width + outlineWidth * 2, l.height};
}

float Label::FittedSize(Rect rect) const {
  if (!autoShrink || text.empty()) return fontSize;
  float size = fontSize;
  // Twelve steps of 0.94 reach about 0.48 of fontSize, so the final max holds the floor: 40 may
  // step down to about 19 but returns 20.
  for (int i = 0; i < 12 && size > fontSize * 0.5f; ++i) {
    const TextLayout& l = LayoutText(text, size, wrap ? rect.w : 0, weight);
    if (l.width <= rect.w + 0.5f && l.height <= rect.h + 0.5f) break;
    size *= 0.94f;
  }
  return std::max(size, fontSize * 0.5f);
}

TextStyle Label::Style(float size) const {
  TextStyle st;
  st.size = size;
  st.color = color;
  st.align = alignment;
  st.valign = verticalAlignment;
  st.weight = weight;
  st.wrap = wrap;
  st.outlineWidth = outlineWidth;
  st.outlineColor = outlineColor;
  st.shadowOffset = shadowOffset;
  st.shadowColor = shadowColor;
  return st;
}

void Label::Draw(Renderer& renderer, const ControlDraw& d) {
  if (text.empty() || !(d.scale > 0)) return;
  // Scaled controls (bounces) scale their text with them; the fit is found unscaled.
  const Rect unscaled{d.rect.x, d.rect.y, d.rect.w / d.scale, d.rect.h / d.scale};
  // A fitted size of 30 at scale 1.1 draws at 33, so a bounce does not change which size fits.
  TextStyle st = Style(FittedSize(unscaled) * d.scale);
  st.outlineWidth *= d.scale;
  st.shadowOffset = st.shadowOffset * d.scale;
  const Tint shade{d.tint.r, d.tint.g, d.tint.b, 1};
  st.color = shade.Apply(st.color);
  st.outlineColor = shade.Apply(st.outlineColor);
  renderer.DrawText(text, d.rect, st, d.tint.a);
}

}  // namespace hg
