#pragma once
// A forest item: it grows over the board by itself and is cleared by quick taps. Each tap
// must come within 1.3 s of the previous one, or the count starts over; the clearing tap
// takes the forest away and, with a chance of 30 %, leaves a slot item in its cell.
#include <memory>

#include "board/ItemObject.h"
#include "platform/ObjectRef.h"
#include "platform/Routine.h"

namespace hg {

class ForestItem;
class Inventory;
class ProgressUI;
class UIRect;

// Keeps a screen control (its UIRect) over a point of the world: the position of the
// object it sits on plus `worldOffset`. Used for the labels and bars that float over items.
class FollowWorldUI : public Component {
 public:
  Vec2 worldOffset;
  // Places the control now (also done every frame).
  void Follow();

 protected:
  void OnEnable() override { Follow(); }
  void LateUpdate(float) override { Follow(); }
};

class ForestItemObject : public ItemObject {
 public:
  static constexpr float SLOT_ITEM_SPAWN_PERCENT = 30.0f;
  // The tap-count display: the model wobbles this long, then the count waits this long.
  static constexpr float TOUCH_ANIMATION_TIME = 0.3f;
  static constexpr float TOUCH_RESET_TIME = 1.0f;
  static constexpr float WHITE_FLASH_TIME = 0.1f;

  std::shared_ptr<ForestItem> forestItem;
  // Taps still needed; not stored, full whenever the object is made.
  int remainingTouchCount = 0;
  // The object's own taken flag, set by the clearing tap.
  bool isdone = false;
  // The tap progress bar over the item and the white overlay (set by the template).
  ObjectRef<ProgressUI> progressUI;
  ObjectRef<SceneObject> whiteFlash;
  Inventory* inventory = nullptr;

  void SetItem(std::shared_ptr<Item> item) override;
  std::shared_ptr<Item> BoundItem() const override;
  void Unbind() override;
  void PointerDownEvent(InventorySlot* mySlot) override;
  void PointerDragEvent(Vec2) override {}
  void PointerUpEvent(InventorySlot*, InventorySlot*) override {}
  void CollisionEnterEvent(InventorySlot*, InventorySlot*) override {}

  int MaxTouchCount() const;
  bool IsShowingProgress() const;
  bool IsFlashing() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine DisplayTouchCount();
  Routine WhiteFlash();
  RoutineHandle touchRoutine_;
  RoutineHandle flashRoutine_;
  std::shared_ptr<ForestItem> subscribed_;
};

// The forest item's template: the common item body plus the progress bar and the white
// overlay. Registered under "ForestItemObject".
void RegisterForestItemTemplate();

}  // namespace hg
