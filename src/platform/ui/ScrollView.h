#pragma once
// A vertical scrolling viewport: its rectangle clips its children; the `content` child (by
// default the first child) moves up and down when a press inside is dragged, and glides
// a little after release. A drag takes the press from any button under it.
#include "platform/ObjectRef.h"
#include "platform/ui/UIRect.h"

namespace hg {

class ScrollView : public Component {
 public:
  ObjectRef<SceneObject> content;  // empty: the first child
  float dragThreshold = 18;       // logical pixels before a press becomes a scroll
  float deceleration = 0.135f;    // velocity kept after one second of gliding
  bool inertia = true;

  // How far the content is scrolled (0 = top), in logical pixels, and its largest value.
  float Offset() const { return offset_; }
  float MaxOffset() const;
  void SetOffset(float offset);
  // 0 = top, 1 = bottom.
  void ScrollTo(float normalized) { SetOffset(normalized * MaxOffset()); }
  SceneObject* Content() const;
  bool IsDragging() const { return dragging_; }

 protected:
  void Update(float dt) override;

 private:
  friend class UISystem;
  float offset_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
};

}  // namespace hg
