/*
 * Finds an object's screen rectangle by trying its components in a fixed order: UIRect, sprite,
 * box, circle. Only the control path skips the camera; colliders are projected corner by corner.
 */
#include "platform/ui/ScreenRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRect.h"

namespace hg {

std::optional<Rect> ScreenRectOf(const SceneObject& object) {
  if (object.GetComponent<UIRect>()) return UIRect::RectOf(object);
  const Camera& cam = Camera::Main();
  if (const auto* s = object.GetComponent<SpriteRenderer>()) return s->ScreenBounds(cam);
  const Affine m = object.LocalToWorld();
  auto bounds = [&](Vec2 centre, Vec2 half) {
    // Starts inside out, so the first corner sets all four limits.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed because the transform may rotate the box: a 2 x 2 box turned 45
    // degrees spans about 2.83 world units each way.
    for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
      const Vec2 sp = cam.WorldToScreen(m.Apply(centre + Vec2{half.x * k.x, half.y * k.y}));
      x0 = std::min(x0, sp.x); y0 = std::min(y0, sp.y);
      x1 = std::max(x1, sp.x); y1 = std::max(y1, sp.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  if (const auto* b = object.GetComponent<BoxCollider>()) return bounds(b->offset, b->size * 0.5f);
  // A circle is measured by the corners of its enclosing square.
  if (const auto* c = object.GetComponent<CircleCollider>()) return bounds(c->offset, {c->radius, c->radius});
  return std::nullopt;
}

}  // namespace hg
