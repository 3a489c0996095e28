#pragma once
// Base of the drawn screen controls (Panel, Image, Label, Slider). The draw pass gives each
// one its rectangle and the tint of its group (alpha fades, a pressed button's shade).
#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Renderer;

// Multiplies colours: a group's alpha and a button's state shade.
struct Tint {
  float r = 1, g = 1, b = 1, a = 1;
  Color Apply(Color c) const;
  Tint operator*(const Tint& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// What the draw pass hands a control: its screen rectangle (after scales and a pressed
// button's squeeze), the group tint, and the accumulated scale (for text and corner sizes).
struct ControlDraw {
  Rect rect;
  Tint tint;
  float scale = 1;
};

class Graphic : public Component {
 public:
  // Counts for "the pointer is over a control" and takes presses (keeping them from the world).
  bool raycastTarget = true;
  virtual void Draw(Renderer& renderer, const ControlDraw& d) = 0;
};

}  // namespace hg
