#pragma once
// The ordinary items of the board: chains of three levels. Drag one onto an equal item and
// the connected group of equal items at the drop point merges (3 make one item of the next
// level, 5 make two, larger groups count as fives plus possibly a three). Every merge costs
// one heart, nothing while infinity hearts run. A level-2 item is a chain end: it flies into
// the garden and pays out one carrot, water, firewood or flower.
#include <memory>
#include <vector>

#include "board/ItemObject.h"
#include "platform/Routine.h"

namespace hg {

class MargeItem;
class ItemData;
class Inventory;
class FXManager;

class MargeItemObject : public ItemObject {
 public:
  // Seconds a chain end waits before it flies to its target.
  float COMPLE_EVENT_DELAY = 1.5f;
  static constexpr float MARGE_TWEEN_FX_TIME = 0.2f;
  static constexpr float SPRITE_EFFECT_TIME = 0.3f;
  static constexpr float COMPLE_TWEEN_FX_TIME = 1.0f;

  std::shared_ptr<MargeItem> margeItem;
  // The merge group at the current drop point: the drop cell first, then the group's other
  // cells in search order; never the dragged item's own cell.
  std::vector<InventorySlot*> margeSlotList;
  Inventory* inventory = nullptr;
  FXManager* fXManager = nullptr;

  void SetItem(std::shared_ptr<Item> item) override;
  std::shared_ptr<Item> BoundItem() const override;
  void PointerDownEvent(InventorySlot* mySlot) override;
  void PointerDragEvent(Vec2 dragPos) override;
  void PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) override;
  void CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) override;
  void Unbind() override;

  void StartMargeEffect();
  void StopMargeEffect();
  void MargeItems(const std::vector<InventorySlot*>& margeSlotArray, const ItemData& nextLevelItemData);
  // The appearance of a newly merged item, after `delay` seconds.
  void ShowModel(float delay);
  // The chain end's completion: fly to the garden, pay out, leave the board.
  virtual void CompleteEvent() = 0;

  // How many of `n` equal items (the dragged one included) merge, and how many new items of
  // the next level they make.
  static int MergedCount(int n);
  static int NewItemCount(int merged);

 protected:
  void OnDestroy() override;
  // The board is hidden whenever another main page is shown, which cuts the object's timed
  // routines short; when it is shown again an interrupted appearance shows the model and an
  // interrupted completion pays out at once, so the chain end still pays out, once.
  void OnEnable() override;
  // The four kinds differ only in where they fly and what they pay.
  void RunCompletion();
  virtual bool TargetPosition(Vec2& out) const = 0;
  virtual void PayOut() = 0;

 private:
  Routine CShowModel(float delay);
  Routine CCompleteEvent();
  void Unsubscribe();
  bool subscribed_ = false;
  bool appearing_ = false;   // CShowModel started and not yet finished
  bool completing_ = false;  // CCompleteEvent started and not yet paid out
  RoutineHandle appearance_;
  RoutineHandle completion_;
};

class MargeCarrotObject : public MargeItemObject {
 public:
  void CompleteEvent() override { RunCompletion(); }

 protected:
  bool TargetPosition(Vec2& out) const override;
  void PayOut() override;
};

class MargeWaterObject : public MargeItemObject {
 public:
  void CompleteEvent() override { RunCompletion(); }

 protected:
  bool TargetPosition(Vec2& out) const override;
  void PayOut() override;
};

class MargeFirewoodObject : public MargeItemObject {
 public:
  void CompleteEvent() override { RunCompletion(); }

 protected:
  bool TargetPosition(Vec2& out) const override;
  void PayOut() override;
};

class MargeFlowerObject : public MargeItemObject {
 public:
  void CompleteEvent() override { RunCompletion(); }

 protected:
  bool TargetPosition(Vec2& out) const override;
  void PayOut() override;
};

}  // namespace hg
