// The magic item and what it shares with the full item.
#include "board/MagicItemObject.h"

#include <algorithm>

#include "board/BoardTemplates.h"
#include "board/ForestItemObject.h"
#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/PoketItemObject.h"
#include "core/GameEvent.h"
#include "fx/FXManager.h"
#include "platform/Log.h"
#include "platform/Templates.h"

namespace hg {

namespace {
constexpr const char* kShowLayer = "HoverObject";
constexpr float kEffectTime = 1.0f;
constexpr float kResultDelay = 0.5f;
}  // namespace

// --- ChainEndProducerObject ---

void ChainEndProducerObject::Start() { TakeReferences(); }

void ChainEndProducerObject::TakeReferences() {
  if (!inventory) inventory = GameEvent::Instance().GetInventory.Ask();
  if (!fXManager) fXManager = GameEvent::Instance().GetFxManager.Ask();
}

void ChainEndProducerObject::OnDestroy() {
  Unbind();
  // Taken away in the middle of its show (forest grew over its cell): the target, still on
  // the board, is free and visible again.
  if (!showRunning_ || !targetItem || !inventory || inventory->IsDestroyed()) return;
  InventorySlot* cell = inventory->SlotAt(targetItem->x, targetItem->y);
  if (!cell || cell->GetItem() != targetItem) return;
  targetItem->isdone = false;
  if (cell->itemObject) cell->itemObject->ShowModelNow();
}

void ChainEndProducerObject::Bind(std::shared_ptr<Item> item) {
  Unbind();
  item_ = std::move(item);
  if (!item_) return;
  item_->OnHideModel.Add(static_cast<ItemObject*>(this), &ItemObject::HideModel);
  subscribed_ = item_;
}

void ChainEndProducerObject::Unbind() {
  if (!subscribed_) return;
  subscribed_->OnHideModel.Remove(static_cast<ItemObject*>(this), &ItemObject::HideModel);
  subscribed_.reset();
}

bool ChainEndProducerObject::Taken() const { return !item_ || item_->isdone; }

void ChainEndProducerObject::PointerDownEvent(InventorySlot*) {
  if (Taken()) return;
  TakeReferences();
  if (inventory) inventory->isDragItem = true;
  StartAnimation();
  StartHover();
}

void ChainEndProducerObject::PointerDragEvent(Vec2 dragPos) {
  if (Taken()) return;
  MoveTo(dragPos);
}

void ChainEndProducerObject::CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) {
  if (Taken()) return;
  TakeReferences();
  for (InventorySlot* slot : foundSlotList) slot->UnHighlight();
  foundSlotList.clear();
  if (!otherSlot || otherSlot == mySlot) return;
  const auto& under = otherSlot->GetItem();
  auto merge = std::dynamic_pointer_cast<MargeItem>(under);
  if (!merge || merge->isdone) return;
  targetItem = merge;
  foundSlotList = HoverArea(otherSlot);
  for (InventorySlot* slot : foundSlotList) slot->Highlight();
}

void ChainEndProducerObject::PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) {
  if (Taken() || !mySlot) return;
  TakeReferences();
  if (inventory) inventory->isDragItem = false;
  for (InventorySlot* slot : foundSlotList) slot->UnHighlight();
  const auto& under = otherSlot ? otherSlot->GetItem() : nullptr;
  const bool usable = otherSlot && otherSlot != mySlot &&
                      (!under || (!under->isdone && !dynamic_cast<const ForestItem*>(under.get())));
  if (usable) {
    if (foundSlotList.empty()) {
      // Nothing to work on: a move to an empty cell or an exchange with the other item.
      if (inventory) inventory->SwapSlotItem(mySlot, otherSlot);
      StopHover();
      StopAnimation();
      return;
    }
    MoveTo(otherSlot->Owner().WorldPosition());
    if (Owner().ActiveInHierarchy()) StartRoutine(SpawnItems());
    return;
  }
  MoveTo(mySlot->Owner().WorldPosition());
  StopHover();
  StopAnimation();
}

