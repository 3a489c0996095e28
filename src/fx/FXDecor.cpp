/*
 * Changes the picture of one object's sprite, or the sorting layer of all sprites in an object's
 * tree.
 */
#include "fx/FXDecor.h"

#include "platform/render/SpriteRenderer.h"

namespace hg {

void SetPicture(SceneObject& object, const std::string& picture) {
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) sprite->picture = picture;
}

namespace {
void SetLayerRec(SceneObject& o, const std::string& layer) {
  // Goes through all components, so an object with several sprites has each one moved.
  for (const auto& c : o.Components())
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) s->sortingLayer = layer;
  for (SceneObject* child : o.Children()) SetLayerRec(*child, layer);
}
}  // namespace

void SetSortingLayer(SceneObject& object, const std::string& layerName) { SetLayerRec(object, layerName); }

}  // namespace hg
