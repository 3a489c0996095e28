// Merge items: the drag, the merge group, the drop, the merge, the appearance of new items
// and the completion of chain ends.
#include "board/MargeItemObject.h"

#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemModel.h"
#include "core/GameEvent.h"
#include "fx/FXManager.h"
#include "persistence/DataBase.h"
#include "platform/Log.h"

namespace hg {

namespace {

FXManager* Fx() { return GameEvent::Instance().GetFxManager.Ask(); }

// An item without catalogue data counts as level 0, so SetItem does not take it for a chain end.
int LevelOf(MargeItem& item) {
  const MargeItemData* data = item.MargeItemData();
  return data ? data->level : 0;
}

}  // namespace

int MargeItemObject::MergedCount(int n) {
  // The group (drop cell first) counts n - 1 cells; (n mod 5) mod 3 of them are dropped
  // from the end, and fewer than two left means no merge.
  const int listed = n - 1;
  // With n = 4, one of the 3 listed cells is dropped and three items merge; n = 7 drops 2 of 6 and
  // five merge; n = 2 gives 1 - 2 = -1, so nothing merges.
  const int kept = listed - (n % 5) % 3;
  return kept >= 2 ? kept + 1 : 0;
}

// Expects a count already trimmed by MergedCount, so the remainder by five is 0 or 3. For 8 merged
// items, 3 / 3 = 1 plus 1 * 2 gives 3 new ones.
int MargeItemObject::NewItemCount(int merged) { return (merged % 5) / 3 + (merged / 5) * 2; }

std::shared_ptr<Item> MargeItemObject::BoundItem() const { return margeItem; }

void MargeItemObject::SetItem(std::shared_ptr<Item> item) {
  GameEvent& hub = GameEvent::Instance();
  inventory = hub.GetInventory.Ask();
  fXManager = hub.GetFxManager.Ask();
  // Must run before margeItem is replaced, because the handlers are removed through the old item.
  Unsubscribe();
  margeItem = std::dynamic_pointer_cast<MargeItem>(item);
  if (!margeItem) {
    LogError("MargeItemObject: bound to an item that is not a merge item (catalogue error)");
    return;
  }
  // The handlers capture this object's raw pointer and are keyed by it, so they have to be removed
  // before the object goes.
  margeItem->OnStartMargeAnimation.Add(this, [this] { StartAnimation(); });
  margeItem->OnStopMargeAnimation.Add(this, [this] { StopAnimation(); });
  margeItem->OnShowModel.Add(this, [this](float delay) { ShowModel(delay); });
  margeItem->OnHideModel.Add(this, [this] { HideModel(); });
  subscribed_ = true;
  if (LevelOf(*margeItem) >= 2) {
    // Marked done first, so the pointer handlers refuse the chain end while it waits to fly. On an
    // inactive object CompleteEvent pays out before SetItem returns.
    margeItem->isdone = true;
    CompleteEvent();
  }
}

void MargeItemObject::Unsubscribe() {
  if (!subscribed_ || !margeItem) return;
  subscribed_ = false;
  margeItem->OnStartMargeAnimation.RemoveAll(this);
  margeItem->OnStopMargeAnimation.RemoveAll(this);
  margeItem->OnShowModel.RemoveAll(this);
  margeItem->OnHideModel.RemoveAll(this);
}

// Stopping the routines can cut an appearance or completion short with its flag still set;
// OnEnable does not resume it, since subscribed_ is false by then.
void MargeItemObject::Unbind() {
  Unsubscribe();
  StopAllRoutines();
}

void MargeItemObject::OnDestroy() { Unsubscribe(); }

void MargeItemObject::OnEnable() {
  if (!subscribed_ || !margeItem) return;
  // A set flag with no running routine means the routine was cut short before its end.
  if (appearing_ && !appearance_.Running()) {
    appearing_ = false;
    ShowModelNow();
  }
  if (completing_ && !completion_.Running()) {
    // As for a chain end placed on a hidden board: pay out and leave at once. Waiting again
    // would outlast a result object's own time on the scene.
    completing_ = false;
    // The local pointer keeps the item for RemoveItem, whatever happens to this object's own
    // reference during the payout.
    const std::shared_ptr<MargeItem> self = margeItem;
    PayOut();
    if (inventory) inventory->RemoveItem(self);
  }
}

void MargeItemObject::PointerDownEvent(InventorySlot*) {
  if (!margeItem || margeItem->isdone) return;
  if (inventory) inventory->isDragItem = true;
  StartHover();
}

void MargeItemObject::PointerDragEvent(Vec2 dragPos) {
  if (!margeItem || margeItem->isdone) return;
  MoveTo(dragPos);
}

void MargeItemObject::CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) {
  if (!margeItem || margeItem->isdone) return;
  // The old group's effect has to end before the list is cleared, because StopMargeEffect walks
  // that same list.
  StopMargeEffect();
  margeSlotList.clear();
  if (!otherSlot || otherSlot == mySlot || !inventory) return;
  const auto& target = otherSlot->GetItem();
  if (!target || target->isdone) return;
  const auto& mine = mySlot ? mySlot->GetItem() : nullptr;
  if (!mine || target->itemDataID != mine->itemDataID) return;
  margeSlotList = inventory->FindAllNearSlotForItemID(otherSlot, mySlot, mine->itemDataID);
  // The list leaves out the dragged item, so one is added to count it.
  const int n = static_cast<int>(margeSlotList.size()) + 1;
  // Trims by the same rule as MergedCount. Four equal items give 3 cells and n = 4, so the last
  // one goes; two give 1 cell and n = 2, and the loop stops once the list is empty. Cutting from
  // the end keeps the drop cell in front.
  for (int drop = (n % 5) % 3; drop > 0 && !margeSlotList.empty(); --drop) margeSlotList.pop_back();
  if (margeSlotList.size() >= 2) StartMargeEffect();
}

