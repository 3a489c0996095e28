/*
 * Converts between world units and logical pixels around the screen centre, with both directions
 * sharing the scale from PixelsPerUnit.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/Input.h"

namespace hg {

float Camera::PixelsPerUnit() const {
  // A zero, negative, tiny or non-finite size falls back to 9.6, which keeps the scale usable as
  // ScreenToWorld's divisor.
  const float size = std::isfinite(orthographicSize) && orthographicSize > 1e-3f ? orthographicSize : 9.6f;
  return kLogicalHeight * 0.5f / size;
}

float Camera::Aspect() const { return kLogicalWidth / kLogicalHeight; }

Vec2 Camera::WorldToScreen(Vec2 w) const {
  const float ppu = PixelsPerUnit();
  return {kLogicalWidth * 0.5f + (w.x - position.x) * ppu, kLogicalHeight * 0.5f - (w.y - position.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  const float ppu = PixelsPerUnit();
  return {position.x + (s.x - kLogicalWidth * 0.5f) / ppu, position.y - (s.y - kLogicalHeight * 0.5f) / ppu};
}

Camera& Camera::Main() {
  static Camera camera;
  return camera;
}

}  // namespace hg
