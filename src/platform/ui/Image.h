#pragma once
// A picture on the screen (emoji glyph, shape or registered figure).
#include <string>

#include "platform/ui/Graphic.h"

namespace hg {

class Image : public Graphic {
 public:
  std::string picture;
  Color color;               // tint
  bool preserveAspect = true; // figures keep `aspect` (width / height) inside the rectangle
  float aspect = 1;
  bool flipX = false;
  float rotation = 0;        // degrees counter-clockwise

  Image() = default;
  explicit Image(std::string picture_, Color color_ = {}) : picture(std::move(picture_)), color(color_) {}

  // Where the picture lands inside a control rectangle.
  Rect PictureRect(Rect rect) const;
  void Draw(Renderer& renderer, const ControlDraw& d) override;
};

}  // namespace hg
