#pragma once
// The world camera: orthographic, portrait. Its orthographic size is half the visible height
// in world units; at the default 9.6 one world unit is 100 logical pixels. World (0, 0) is
// the screen centre when the camera sits at the origin, and +y is up (screen y is down).
#include "platform/Math.h"

namespace hg {

class Camera {
 public:
  float orthographicSize = 9.6f;
  Vec2 position;

  // Logical pixels per world unit.
  float PixelsPerUnit() const;
  // Visible width / height (the logical screen's: 1080 / 1920).
  float Aspect() const;
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;

  // The camera the renderer and the pointer input use.
  static Camera& Main();
};

}  // namespace hg