Routine ChainEndProducerObject::RunShow(ShowPlan plan) {
  // 1. Both items are taken before anything waits, so neither can be used twice.
  if (plan.testTakenFirst && Taken()) co_return;
  const std::shared_ptr<Item> self = item_;
  const std::shared_ptr<MargeItem> target = targetItem;
  if (!self || !target) co_return;
  self->isdone = true;
  target->isdone = true;
  showRunning_ = true;
  plan_ = plan;
  showSelf_ = self;
  showCells_ = foundSlotList;
  HideModel();
  for (InventorySlot* slot : showCells_) slot->Highlight(SLOT_HIGHLIGHT_TIME);
  co_await Seconds(SLOT_HIGHLIGHT_TIME);
  // 2. The target opens into the level-1 item of its chain, whatever its own level.
  target->OnHideModel.Raise();
  const MargeItemData* chainData = target->MargeItemData();
  const MargeItemData* spawn =
      chainData && chainData->levelDataArray.size() > 1 ? chainData->levelDataArray[1] : nullptr;
  for (InventorySlot* slot : showCells_)
    if (fXManager) fXManager->ShowFX(FXType::FX_Marge2, slot->Owner().WorldPosition(), kEffectTime);
  co_await Seconds(0.5f);
  const Vec2 here = Position();
  const std::string picture = spawn ? spawn->texture : std::string();
  // 3. Its picture flashes in every lit cell and on this object ...
  for (InventorySlot* slot : showCells_)
    if (fXManager) fXManager->ShowSpriteFX(picture, slot->Owner().WorldPosition(), 0.6f, kShowLayer);
  if (fXManager) fXManager->ShowSpriteFX(picture, here, 1.0f, kShowLayer);
  co_await Seconds(0.6f);
  // 4. ... and gathers into it.
  for (InventorySlot* slot : showCells_)
    if (fXManager) fXManager->ShowTweenFX(picture, slot->Owner().WorldPosition(), here, 0.3f, false, kShowLayer);
  co_await Seconds(0.3f);
  // 5. Bursts where the chain ends appear.
  if (plan.recomputeCells && inventory) showCells_ = inventory->FindNearSlot(target->x, target->y, plan.count);
  plan_.recomputeCells = false;  // done: the results stand on these cells
  const std::size_t count = std::min(showCells_.size(), static_cast<std::size_t>(std::max(plan.count, 0)));
  for (std::size_t i = 0; i < count; ++i)
    if (fXManager) fXManager->ShowFX(FXType::FX_Marge2, showCells_[i]->Owner().WorldPosition(), kEffectTime);
  co_await Seconds(0.5f);
  FinishShow();
}

void ChainEndProducerObject::FinishShow() {
  if (!showRunning_) return;
  showRunning_ = false;
  const std::shared_ptr<Item> self = showSelf_;
  const std::shared_ptr<MargeItem> target = targetItem;
  showSelf_.reset();
  if (!target) return;
  if (plan_.recomputeCells && inventory) showCells_ = inventory->FindNearSlot(target->x, target->y, plan_.count);
  const MargeItemData* chainData = target->MargeItemData();
  const MargeItemData* spawn =
      chainData && chainData->levelDataArray.size() > 1 ? chainData->levelDataArray[1] : nullptr;
  const MargeItemData* end = spawn ? spawn->GetNextLevelItemData() : nullptr;
  const std::size_t count = std::min(showCells_.size(), static_cast<std::size_t>(std::max(plan_.count, 0)));
  // 6. The chain ends, never entered on the board, complete and pay out (at once when the
  //    board is switched off).
  results_ = 0;
  if (end) {
    SceneObject* boardObject = Owner().Parent() ? Owner().Parent() : &Owner();
    for (std::size_t i = 0; i < count; ++i)
      if (MakeResultChainEnd(*end, *boardObject, showCells_[i]->Owner().WorldPosition(), kResultDelay)) ++results_;
  } else {
    LogWarning("a magic or full item's target " + std::to_string(target->itemDataID) + " has no chain end");
  }
  // 7. The target and this item leave the board.
  if (inventory) {
    inventory->RemoveItem(target);
    inventory->RemoveItem(self);
  }
}

void ChainEndProducerObject::OnDisable() {
  // Only a switch-off of the page: a destroyed object (the forest took its cell, the scene
  // goes) gives its target back instead (OnDestroy).
  if (IsDestroyed() || Owner().ActiveInHierarchy()) return;
  StopAllRoutines();
  FinishShow();
}

// --- MagicItemObject ---

void MagicItemObject::SetItem(std::shared_ptr<Item> item) {
  magicItem = std::dynamic_pointer_cast<MagicItem>(item);
  Bind(magicItem);
}

std::vector<InventorySlot*> MagicItemObject::HoverArea(InventorySlot* target) const {
  if (!inventory) return {};
  const MagicItemData* data = magicItem ? magicItem->MagicItemData() : nullptr;
  // The show and the results use the first five cells: never light fewer.
  const int amount = std::max(data ? data->spawnAmount : 0, RESULT_COUNT);
  return inventory->FindNearSlot(target, amount);
}

Routine MagicItemObject::SpawnItems() { return RunShow({true, RESULT_COUNT, false}); }

void RegisterMagicItemTemplate() { RegisterItemObjectTemplate<MagicItemObject>("MagicItemObject"); }

}  // namespace hg
