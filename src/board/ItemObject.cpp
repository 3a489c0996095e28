/*
 * Forwards look changes from the live item object to its ItemModel, doing nothing when there is no
 * model.
 */
#include "board/ItemObject.h"

#include "board/ItemModel.h"

namespace hg {

void ItemObject::Awake() {
  // A model assigned before waking is kept; the search runs only without one.
  if (!model) model = Owner().GetComponentInChildren<ItemModel>(true);
}

void ItemObject::StartHover() {
  if (model) model->StartHover();
}
void ItemObject::StopHover() {
  if (model) model->StopHover();
}
void ItemObject::StartAnimation() {
  if (model) model->StartAnimation();
}
void ItemObject::StopAnimation() {
  if (model) model->StopAnimation();
}
void ItemObject::ShowModelNow() {
  if (model) model->ShowModel();
}
void ItemObject::HideModel() {
  if (model) model->HideModel();
}

}  // namespace hg
