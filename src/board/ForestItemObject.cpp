// The forest item: tap counting, the progress bar and white flash, clearing.
#include "board/ForestItemObject.h"

#include "board/BoardTemplates.h"
#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemModel.h"
#include "core/GameEvent.h"
#include "fx/ProgressUI.h"
#include "platform/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace hg {

// --- FollowWorldUI ---

void FollowWorldUI::Follow() {
  // Both anchors sit on one corner, so the rectangle keeps its own size and its position is
  // measured from there. The offset is added in world units before projection. Without a UIRect or
  // a parent nothing moves.
  UIRect* rect = Owner().GetComponent<UIRect>();
  SceneObject* anchor = Owner().Parent();
  if (!rect || !anchor) return;
  const Vec2 screen = Camera::Main().WorldToScreen(anchor->WorldPosition() + worldOffset);
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = screen;
}

// --- ForestItemObject ---

void ForestItemObject::Start() {
  // An inventory that is already set is kept. PointerDownEvent repeats this lookup in case none
  // was available here.
  if (!inventory) inventory = GameEvent::Instance().GetInventory.Ask();
}

void ForestItemObject::OnDestroy() { Unbind(); }

// Lets go of the previous item first, so it cannot call this object later. Null or an item of
// another kind leaves the object unbound. The touch count comes last because MaxTouchCount reads
// forestItem.
void ForestItemObject::SetItem(std::shared_ptr<Item> item) {
  Unbind();
  forestItem = std::dynamic_pointer_cast<ForestItem>(item);
  if (!forestItem) return;
  forestItem->OnHideModel.Add(static_cast<ItemObject*>(this), &ItemObject::HideModel);
  subscribed_ = forestItem;
  remainingTouchCount = MaxTouchCount();
}

std::shared_ptr<Item> ForestItemObject::BoundItem() const { return forestItem; }

// Calling it twice does no harm. The Remove arguments have to match those given to Add, including
// the cast, or the handler would stay registered.
void ForestItemObject::Unbind() {
  if (!subscribed_) return;
  subscribed_->OnHideModel.Remove(static_cast<ItemObject*>(this), &ItemObject::HideModel);
  subscribed_.reset();
}

// Gives 0 without an item or its data, and then the first tap clears.
int ForestItemObject::MaxTouchCount() const {
  const ForestItemData* data = forestItem ? forestItem->ForestItemData() : nullptr;
  return data ? data->maxTouchCount : 0;
}

bool ForestItemObject::IsShowingProgress() const {
  const ProgressUI* bar = progressUI.Get();
  return bar && bar->Owner().ActiveSelf();
}

bool ForestItemObject::IsFlashing() const {
  const SceneObject* flash = whiteFlash.Get();
  return flash && flash->ActiveSelf();
}

// With a maximum of 3, the first two taps lower the count to 2 and 1 and show the feedback; the
// third finds t at 1 and clears. `isdone` turns away further taps once clearing has begun.
void ForestItemObject::PointerDownEvent(InventorySlot* mySlot) {
  if (isdone || !forestItem || !mySlot) return;
  if (!inventory) inventory = GameEvent::Instance().GetInventory.Ask();
  const int t = remainingTouchCount;
  remainingTouchCount = t - 1;
  // A forest that needs one tap or fewer (also a catalogue entry of 0) clears on this one.
  if (t <= 1) {
    isdone = true;
    // Otherwise the waiting routine could still run and refill the count.
    touchRoutine_.Stop();
    if (ProgressUI* bar = progressUI.Get()) bar->Owner().SetActive(false);
    // Rolled before knowing whether anything can drop, so each clearing uses one random number
    // either way.
    const float roll = Device::Instance().Rng().Range(0.0f, 100.0f);
    const ForestItemData* data = forestItem->ForestItemData();
    const ItemData* leave = data ? data->slotItemData : nullptr;
    Inventory* board = inventory;
    const int x = mySlot->x, y = mySlot->y;
    if (!board) return;
    // Taking the forest off the board also lets go of this object (removed at the end of
    // the frame), so everything needed afterwards is held locally.
    board->RemoveItem(forestItem);
    // Comes after the removal because the new item goes to the tapped cell, which the forest held
    // until then.
    if (roll <= SLOT_ITEM_SPAWN_PERCENT && leave) board->AddItem(leave->CreateItem(), x, y);
    return;
  }
  // The tap has already been counted; only the feedback and the timed refill are left out.
  if (!Owner().ActiveInHierarchy()) return;
  // Stopping the old routine cancels its pending refill, so quick taps add up and only a long
  // enough pause starts the count over.
  touchRoutine_.Stop();
  touchRoutine_ = StartRoutine(DisplayTouchCount());
  flashRoutine_.Stop();
  flashRoutine_ = StartRoutine(WhiteFlash());
}

