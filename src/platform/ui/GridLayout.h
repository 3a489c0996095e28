#pragma once
// Lays out the active child controls in rows of `columns` cells, left to right and top to
// bottom, from the top of the rectangle (centred horizontally unless told otherwise). With
// `fitHeight` the control's own height grows to its rows (scroll view content).
#include "platform/ui/UIRect.h"

namespace hg {

class GridLayout : public Component {
 public:
  Vec2 cellSize{200, 200};
  Vec2 spacing{20, 20};
  int columns = 3;
  float paddingTop = 0, paddingBottom = 0, paddingLeft = 0;
  bool centerHorizontally = true;
  bool fitHeight = false;

  // Places the children now (also done every frame before drawing and pointer routing).
  void Rebuild();
  float ContentHeight() const;

 protected:
  void OnEnable() override { Rebuild(); }
  void LateUpdate(float) override { Rebuild(); }
};

}  // namespace hg
