#pragma once
// Text on the screen: Noto Sans CJK (Korean, English, Japanese), sized in logical pixels,
// aligned inside the control's rectangle, optionally wrapped, shrunk to fit, outlined or
// shadowed for readability over pictures.
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace hg {

class Label : public Graphic {
 public:
  std::string text;
  float fontSize = 40;
  Color color{72, 52, 44, 255};
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  TextWeight weight = TextWeight::Bold;
  bool wrap = false;
  bool autoShrink = false;  // shrinks the size (down to half) until the text fits
  float outlineWidth = 0;
  Color outlineColor{255, 255, 255, 255};
  Vec2 shadowOffset;
  Color shadowColor{60, 30, 20, 80};

  Label() { raycastTarget = false; }
  explicit Label(std::string text_, float size = 40, Color color_ = {72, 52, 44, 255})
      : text(std::move(text_)), fontSize(size), color(color_) {
    raycastTarget = false;
  }

  void SetText(std::string t) { text = std::move(t); }
  const std::string& GetText() const { return text; }
  // The size the text needs (width of the widest line, height of all lines).
  Vec2 PreferredSize(float maxWidth = 0) const;
  // The font size used in a rectangle (fontSize, or smaller with autoShrink).
  float FittedSize(Rect rect) const;
  TextStyle Style(float size) const;
  void Draw(Renderer& renderer, const ControlDraw& d) override;
};

}  // namespace hg
