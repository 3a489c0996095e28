#pragma once
// The live object of an item: made by the cell that holds the item, bound to it with
// SetItem, told about the pointer by the cell. Every kind of item has its own object kind.
#include <memory>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Item;
class InventorySlot;
class ItemModel;

class ItemObject : public Component {
 public:
  // Seconds a newly merged item waits before its appearance effect.
  static constexpr float SHOW_MODEL_DELAY = 0.5f;
  // Length of the timed cell highlights of the special items.
  static constexpr float SLOT_HIGHLIGHT_TIME = 0.3f;

  // The object's visual part (found on the object or its children when it awakes).
  ItemModel* model = nullptr;

  // Binds the object to its item; called by the cell right after it made the object.
  virtual void SetItem(std::shared_ptr<Item> item) = 0;
  virtual void Delete() {}
  virtual void PointerDownEvent(InventorySlot* mySlot) = 0;
  virtual void PointerDragEvent(Vec2 dragPos) = 0;
  // otherSlot: the cell under the pointer at the release, or nullptr.
  virtual void PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) = 0;
  // During the drag the pointer entered otherSlot (mySlot itself at the start of a drag).
  virtual void CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) = 0;

  // The item this object shows (nullptr before SetItem).
  virtual std::shared_ptr<Item> BoundItem() const = 0;
  // The cell lets go of the object (it is about to be removed): drop the item's callbacks
  // at once, so a moved item never talks to its old object. Kinds that subscribe override it.
  virtual void Unbind() {}

  void StartHover();
  void StopHover();
  void StartAnimation();
  void StopAnimation();
  void ShowModelNow();
  void HideModel();

  // Moves the object to a point of the world, keeping its depth in the scene.
  void MoveTo(Vec2 world) { Owner().SetWorldPosition(world); }
  Vec2 Position() const { return Owner().WorldPosition(); }

 protected:
  void Awake() override;
};

}  // namespace hg
