/*
 * Keeps a scroll offset and applies it by moving the content's UIRect. UISystem sets the dragging
 * flag and velocity; Update glides once the drag ends.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace hg {

SceneObject* ScrollView::Content() const {
  if (SceneObject* c = content.Get()) return c;
  const auto& kids = Owner().Children();
  for (SceneObject* k : kids)
    if (!k->IsDestroyed()) return k;
  return nullptr;
}

float ScrollView::MaxOffset() const {
  const SceneObject* c = Content();
  if (!c) return 0;
  const Rect view = UIRect::RectOf(Owner());
  const Rect inner = UIRect::RectOf(*c);
  // Content of 2000 in a view of 1200 scrolls 800; shorter content gives 0.
  return std::max(0.0f, inner.h - view.h);
}

void ScrollView::SetOffset(float offset) {
  // std::clamp would let a NaN through into the content's position.
  if (!std::isfinite(offset)) offset = 0;
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  if (SceneObject* c = Content())
    if (UIRect* r = c->GetComponent<UIRect>()) r->anchoredPosition.y = -offset_;
}

void ScrollView::Update(float dt) {
  if (!dragging_ && inertia && velocity_ != 0 && dt > 0) {
    const float before = offset_;
    SetOffset(offset_ + velocity_ * dt);
    // Raising to dt makes the decay independent of frame rate: 1000 pixels per second becomes 135
    // after one second. The glide ends below 8, or when an end stops the movement.
    velocity_ *= std::pow(deceleration, dt);
    if (std::abs(velocity_) < 8 || offset_ == before) velocity_ = 0;
  } else if (!dragging_) {
    SetOffset(offset_);  // keeps the offset valid when the content shrinks
  }
}

}  // namespace hg
