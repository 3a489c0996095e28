/*
 * Converts a sprite's world transform into a screen rectangle, an angle and a flip, as seen
 * through a camera. The unrotated rectangle and the angle are kept apart, and ScreenBounds
 * combines them into an axis-aligned box. The first sprite to awake also registers the query that
 * gives the hit test a sprite's layer rank and order.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <optional>

#include "platform/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"

namespace hg {

namespace {

std::uint64_t NextCreation() {
  static std::uint64_t next = 0;
  return ++next;
}

// The hit test asks which of several overlapping objects is drawn on top.
std::optional<DrawOrder> SpriteDrawOrder(const SceneObject& o) {
  if (const auto* s = o.GetComponent<SpriteRenderer>()) return DrawOrder{SortingLayerRank(s->sortingLayer), s->order};
  return std::nullopt;
}

}  // namespace

SpriteRenderer::SpriteRenderer() : creation_(NextCreation()) {}

SpriteRenderer::SpriteRenderer(std::string picture_, Vec2 size_, std::string sortingLayer_, int order_)
    : picture(std::move(picture_)), sortingLayer(std::move(sortingLayer_)), order(order_), size(size_), creation_(NextCreation()) {}

void SpriteRenderer::Awake() {
  static bool installed = false;
  if (!installed) {
    SetDrawOrderQuery(&SpriteDrawOrder);
    installed = true;
  }
}

SpriteRenderer::Placement SpriteRenderer::PlaceOnScreen(const Camera& camera) const {
  const Affine m = Owner().LocalToWorld();
  const Vec2 centre = m.Apply(offset);
  // The lengths of the transformed x and y axes are the scales, always non-negative, so mirroring
  // has to be read from the determinant's sign.
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  const bool mirrored = (m.a * m.d - m.b * m.c) < 0;
  const float ppu = camera.PixelsPerUnit();
  const Vec2 screen = camera.WorldToScreen(centre);
  const float w = std::abs(size.x) * sx * ppu, h = std::abs(size.y) * sy * ppu;
  Placement p;
  p.rect = {screen.x - w * 0.5f, screen.y - h * 0.5f, w, h};
  // A mirrored transform is a turn of the x-flipped picture.
  p.rotation = (mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a)) / kDegToRad;
  // Two flips cancel. A scale of (-2, 1) without rotation gives sx 2, angle 0 and flipped true;
  // with flipX also set, flipped is false.
  p.flipped = mirrored != flipX;
  return p;
}

Rect SpriteRenderer::ScreenBounds(const Camera& camera) const {
  const Placement p = PlaceOnScreen(camera);
  if (std::abs(p.rotation) < 1e-3f) return p.rect;
  const float r = p.rotation * kDegToRad;
  const float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
  // Box around the turned rectangle, about the same centre: 100 x 40 at 90 degrees becomes 40 x
  // 100.
  const float w = p.rect.w * c + p.rect.h * s, h = p.rect.w * s + p.rect.h * c;
  const Vec2 centre = p.rect.Center();
  return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

}  // namespace hg