// The animation is started through the items' events, which reach the objects that subscribed in
// SetItem.
void MargeItemObject::StartMargeEffect() {
  for (InventorySlot* slot : margeSlotList) {
    if (auto* item = dynamic_cast<MargeItem*>(slot->GetItem().get())) item->OnStartMargeAnimation.Raise();
    slot->Highlight();
  }
}

void MargeItemObject::StopMargeEffect() {
  for (InventorySlot* slot : margeSlotList) {
    // A cell that no longer holds a merge item fails the cast but still loses its highlight.
    if (auto* item = dynamic_cast<MargeItem*>(slot->GetItem().get())) item->OnStopMargeAnimation.Raise();
    slot->UnHighlight();
  }
}

void MargeItemObject::PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) {
  if (!margeItem || margeItem->isdone) return;
  if (inventory) inventory->isDragItem = false;
  StopMargeEffect();
  auto goBack = [&] {
    if (mySlot) MoveTo(mySlot->Owner().WorldPosition());
    StopHover();
  };
  if (!otherSlot || otherSlot == mySlot || !inventory || !mySlot) {
    goBack();
    return;
  }
  const auto& target = otherSlot->GetItem();
  if (target && (target->isdone || dynamic_cast<const ForestItem*>(target.get()))) {
    goBack();
    StopAnimation();
    return;
  }
  // The group belongs to the cell under the pointer; when the release comes over a cell the
  // drag never reported, find that cell's group now.
  if (!margeSlotList.empty() && margeSlotList.front() != otherSlot) {
    CollisionEnterEvent(mySlot, otherSlot);
    // The call above lights the group again, and the drag is already over.
    StopMargeEffect();
  }
  if (margeSlotList.size() < 2) {
    inventory->SwapSlotItem(mySlot, otherSlot);
    StopHover();
    return;
  }
  PlayerData& player = DataBase::Instance().playerData;
  // Without a heart the drop still counts as a plain move or exchange, and the player is shown the
  // heart window.
  if (!player.IsInfinityHart() && player.Hart() < 1) {
    GameEvent::Instance().OnShowNeedHartUI.Raise();
    inventory->SwapSlotItem(mySlot, otherSlot);
    StopHover();
    return;
  }
  const MargeItemData* data = margeItem->MargeItemData();
  const MargeItemData* next = data ? data->GetNextLevelItemData() : nullptr;
  if (!next) {
    goBack();
    return;
  }
  // Moved first, because MargeItems takes this object's position as the point where the pictures
  // gather.
  MoveTo(otherSlot->Owner().WorldPosition());
  // A copy, so the merge does not depend on a member of an object that leaves the board during it.
  const std::vector<InventorySlot*> group = margeSlotList;
  margeSlotList.clear();
  MargeItems(group, *next);
}

void MargeItemObject::MargeItems(const std::vector<InventorySlot*>& margeSlotArray, const ItemData& nextLevelItemData) {
  if (!inventory || !margeItem) return;
  PlayerData& player = DataBase::Instance().playerData;
  if (!player.IsInfinityHart() && player.Hart() <= 0) return;
  // The heart is spent once per merge, whatever the size of the group.
  if (!player.IsInfinityHart()) player.RemoveHart(1);
  const int m = static_cast<int>(margeSlotArray.size()) + 1;
  const int newItems = NewItemCount(m);
  const std::shared_ptr<MargeItem> self = margeItem;  // the object goes with its cell below
  const ItemData* ownData = self->Data();
  const std::string texture = ownData ? ownData->texture : std::string();
  const Vec2 here = Position();
  FXManager* fx = Fx();
  for (std::size_t i = 0; i < margeSlotArray.size(); ++i) {
    InventorySlot* slot = margeSlotArray[i];
    slot->UnHighlight();
    if (fx) fx->ShowTweenFX(texture, slot->Owner().WorldPosition(), here, MARGE_TWEEN_FX_TIME, false, "HoverObject");
    // The old item leaves before a new one is entered in the same cell. With five merged, the
    // group has 4 cells: the first two receive new items and the other two stay empty.
    inventory->RemoveItem(slot->GetItem());
    if (static_cast<int>(i) < newItems) {
      std::shared_ptr<Item> made = nextLevelItemData.CreateItem();
      inventory->AddItem(made, slot->x, slot->y);
      // Raised after AddItem, since only an object bound through SetItem listens for it.
      made->OnShowModel.Raise(SHOW_MODEL_DELAY);
    }
  }
  if (fx) fx->ShowSpriteFX(texture, here, SPRITE_EFFECT_TIME, "HoverObject");
  inventory->RemoveItem(self);
}

