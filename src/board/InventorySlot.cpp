// One cell of a board: placing items, the highlight, and handing the pointer to the item.
#include "board/InventorySlot.h"

#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemModel.h"
#include "board/ItemObject.h"
#include "bunnies/RandomBox.h"
#include "core/GameEvent.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Templates.h"
#include "platform/render/SpriteRenderer.h"

namespace hg {

// Keeps a cell's stored item and the live object that shows it in step, and passes pointer events
// to that object. SetItem replaces both, and the pointer handlers do nothing while no object
// exists. A drag relies on the press before it, which resets the last reported cell. Timed
// highlights run as a routine whose flag lets OnEnable finish one that was cut short.
InventorySlot* SlotOfHit(const HitRecord& hit) {
  if (!hit.object || hit.object->IsDestroyed()) return nullptr;
  return hit.object->GetComponent<InventorySlot>();
}

void InventorySlot::Awake() { ShowTexture(0); }

void InventorySlot::OnEnable() {
  if (timedHighlight_ && !highlightHandle_.Running()) {
    timedHighlight_ = false;
    UnHighlight();
  }
}

void InventorySlot::OnDestroy() {
  // The scene takes the object down with everything else; just forget it.
  itemObject = nullptr;
}

void InventorySlot::DropObject() {
  if (!itemObject) return;
  ItemObject* old = itemObject;
  // Cleared before Unbind, so code reached from there already finds the cell without an object.
  itemObject = nullptr;
  old->Unbind();
  old->Owner().Destroy();
}

void InventorySlot::SetItem(std::shared_ptr<Item> item) {
  item_ = std::move(item);
  DropObject();
  if (!item_) return;
  // Inventory::RemoveItem finds the cell through these coordinates, so they must follow the item
  // on each move.
  item_->SetGrid(x, y);
  const ItemData* data = item_->Data();
  // The item stays in item_ here, so the cell still counts as occupied although nothing is shown
  // and presses are ignored.
  if (!data) {
    LogWarning("InventorySlot: item " + std::to_string(item_->itemDataID) + " has no catalogue entry; not shown");
    return;
  }
  // Random boxes move with their cell; every other item object stands beside the cells.
  const bool attach = dynamic_cast<const RandomBox*>(item_.get()) != nullptr;
  SceneObject* parent = attach || !Owner().Parent() ? &Owner() : Owner().Parent();
  SceneObject* made = Instantiate(data->itemObject, *parent);
  if (!made) return;
  made->GetTransform().rotation = 0;
  made->SetWorldPosition(Owner().WorldPosition());
  ItemObject* object = made->GetComponent<ItemObject>();
  if (!object) {
    LogError("InventorySlot: template '" + data->itemObject + "' carries no item object");
    made->Destroy();
    return;
  }
  if (object->model) object->model->SetPicture(data->texture);
  // Set before the object binds its item: if binding empties the cell at once, DropObject can
  // still find and destroy the object.
  itemObject = object;
  object->SetItem(item_);
}

void InventorySlot::SetInteractable(bool interactable) {
  for (const auto& c : Owner().Components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->SetEnabled(interactable);
}

void InventorySlot::OnPointerDown(const HitRecord&) {
  if (!itemObject) return;
  otherSlot = nullptr;
  itemObject->PointerDownEvent(this);
}

void InventorySlot::OnPointerDrag(Vec2 mousePos, const HitRecord& hit) {
  if (!itemObject) return;
  InventorySlot* under = SlotOfHit(hit);
  // Reports a cell only on a change: moving over A, B, B, A gives three events. A gap between
  // cells keeps otherSlot, so returning to B from a gap gives none.
  if (under && under != otherSlot) {
    ItemObject* object = itemObject;
    otherSlot = under;
    object->CollisionEnterEvent(this, under);
    GameEvent::Instance().OnPlaySound.Raise("Slot");
    if (!itemObject) return;  // the item left the cell meanwhile
  }
  itemObject->PointerDragEvent(mousePos);
}

void InventorySlot::OnPointerUp(const HitRecord& hit) {
  if (!itemObject) return;
  itemObject->PointerUpEvent(this, SlotOfHit(hit));
}

void InventorySlot::ShowTexture(int index) {
  highlighted_ = index == 1;
  if (auto* sprite = Owner().GetComponent<SpriteRenderer>()) {
    sprite->picture = slotTextures[index];
    sprite->color = slotColors[index];
  }
}

void InventorySlot::Highlight() { ShowTexture(1); }
void InventorySlot::UnHighlight() { ShowTexture(0); }

void InventorySlot::Highlight(float f) {
  highlightHandle_.Stop();
  // On an inactive cell a stopped highlight leaves timedHighlight_ true, so OnEnable puts the
  // light out later.
  if (!Owner().ActiveInHierarchy()) return;
  highlightHandle_ = StartRoutine(CHighlight(f));
}

Routine InventorySlot::CHighlight(float f) {
  Highlight();
  timedHighlight_ = true;
  co_await Seconds(f);
  timedHighlight_ = false;
  UnHighlight();
}

}  // namespace hg
