#pragma once
// A pocket item: opened by quick taps (each within 1 s of the previous one). The opening
// plays a short show over the cells on the pocket's row and column and turns into two chain
// ends of a randomly chosen chain, which fly to the garden and pay out like merged ones.
#include <memory>
#include <vector>

#include "board/ItemObject.h"
#include "platform/ObjectRef.h"
#include "platform/Routine.h"

namespace hg {

class PoketItem;
class Inventory;
class FXManager;
class Label;
class MargeItemData;
class MargeItemObject;

// Makes the object of a chain end that is not entered on the board (the results of the
// pocket, magic and full items): it completes at once, flies to its garden target after
// `delay` seconds, pays out and is then discarded. `parent` is the board's object.
MargeItemObject* MakeResultChainEnd(const MargeItemData& entry, SceneObject& parent, Vec2 position, float delay);

class PoketItemObject : public ItemObject {
 public:
  static constexpr float TOUCH_RESET_TIME = 1.0f;
  static constexpr float RESULT_COMPLE_EVENT_DELAY = 0.5f;

  std::shared_ptr<PoketItem> poketItem;
  int remainingTouchCount = 0;
  // The cells of the opening show, the pocket's cell first.
  std::vector<InventorySlot*> foundSlotList;
  ObjectRef<Label> countText;
  Inventory* inventory = nullptr;
  FXManager* fXManager = nullptr;

  void SetItem(std::shared_ptr<Item> item) override;
  std::shared_ptr<Item> BoundItem() const override;
  void Unbind() override;
  void PointerDownEvent(InventorySlot* mySlot) override;
  void PointerDragEvent(Vec2) override {}
  void PointerUpEvent(InventorySlot*, InventorySlot*) override {}
  void CollisionEnterEvent(InventorySlot*, InventorySlot*) override {}

  int MaxTouchCount() const;
  bool IsShowingCount() const;
  // The entry drawn for the opening (nullptr before it).
  const MargeItemData* SpawnEntry() const { return spawn_; }

 protected:
  void Start() override;
  // Switched off while it opens (another main page hides the board): the show cannot go on,
  // so the pocket pays out at once, without the effects.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine DisplayTouchCount();
  Routine SpawnItems();
  // Steps 6 and 7 of the opening: the two chain ends pay out, the pocket leaves the board.
  void FinishOpening();
  void TakeReferences();
  RoutineHandle touchRoutine_;
  std::shared_ptr<PoketItem> subscribed_;
  const MargeItemData* spawn_ = nullptr;
  bool opening_ = false;  // from the opening tap to the chain ends
};

// The pocket's template: the item body plus the count label. Registered as "PoketItemObject".
void RegisterPoketItemTemplate();

}  // namespace hg
