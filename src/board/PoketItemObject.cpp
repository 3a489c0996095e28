// The pocket item: tap counting, the opening show and its two chain ends.
#include "board/PoketItemObject.h"

#include <algorithm>
#include <string>

#include "board/BoardTemplates.h"
#include "board/ForestItemObject.h"
#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemModel.h"
#include "board/MargeItemObject.h"
#include "core/GameEvent.h"
#include "fx/FXManager.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRect.h"

namespace hg {

namespace {

constexpr const char* kShowLayer = "HoverObject";
constexpr float kEffectTime = 1.0f;

// Takes a result object away once its chain end has paid out (or, for an entry that is not
// a chain end, once it would have): result objects are never entered on the board, so
// nothing else removes them.
class DiscardAfter : public Component {
 public:
  float seconds = 0;

 protected:
  void Update(float dt) override {
    seconds -= dt;
    if (seconds <= 0 && !Owner().IsDestroyed()) Owner().Destroy();
  }
};

}  // namespace

MargeItemObject* MakeResultChainEnd(const MargeItemData& entry, SceneObject& parent, Vec2 position, float delay) {
  SceneObject* made = Instantiate(entry.itemObject, parent);
  if (!made) return nullptr;
  made->GetTransform().rotation = 0;
  made->SetWorldPosition(position);
  auto* object = made->GetComponent<MargeItemObject>();
  if (!object) {
    LogError("a result object's template '" + entry.itemObject + "' carries no merge item object");
    made->Destroy();
    return nullptr;
  }
  if (object->model) object->model->SetPicture(entry.texture);
  object->COMPLE_EVENT_DELAY = delay;
  // The completion flies for COMPLE_TWEEN_FX_TIME after the delay; keep a margin after it.
  made->AddComponent<DiscardAfter>().seconds = delay + MargeItemObject::COMPLE_TWEEN_FX_TIME + 0.5f;
  object->SetItem(entry.CreateItem());
  // An inactive object pays out at once; it has nothing left to show.
  if (!made->ActiveInHierarchy()) made->Destroy();
  return object;
}

void PoketItemObject::Start() { TakeReferences(); }

void PoketItemObject::TakeReferences() {
  if (!inventory) inventory = GameEvent::Instance().GetInventory.Ask();
  if (!fXManager) fXManager = GameEvent::Instance().GetFxManager.Ask();
}

void PoketItemObject::OnDestroy() { Unbind(); }

void PoketItemObject::SetItem(std::shared_ptr<Item> item) {
  Unbind();
  poketItem = std::dynamic_pointer_cast<PoketItem>(item);
  if (!poketItem) return;
  poketItem->OnHideModel.Add(static_cast<ItemObject*>(this), &ItemObject::HideModel);
  subscribed_ = poketItem;
  remainingTouchCount = MaxTouchCount();
}

std::shared_ptr<Item> PoketItemObject::BoundItem() const { return poketItem; }

void PoketItemObject::Unbind() {
  if (!subscribed_) return;
  subscribed_->OnHideModel.Remove(static_cast<ItemObject*>(this), &ItemObject::HideModel);
  subscribed_.reset();
}

int PoketItemObject::MaxTouchCount() const {
  const PoketItemData* data = poketItem ? poketItem->PoketItemData() : nullptr;
  return data ? data->maxTouchCount : 0;
}

bool PoketItemObject::IsShowingCount() const {
  const Label* label = countText.Get();
  return label && label->Owner().ActiveSelf();
}

void PoketItemObject::PointerDownEvent(InventorySlot* mySlot) {
  if (!poketItem || poketItem->isdone || !mySlot) return;
  TakeReferences();
  const int t = remainingTouchCount;
  remainingTouchCount = t - 1;
  if (t <= 1) {
    poketItem->isdone = true;
    touchRoutine_.Stop();
    if (Label* label = countText.Get()) label->Owner().SetActive(false);
    const PoketItemData* data = poketItem->PoketItemData();
    if (inventory) foundSlotList = inventory->FindNearSlotOfCross(mySlot, data ? data->spawnAmount : 0);
    opening_ = true;
    if (Owner().ActiveInHierarchy())
      StartRoutine(SpawnItems());
    else
      FinishOpening();  // nothing can be shown: it pays out at once
    return;
  }
  if (!Owner().ActiveInHierarchy()) return;
  touchRoutine_.Stop();
  touchRoutine_ = StartRoutine(DisplayTouchCount());
}

Routine PoketItemObject::DisplayTouchCount() {
  if (Label* label = countText.Get()) {
    label->text = std::to_string(remainingTouchCount);
    label->Owner().SetActive(true);
  }
  StartAnimation();
  co_await Seconds(TOUCH_RESET_TIME);
  StopAnimation();
  if (Label* label = countText.Get()) label->Owner().SetActive(false);
  remainingTouchCount = MaxTouchCount();
}

Routine PoketItemObject::SpawnItems() {
  const std::shared_ptr<PoketItem> self = poketItem;
  // 1. The cells of the show light up.
  for (InventorySlot* slot : foundSlotList) slot->Highlight(SLOT_HIGHLIGHT_TIME);
  co_await Seconds(SLOT_HIGHLIGHT_TIME);
  // 2. The pocket opens.
  HideModel();
  spawn_ = self->GetSpawnItemData();
  for (InventorySlot* slot : foundSlotList)
    if (fXManager) fXManager->ShowFX(FXType::FX_Marge2, slot->Owner().WorldPosition(), kEffectTime);
  co_await Seconds(0.5f);
  const MargeItemData* next = spawn_ ? spawn_->GetNextLevelItemData() : nullptr;
  if (!spawn_ || !next) {
    FinishOpening();
    co_return;
  }
  // 3. The drawn item shows in every cell of the show, and bigger on the pocket.
  const Vec2 here = Position();
  for (InventorySlot* slot : foundSlotList) {
    if (slot->GetItem() == self) continue;
    if (fXManager) fXManager->ShowSpriteFX(spawn_->texture, slot->Owner().WorldPosition(), 0.6f, kShowLayer);
  }
  if (fXManager) fXManager->ShowSpriteFX(spawn_->texture, here, 1.0f, kShowLayer);
  co_await Seconds(0.6f);
  // 4. ... and gathers into the pocket.
  for (InventorySlot* slot : foundSlotList) {
    if (slot->GetItem() == self) continue;
    if (fXManager) fXManager->ShowTweenFX(spawn_->texture, slot->Owner().WorldPosition(), here, 0.3f, false, kShowLayer);
  }
  co_await Seconds(0.3f);
  // 5. Bursts where the two chain ends appear.
  const std::size_t results = std::min<std::size_t>(2, foundSlotList.size());
  for (std::size_t i = 0; i < results; ++i)
    if (fXManager) fXManager->ShowFX(FXType::FX_Marge2, foundSlotList[i]->Owner().WorldPosition(), kEffectTime);
  co_await Seconds(0.5f);
  FinishOpening();
}

void PoketItemObject::FinishOpening() {
  if (!opening_) return;
  opening_ = false;
  const std::shared_ptr<PoketItem> self = poketItem;
  if (!self) return;
  if (!spawn_) spawn_ = self->GetSpawnItemData();
  const MargeItemData* next = spawn_ ? spawn_->GetNextLevelItemData() : nullptr;
  if (!next) {
    LogWarning("PoketItemObject: pocket " + std::to_string(self->itemDataID) + " has no chain to pay out");
  } else {
    // 6. Two chain ends, never entered on the board, complete and pay out.
    SceneObject* boardObject = Owner().Parent() ? Owner().Parent() : &Owner();
    const std::size_t results = std::min<std::size_t>(2, foundSlotList.size());
    for (std::size_t i = 0; i < results; ++i)
      MakeResultChainEnd(*next, *boardObject, foundSlotList[i]->Owner().WorldPosition(), RESULT_COMPLE_EVENT_DELAY);
  }
  // 7. The pocket is used up.
  if (inventory) inventory->RemoveItem(self);
}

void PoketItemObject::OnDisable() {
  // Only a switch-off of the page; a destroyed pocket (the forest took its cell) is gone.
  if (IsDestroyed() || Owner().ActiveInHierarchy()) return;
  StopAllRoutines();
  FinishOpening();
}

void RegisterPoketItemTemplate() {
  RegisterTemplate("PoketItemObject", [](SceneObject& parent) -> SceneObject& {
    SceneObject& root = BuildItemBody(parent, "PoketItemObject");
    auto& object = root.AddComponent<PoketItemObject>();
    SceneObject& count = root.CreateChild("CountText");
    count.AddComponent<UIRect>().sizeDelta = {90, 70};
    count.AddComponent<FollowWorldUI>().worldOffset = {0, 0.75f};
    auto& label = count.AddComponent<Label>("", 52, Color{255, 255, 255, 255});
    label.outlineWidth = 4;
    label.outlineColor = {150, 90, 60, 255};
    count.SetActive(false);
    object.countText = label;
    return root;
  });
}

}  // namespace hg
