#include "fx/CameraZoomController.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace hg {

void CameraZoomController::Start() {
  Camera& cam = Camera::Main();
  Fit(cam, aspect.value_or(cam.Aspect()));
}

void CameraZoomController::Fit(Camera& camera, float screenAspect) {
  cameraPos = camera.position;
  defaultHeight = 9.6f;
  defaultAspectRatio = 0.5625f;
  defaultWidth = 5.4f;
  if (!(screenAspect > 0) || !std::isfinite(screenAspect) || screenAspect >= defaultAspectRatio) return;
  const float halfHeight = defaultWidth / screenAspect;
  camera.orthographicSize = halfHeight;
  // The top edge (y + half-height) stays where it was: the camera moves down by the growth.
  camera.position = {cameraPos.x, cameraPos.y - (halfHeight - defaultHeight)};
  cameraDepth -= 10;
}

}  // namespace hg