void MargeItemObject::ShowModel(float delay) {
  // An inactive object returns before hiding, so its model is not left waiting for a routine.
  if (!Owner().ActiveInHierarchy()) return;
  HideModel();
  appearing_ = true;
  appearance_ = StartRoutine(CShowModel(delay));
}

Routine MargeItemObject::CShowModel(float delay) {
  co_await Seconds(delay);
  GameEvent& hub = GameEvent::Instance();
  // Only the effect depends on the home page; the sound is raised either way.
  if (hub.IsHomePageShown())
    if (FXManager* fx = Fx())
      fx->ShowFX(margeItem && LevelOf(*margeItem) <= 0 ? FXType::FX_Marge1 : FXType::FX_Marge2, Position(), 1.0f);
  hub.OnPlaySound.Raise("Marge");
  co_await Seconds(0.5f);
  appearing_ = false;
  ShowModelNow();
}

// An active object plays the timed flight; an inactive one pays out and leaves within this call.
void MargeItemObject::RunCompletion() {
  if (Owner().ActiveInHierarchy()) {
    completing_ = true;
    completion_ = StartRoutine(CCompleteEvent());
    return;
  }
  const std::shared_ptr<MargeItem> self = margeItem;
  PayOut();
  if (inventory) inventory->RemoveItem(self);
}

Routine MargeItemObject::CCompleteEvent() {
  co_await Seconds(COMPLE_EVENT_DELAY);
  // Starts as the object's own position, which stays in place when no target answers, so the
  // picture then flies nowhere.
  Vec2 target = Position();
  if (!TargetPosition(target)) LogWarning("MargeItemObject: no target for the finished chain; it pays out in place");
  if (FXManager* fx = Fx()) {
    const ItemData* data = margeItem ? margeItem->Data() : nullptr;
    fx->ShowTweenFX(data ? data->texture : std::string(), Position(), target, COMPLE_TWEEN_FX_TIME, true, "HoverObject");
  }
  HideModel();
  co_await Seconds(COMPLE_TWEEN_FX_TIME);
  // Cleared before paying, so a later OnEnable does not pay a second time.
  completing_ = false;
  const std::shared_ptr<MargeItem> self = margeItem;
  PayOut();
  if (inventory) inventory->RemoveItem(self);
}

namespace {
// Leaves out untouched when the query has no answer; CCompleteEvent relies on this for its
// fallback position.
bool AskTarget(const Query<Vec2>& query, Vec2& out) {
  const std::optional<Vec2> p = query.Ask();
  if (!p) return false;
  out = *p;
  return true;
}
}  // namespace

bool MargeCarrotObject::TargetPosition(Vec2& out) const { return AskTarget(GameEvent::Instance().GetCarrotTweenPos, out); }
void MargeCarrotObject::PayOut() {
  PlayerData& player = DataBase::Instance().playerData;
  player.SetCarrot(player.Carrot() + 1);
}

bool MargeWaterObject::TargetPosition(Vec2& out) const { return AskTarget(GameEvent::Instance().GetWaterTweenPos, out); }
void MargeWaterObject::PayOut() {
  PlayerData& player = DataBase::Instance().playerData;
  player.SetWater(player.Water() + 1);
}

bool MargeFirewoodObject::TargetPosition(Vec2& out) const {
  return AskTarget(GameEvent::Instance().GetFirewoodTweenPos, out);
}
// Unlike carrots and water, firewood changes no player data here; the payout is left to the
// event's listeners.
void MargeFirewoodObject::PayOut() { GameEvent::Instance().OnMakeMargeFireWood3.Raise(); }

bool MargeFlowerObject::TargetPosition(Vec2& out) const { return AskTarget(GameEvent::Instance().GetFlowerTweenPos, out); }
// Paid through an event, as for firewood.
void MargeFlowerObject::PayOut() { GameEvent::Instance().OnMakeMargeFlower3.Raise(); }

}  // namespace hg
