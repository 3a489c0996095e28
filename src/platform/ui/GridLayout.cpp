/*
 * Writes grid positions into the children's UIRects, which later rectangle lookups then read.
 * Rebuild overwrites the cells' anchors, pivot, size and position, so changes made to them by hand
 * last only until the next call.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>

#include "platform/ui/ControlKinds.h"

namespace hg {

namespace {

std::vector<UIRect*> Cells(const SceneObject& o) {
  std::vector<UIRect*> out;
  for (SceneObject* c : o.Children())
    if (c->ActiveSelf() && !c->IsDestroyed())
      if (UIRect* r = FirstOfKind<UIRect>(*c, kinds::kUIRect)) out.push_back(r);
  return out;
}

}  // namespace

float GridLayout::ContentHeight() const {
  const int cols = std::max(columns, 1);
  const int n = static_cast<int>(Cells(Owner()).size());
  // Rounds up: 7 cells in 3 columns make 3 rows, and no cells make 0, leaving only the padding.
  const int rows = (n + cols - 1) / cols;
  return paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
}

void GridLayout::Rebuild() {
  const int cols = std::max(columns, 1);
  // Must come before the rectangle is read below. LayoutIn adds the anchors' span to sizeDelta, so
  // the span is taken off here: content of 640 stretched over a parent of 1000 stores -360.
  if (fitHeight)
    if (UIRect* own = GetComponent<UIRect>()) own->sizeDelta.y = ContentHeight() - (own->anchorMax.y - own->anchorMin.y) * UIRect::ParentRectOf(Owner()).h;
  Vec2 scale{1, 1};
  const Rect rect = UIRect::RectOf(Owner(), &scale);
  // RectOf returns a scaled width, but cell offsets are scaled again by LayoutIn, so they are
  // worked out unscaled.
  const float width = scale.x != 0 ? rect.w / scale.x : rect.w;
  const float rowW = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  const float startX = centerHorizontally ? (width - rowW) * 0.5f : paddingLeft;
  int i = 0;
  for (UIRect* cell : Cells(Owner())) {
    const int col = i % cols, row = i / cols;
    cell->anchorMin = cell->anchorMax = {0, 0};
    cell->pivot = {0, 0};
    cell->sizeDelta = cellSize;
    cell->anchoredPosition = {startX + static_cast<float>(col) * (cellSize.x + spacing.x),
                              paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y)};
    ++i;
  }
}

}  // namespace hg
