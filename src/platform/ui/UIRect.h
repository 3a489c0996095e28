#pragma once
// The rectangle of a screen control, in logical screen pixels (1080 x 1920, origin top
// left, y down), anchored in its parent control's rectangle (or the whole screen):
//   anchorMin/anchorMax  fractions of the parent rectangle (0, 0 = its top left); equal
//                        anchors pin the control to a point, different ones stretch it
//   sizeDelta            size added to the anchors' span (the full size for pinned controls)
//   anchoredPosition     offset of the pivot from its anchor point
//   pivot                fraction of the control's own rectangle that is placed
// The object's transform scale scales the control (and its children) around the pivot.
// `alpha` fades the control and everything under it.
#include <optional>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  float alpha = 1;

  UIRect() = default;
  // Pinned at a point of the parent (anchor fractions) with a size; pivot at the centre.
  UIRect(Vec2 anchor, Vec2 position, Vec2 size) : anchorMin(anchor), anchorMax(anchor), anchoredPosition(position), sizeDelta(size) {}

  // Pinned: anchor point of the parent, offset of the pivot from it, size.
  UIRect& Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_ = {0.5f, 0.5f});
  // Stretched over the parent with insets from each edge.
  UIRect& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  // The rectangle inside a parent rectangle whose scale is `parentScale` (no own scale).
  Rect LayoutIn(Rect parent, Vec2 parentScale = {1, 1}) const;
  // The control's rectangle on the screen, through its parents and their scales.
  Rect ScreenRect() const;
  // The rectangle and accumulated scale of the nearest control above `object` (or the screen).
  static Rect ParentRectOf(const SceneObject& object, Vec2* scale = nullptr);
  // The rectangle of `object` (its UIRect's, else its parent control's).
  static Rect RectOf(const SceneObject& object, Vec2* scale = nullptr);
  // One step down the tree: the rectangle and scale of `object` inside its parent's
  // rectangle `parent` (scale `parentScale`); the parent's own when it has no UIRect.
  static Rect ChildRect(const SceneObject& object, Rect parent, Vec2 parentScale, Vec2* scale);
  // Effective alpha through the parents.
  float GroupAlpha() const;
};

}  // namespace hg