// The count is already lowered when this runs: with a maximum of 3, the first tap passes 2, 1 and
// 3 to the bar.
Routine ForestItemObject::DisplayTouchCount() {
  const int max = MaxTouchCount();
  if (ProgressUI* bar = progressUI.Get()) {
    bar->Owner().SetActive(true);
    bar->ProgressBar(static_cast<float>(remainingTouchCount), static_cast<float>(remainingTouchCount - 1),
                     static_cast<float>(max));
  }
  StartAnimation();
  co_await Seconds(TOUCH_ANIMATION_TIME);
  StopAnimation();
  co_await Seconds(TOUCH_RESET_TIME);
  // The bar is looked up again because it may have gone during the waits.
  if (ProgressUI* bar = progressUI.Get()) bar->Owner().SetActive(false);
  remainingTouchCount = max;
}

// Runs apart from the bar's routine, so the flash ends on its own time.
Routine ForestItemObject::WhiteFlash() {
  if (SceneObject* flash = whiteFlash.Get()) flash->SetActive(true);
  co_await Seconds(WHITE_FLASH_TIME);
  if (SceneObject* flash = whiteFlash.Get()) flash->SetActive(false);
}

// --- template ---

void RegisterForestItemTemplate() {
  RegisterTemplate("ForestItemObject", [](SceneObject& parent) -> SceneObject& {
    SceneObject& root = BuildItemBody(parent, "ForestItemObject");
    auto& object = root.AddComponent<ForestItemObject>();

    // The white overlay: a soft white disc over the picture, shown for a blink per tap.
    SceneObject& flash = root.CreateChild("WhiteFlash");
    auto& white = flash.AddComponent<SpriteRenderer>("shape:circle", Vec2{1.3f, 1.3f}, "Item", 5);
    white.color = {255, 255, 255, 190};
    // Starts hidden; WhiteFlash() switches it on for a tap.
    flash.SetActive(false);
    object.whiteFlash = flash;

    // The tap progress bar floating just above the item.
    SceneObject& barObject = root.CreateChild("ProgressUI");
    auto& rect = barObject.AddComponent<UIRect>();
    rect.sizeDelta = {130, 30};
    auto& follow = barObject.AddComponent<FollowWorldUI>();
    // The picture reaches 0.625 above its centre (half of 1.25), so 0.72 puts the bar's centre
    // just past its edge.
    follow.worldOffset = {0, 0.72f};
    auto& slider = barObject.AddComponent<Slider>();
    // The slider only displays progress: it takes no input and leaves taps to what lies behind it.
    slider.interactable = false;
    slider.showHandle = false;
    slider.raycastTarget = false;
    slider.fillTop = {150, 220, 120, 255};
    slider.fillBottom = {96, 180, 80, 255};
    SceneObject& labelObject = barObject.CreateChild("Text");
    labelObject.AddComponent<UIRect>().Stretch();
    auto& label = labelObject.AddComponent<Label>("", 22, Color{255, 255, 255, 255});
    label.outlineWidth = 2;
    label.outlineColor = {60, 90, 40, 255};
    auto& bar = barObject.AddComponent<ProgressUI>();
    bar.slider = slider;
    bar.text = label;
    bar.fillSceond = 6;  // a quick fill: the next tap may come at once
    // Hidden until DisplayTouchCount() activates it on a tap that does not clear the forest.
    barObject.SetActive(false);
    object.progressUI = bar;
    return root;
  });
}

}  // namespace hg
