#pragma once
// The magic item: dragged onto a free merge item, it turns that item into five chain ends of
// the item's chain, which fly to the garden and pay out at once. Dropped anywhere else it
// moves, exchanges or returns like any item. No heart is spent.
//
// ChainEndProducerObject holds what the magic and the full item share: hovering, the cells
// lit around a merge item under the pointer, the drop with its fallbacks.
#include <memory>
#include <vector>

#include "board/ItemObject.h"
#include "platform/Routine.h"

namespace hg {

class MagicItem;
class MargeItem;
class MargeItemData;
class Inventory;
class FXManager;

class ChainEndProducerObject : public ItemObject {
 public:
  // The cells lit while a merge item is under the pointer, the target's cell first.
  std::vector<InventorySlot*> foundSlotList;
  std::shared_ptr<MargeItem> targetItem;
  Inventory* inventory = nullptr;
  FXManager* fXManager = nullptr;

  std::shared_ptr<Item> BoundItem() const override { return item_; }
  void Unbind() override;
  void PointerDownEvent(InventorySlot* mySlot) override;
  void PointerDragEvent(Vec2 dragPos) override;
  void PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) override;
  void CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) override;

  // Chain ends made by the last show (tests).
  int ResultCount() const { return results_; }

 protected:
  void Start() override;
  // Switched off in the middle of its show (another main page hides the board): the show
  // cannot go on, so its outcome is carried out at once, without the effects.
  void OnDisable() override;
  void OnDestroy() override;
  void Bind(std::shared_ptr<Item> item);
  void TakeReferences();
  bool Taken() const;
  // The cells to light around a merge item under the pointer.
  virtual std::vector<InventorySlot*> HoverArea(InventorySlot* target) const = 0;
  virtual Routine SpawnItems() = 0;

  // The shared show: the lit cells, the target's level-1 item gathering into this object,
  // then `count` chain ends at the cells `resultCells(target)` gives.
  struct ShowPlan {
    bool testTakenFirst = true;
    int count = 5;
    bool recomputeCells = false;  // the results stand on the target's 12 nearest cells
  };
  Routine RunShow(ShowPlan plan);
  // Steps 6 and 7 of the show: the chain ends pay out, the target and this item leave.
  void FinishShow();

  std::shared_ptr<Item> item_;

 private:
  std::shared_ptr<Item> subscribed_;
  int results_ = 0;
  bool showRunning_ = false;  // between taking the target and its chain ends
  ShowPlan plan_;
  std::shared_ptr<Item> showSelf_;
  std::vector<InventorySlot*> showCells_;
};

class MagicItemObject : public ChainEndProducerObject {
 public:
  static constexpr int RESULT_COUNT = 5;
  std::shared_ptr<MagicItem> magicItem;

  void SetItem(std::shared_ptr<Item> item) override;

 protected:
  std::vector<InventorySlot*> HoverArea(InventorySlot* target) const override;
  Routine SpawnItems() override;
};

// The magic item's template ("MagicItemObject").
void RegisterMagicItemTemplate();

}  // namespace hg
