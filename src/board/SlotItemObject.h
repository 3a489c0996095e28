#pragma once
// The slot item: a small slot machine. Drag one slot item onto an equal one that touches a
// third and the machine starts at the drop cell; the player presses its button and, with a
// chance of one half, wins three items of the prize drawn by weight; otherwise the reels
// show a mixed result and the three slot items vanish for nothing. No heart is spent.
#include <memory>
#include <vector>

#include "board/ItemData.h"
#include "board/ItemObject.h"
#include "platform/ObjectRef.h"
#include "platform/Routine.h"

namespace hg {

class SlotItem;
class Inventory;
class FXManager;
class SpriteRenderer;
class Button;

// The prize draw over a slot entry's table (the game's weighted draw with r in [0, 1]);
// nullptr for an empty table.
const SlotItemData::Slot* GetRandomSlot(const SlotItemData& data, float r);
// The same with a number from the game's random source.
const SlotItemData::Slot* GetRandomSlot(const SlotItemData& data);

class SlotItemObject : public ItemObject {
 public:
  static constexpr float SLOT_EMPTHY_PERCENT = 50.0f;
  static constexpr float SLOT_RESULT_TIME = 1.0f;
  static constexpr float PRIZE_TWEEN_TIME = 0.3f;

  // How far the reels move inward when the machine stands in the first or last column.
  Vec2 spacing{0.35f, 0};
  bool isPlaying = false;
  std::shared_ptr<SlotItem> slotItem;
  ObjectRef<SceneObject> slotItemAnim2;   // the spinning reels
  ObjectRef<SceneObject> slotItemResult;  // the stopped reels
  ObjectRef<SceneObject> SlotItemUI;      // the panel with the stop button
  std::vector<SpriteRenderer*> slotItemRenderers;  // the stopped reels' symbols (at most six)
  // The three slot items' cells: drop cell, own cell, third cell.
  std::vector<InventorySlot*> foundSlotList;
  Inventory* inventory = nullptr;
  FXManager* fXManager = nullptr;

  void SetItem(std::shared_ptr<Item> item) override;
  std::shared_ptr<Item> BoundItem() const override;
  void Unbind() override;
  void PointerDownEvent(InventorySlot* mySlot) override;
  void PointerDragEvent(Vec2 dragPos) override;
  void PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) override;
  void CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) override;
  void StartMargeAnimation();
  void StopMargeAnimation();
  // The machine's button.
  void OnSlotItemUIClickEnvet();

  // How the last machine ended (tests): none yet, a win or the empty result.
  enum class Outcome { None, Win, Empty };
  Outcome LastOutcome() const { return outcome_; }
  const SlotItemData::Slot* WonSlot() const { return won_; }
  // The cells that took the prizes of the last win.
  const std::vector<InventorySlot*>& PrizeSlots() const { return prizeSlots_; }
  // Offset applied to the reels for the machine's column.
  Vec2 ReelShift() const { return reelShift_; }

 protected:
  void Start() override;
  // Switched on again (the home page shown again) after the start of the machine was cut
  // short: the machine comes up with its button at once.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine Play(InventorySlot* otherSlot);
  // Step 5 of the start: the panel with its button, the reels (once per machine).
  void ShowMachine();
  Routine SpawnItems();
  Routine SpawnEmpty();
  void TakeReferences();
  bool Blocked() const;
  std::shared_ptr<SlotItem> subscribed_;
  // The slot items the machine was started with, by cell (the cells may change meanwhile).
  std::vector<std::shared_ptr<Item>> machineItems_;
  std::vector<InventorySlot*> prizeSlots_;
  const SlotItemData::Slot* won_ = nullptr;
  Outcome outcome_ = Outcome::None;
  Vec2 reelShift_;
  InventorySlot* dropSlot_ = nullptr;
  bool machineShown_ = false;
};

// The slot item's template: the item body plus the machine (spinning and stopped reels, the
// stop button). Registered as "SlotItemObject".
void RegisterSlotItemTemplate();

}  // namespace hg
