/*
 * Resolves control rectangles by recursion: RectOf asks ParentRectOf, which calls RectOf on the
 * parent until the root falls back to the whole screen at scale 1. ChildRect does a single step,
 * so a walk down the tree can carry the rectangle and scale along without climbing again.
 */
#include "platform/ui/UIRect.h"

#include "platform/Input.h"
#include "platform/ui/ControlKinds.h"

namespace hg {

UIRect& UIRect::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  pivot = pivot_;
  return *this;
}

UIRect& UIRect::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Insets of 20 left and 40 right in a parent 1000 wide give sizeDelta -60 and position -10: the
  // width is 940, the centre 490 and the left edge 20.
  sizeDelta = {-(left + right), -(top + bottom)};
  anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  return *this;
}

Rect UIRect::LayoutIn(Rect parent, Vec2 parentScale) const {
  const Vec2 span{(anchorMax.x - anchorMin.x) * parent.w, (anchorMax.y - anchorMin.y) * parent.h};
  // The parent's rectangle already includes its scale, so only sizeDelta and anchoredPosition are
  // multiplied. With centre anchors and pivot in a parent 1000 wide at scale 2, size 100 and
  // position 10 give a width of 200 starting at 420.
  const Vec2 size = span + sizeDelta * parentScale;
  const Vec2 anchorAt{parent.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parent.w,
                      parent.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parent.h};
  const Vec2 pivotAt = anchorAt + anchoredPosition * parentScale;
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect UIRect::ParentRectOf(const SceneObject& object, Vec2* scale) {
  Vec2 s{1, 1};
  Rect r{0, 0, kLogicalWidth, kLogicalHeight};
  if (const SceneObject* p = object.Parent()) r = RectOf(*p, &s);
  if (scale) *scale = s;
  return r;
}

Rect UIRect::RectOf(const SceneObject& object, Vec2* scale) {
  Vec2 ps;
  const Rect parent = ParentRectOf(object, &ps);
  return ChildRect(object, parent, ps, scale);
}

Rect UIRect::ChildRect(const SceneObject& object, Rect parent, Vec2 ps, Vec2* scale) {
  const UIRect* ui = FirstOfKind<UIRect>(object, kinds::kUIRect);
  // Objects without a UIRect pass the parent's rectangle and scale through; their own transform
  // scale is ignored.
  if (!ui) {
    if (scale) *scale = ps;
    return parent;
  }
  Rect r = ui->LayoutIn(parent, ps);
  const Vec2 own = object.GetTransform().scale;
  if (own.x != 1 || own.y != 1) {
    // Keeps the pivot point fixed: x 100, width 100, pivot 0.5 and scale 2 give x 50, width 200.
    const Vec2 at{r.x + r.w * ui->pivot.x, r.y + r.h * ui->pivot.y};
    r = {at.x - r.w * own.x * ui->pivot.x, at.y - r.h * own.y * ui->pivot.y, r.w * own.x, r.h * own.y};
  }
  if (scale) *scale = ps * own;
  return r;
}

Rect UIRect::ScreenRect() const { return RectOf(Owner()); }

float UIRect::GroupAlpha() const {
  float a = 1;
  // Starts at the control itself, and the factors multiply: 0.5 inside 0.5 gives 0.25.
  for (const SceneObject* o = &Owner(); o; o = o->Parent())
    if (const UIRect* u = o->GetComponent<UIRect>()) a *= u->alpha;
  return a;
}

}  // namespace hg
