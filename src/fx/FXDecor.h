#pragma once
// Small helpers for the look of effect objects.
#include <string>

#include "platform/Scene.h"

namespace hg {

// Gives the object's own sprite this picture (nothing when it has no sprite).
void SetPicture(SceneObject& object, const std::string& picture);
// Puts every sprite of the object and its children (switched off ones included) on this layer.
void SetSortingLayer(SceneObject& object, const std::string& layerName);

}  // namespace hg
