#pragma once
// Fits the world camera to screens taller than 9:16 once, when it starts: the visible
// half-width stays 5.4 units (the whole board), the half-height grows to 5.4 / aspect, and
// the extra height goes below the scene so that the top of the picture stays in place.
// Screens of 9:16 or wider keep the camera as the scene set it.
//
// The renderer letterboxes the logical 1080 x 1920 screen into any window, so in the game
// the camera's aspect is always 9:16 and this keeps the scene's camera; it acts when a
// taller aspect is given (a phone-shaped logical screen).
#include <optional>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Camera;

class CameraZoomController : public Component {
 public:
  Vec2 cameraPos;
  float cameraDepth = 0;  // the camera's depth (moved back by 10 when fitted)
  float defaultHeight = 0;
  float defaultAspectRatio = 0;
  float defaultWidth = 5;
  // The screen's aspect (width / height); the camera's own when not given.
  std::optional<float> aspect;

  // The fitting itself, on any camera.
  void Fit(Camera& camera, float screenAspect);

 protected:
  void Start() override;
};

}  // namespace hg
