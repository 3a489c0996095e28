#pragma once
// Where an object is on the screen, for the automation harness: the control rectangle of a
// screen control, else the screen bounds of its sprite, else of its box or circle hit area
// (through the main camera); nothing for an object that shows neither.
#include <optional>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

std::optional<Rect> ScreenRectOf(const SceneObject& object);

}  // namespace hg
