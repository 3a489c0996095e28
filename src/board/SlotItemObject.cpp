// The slot item and its machine.
#include "board/SlotItemObject.h"

#include <algorithm>

#include "board/BoardTemplates.h"
#include "board/ForestItemObject.h"
#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemSpawnerData.h"
#include "core/GameEvent.h"
#include "fx/FXManager.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"

namespace hg {

namespace {
constexpr const char* kShowLayer = "HoverObject";
constexpr float kEffectTime = 1.0f;
constexpr int kReelCount = 3;
// Turns the spinning reels through the machine's symbols while they are shown.
class ReelSpinner : public Component {
 public:
  // Set by the template right after the component is added; while it is null, or its item or table
  // is missing, the reels keep their last picture.
  SlotItemObject* machine = nullptr;
  std::vector<SpriteRenderer*> reels;
  static constexpr float STEP_TIME = 0.07f;

 protected:
  void Update(float dt) override {
    time_ += dt;
    if (time_ < STEP_TIME) return;
    // The timer restarts from zero instead of keeping the remainder, so a long frame advances the
    // reels by one step and never by several.
    time_ = 0;
    ++step_;
    const SlotItemData* data = machine && machine->slotItem ? machine->slotItem->SlotItemData() : nullptr;
    if (!data || data->slotArray.empty()) return;
    const std::size_t n = data->slotArray.size();
    // Neighbouring reels are two rows apart in the table, and the modulo wraps at its end. With 5
    // rows and step_ at 4, the three reels show rows 4, 1 and 3.
    for (std::size_t i = 0; i < reels.size(); ++i) reels[i]->picture = data->slotArray[(step_ + i * 2) % n].texture;
  }

 private:
  float time_ = 0;
  std::size_t step_ = 0;
};

}  // namespace

// The result points into data.slotArray, so it holds only as long as that table lives unchanged. A
// negative index from the draw becomes nullptr, which callers must check.
const SlotItemData::Slot* GetRandomSlot(const SlotItemData& data, float r) {
  std::vector<float> weights;
  weights.reserve(data.slotArray.size());
  for (const auto& row : data.slotArray) weights.push_back(static_cast<float>(row.weight));
  const int index = DrawWeightedIndex(weights, r);
  return index < 0 ? nullptr : &data.slotArray[static_cast<std::size_t>(index)];
}

const SlotItemData::Slot* GetRandomSlot(const SlotItemData& data) {
  return GetRandomSlot(data, Device::Instance().Rng().Range(0.0f, 1.0f));
}

void SlotItemObject::Start() { TakeReferences(); }

// Fills only the references still missing. The pointer handlers call it again because an earlier
// request may have come back empty, and they still test for null afterwards.
void SlotItemObject::TakeReferences() {
  if (!inventory) inventory = GameEvent::Instance().GetInventory.Ask();
  if (!fXManager) fXManager = GameEvent::Instance().GetFxManager.Ask();
}

void SlotItemObject::OnDestroy() {
  Unbind();
  // A machine taken away before its outcome (forest grew over its cell) leaves its partners
  // standing: they show again instead of staying hidden.
  if (!isPlaying || !inventory || inventory->IsDestroyed()) return;
  // Each partner is looked up again by its own coordinates and must still be the item in that
  // cell. Items already removed by an outcome, or replaced by others, are therefore left alone.
  for (const auto& item : machineItems_) {
    if (!item || item == slotItem) continue;
    InventorySlot* cell = inventory->SlotAt(item->x, item->y);
    if (cell && cell->GetItem() == item && cell->itemObject) cell->itemObject->ShowModelNow();
  }
}

// The old subscriptions go first, so binding again cannot leave two items driving this object. An
// item of another type leaves slotItem null, and Blocked() then turns down all input.
void SlotItemObject::SetItem(std::shared_ptr<Item> item) {
  Unbind();
  slotItem = std::dynamic_pointer_cast<SlotItem>(item);
  if (!slotItem) return;
  // Events are registered with the base pointer and base methods; Unbind() has to pass the same
  // pair to find them again.
  auto* self = static_cast<ItemObject*>(this);
  slotItem->OnHideModel.Add(self, &ItemObject::HideModel);
  slotItem->OnStartMargeAnimation.Add(self, &ItemObject::StartAnimation);
  slotItem->OnStopMargeAnimation.Add(self, &ItemObject::StopAnimation);
  subscribed_ = slotItem;
}

std::shared_ptr<Item> SlotItemObject::BoundItem() const { return slotItem; }

// Works from subscribed_ and not from slotItem, so a second call does nothing and BoundItem()
// still answers after the events are released.
void SlotItemObject::Unbind() {
  if (!subscribed_) return;
  auto* self = static_cast<ItemObject*>(this);
  subscribed_->OnHideModel.Remove(self, &ItemObject::HideModel);
  subscribed_->OnStartMargeAnimation.Remove(self, &ItemObject::StartAnimation);
  subscribed_->OnStopMargeAnimation.Remove(self, &ItemObject::StopAnimation);
  subscribed_.reset();
}

// Guards the pointer handlers. Once Play() has set isPlaying, the item can no longer be dragged,
// swapped or matched while its machine runs.
bool SlotItemObject::Blocked() const { return isPlaying || !slotItem || slotItem->isdone; }

void SlotItemObject::PointerDownEvent(InventorySlot*) {
  if (Blocked()) return;
  TakeReferences();
  if (inventory) inventory->isDragItem = true;
  StartHover();
  StartAnimation();
}

void SlotItemObject::PointerDragEvent(Vec2 dragPos) {
  if (Blocked()) return;
  MoveTo(dragPos);
}

// Partners are animated through their items' events, which their own board objects listen to. The
// dragged item is left out because PointerDownEvent() has already started its animation.
void SlotItemObject::StartMargeAnimation() {
  if (Blocked()) return;
  for (InventorySlot* slot : foundSlotList) {
    auto* other = dynamic_cast<SlotItem*>(slot->GetItem().get());
    if (other && other != slotItem.get()) other->OnStartMargeAnimation.Raise();
  }
}

void SlotItemObject::StopMargeAnimation() {
  if (Blocked()) return;
  for (InventorySlot* slot : foundSlotList) {
    auto* other = dynamic_cast<SlotItem*>(slot->GetItem().get());
    if (other && other != slotItem.get()) other->OnStopMargeAnimation.Raise();
  }
}

// Rebuilds the match for the cell now under the drag. The old partners must be stopped before the
// list is cleared, since the list is the only record of who is animating. Without a match the list
// stays empty, and PointerUpEvent() relies on that to tell a merge from a plain move.
void SlotItemObject::CollisionEnterEvent(InventorySlot* mySlot, InventorySlot* otherSlot) {
  if (Blocked() || !mySlot) return;
  TakeReferences();
  StopMargeAnimation();
  foundSlotList.clear();
  const auto& target = otherSlot ? otherSlot->GetItem() : nullptr;
  const auto& own = mySlot->GetItem();
  if (otherSlot != mySlot && target && !target->isdone && own && target->itemDataID == own->itemDataID && inventory)
    foundSlotList = inventory->FindAllNearSlotForItemID(otherSlot, mySlot, own->itemDataID, 3);
  // A machine needs three cells: the drop cell, the item's own cell and one more. Two equal items
  // alone give no preview here and no machine on release.
  if (foundSlotList.size() > 2) StartMargeAnimation();
}

// Ends the drag in one of four ways: back home when released on no cell or its own, back home from
// a finished or forest item, a machine when the last collision found three cells, and otherwise an
// exchange of the two cells.
void SlotItemObject::PointerUpEvent(InventorySlot* mySlot, InventorySlot* otherSlot) {
  if (Blocked() || !mySlot) return;
  TakeReferences();
  if (inventory) inventory->isDragItem = false;
  if (!otherSlot || otherSlot == mySlot) {
    MoveTo(mySlot->Owner().WorldPosition());
    StopHover();
    StopAnimation();
    StopMargeAnimation();
    return;
  }
  const auto& target = otherSlot->GetItem();
  if (target && (target->isdone || dynamic_cast<const ForestItem*>(target.get()))) {
    MoveTo(mySlot->Owner().WorldPosition());
    StopHover();
    StopAnimation();
    return;
  }
  if (target && foundSlotList.size() > 2) {
    StartRoutine(Play(otherSlot));
    return;
  }
  // Copied before the exchange, so the loop below still has the partners' cells whatever happens
  // to this object's own list.
  const std::vector<InventorySlot*> found = foundSlotList;
  if (inventory) inventory->SwapSlotItem(mySlot, otherSlot);
  // The exchange rebuilt this cell's object; the partners found on the way stop animating.
  for (InventorySlot* slot : found) {
    auto* other = dynamic_cast<SlotItem*>(slot->GetItem().get());
    if (other && other != slotItem.get()) other->OnStopMargeAnimation.Raise();
  }
}

// Runs up to the moment the machine appears; the button press continues from there. isPlaying is
// set before the wait, so no drag can interfere during the half second.
Routine SlotItemObject::Play(InventorySlot* otherSlot) {
  // 1. The machine starts at the drop cell.
  isPlaying = true;
  StopHover();
  StopAnimation();
  HideModel();
  MoveTo(otherSlot->Owner().WorldPosition());
  // 2. The row it stands on.
  const std::vector<InventorySlot*> line =
      inventory ? inventory->FindNearSlotOfLine(otherSlot->x, otherSlot->y, 3) : std::vector<InventorySlot*>{};
  // 3. The three slot items vanish from view (they stay on the board until the outcome).
  machineItems_.clear();
  for (InventorySlot* slot : foundSlotList) {
    const auto& item = slot->GetItem();
    // One entry is stored per cell, even an empty one, so index i here matches index i of
    // foundSlotList; SpawnEmpty() depends on that pairing.
    machineItems_.push_back(item);
    if (item) item->OnHideModel.Raise();
  }
  // 4. Bursts over the row.
  for (InventorySlot* slot : line)
    if (fXManager) fXManager->ShowFX(FXType::FX_Marge1, slot->Owner().WorldPosition(), kEffectTime);
  // Stored before the wait, so that OnEnable() knows where to bring up the machine if the routine
  // never gets past it.
  dropSlot_ = otherSlot;
  co_await Seconds(0.5f);
  ShowMachine();
}

void SlotItemObject::OnEnable() {
  if (isPlaying && !machineShown_ && dropSlot_ && slotItem && !slotItem->isdone) ShowMachine();
}

// Reached from Play() or from OnEnable(), whichever comes first. The machineShown_ guard matters
// because the reel shift is added to the current position: a second pass would move the reels
// twice.
void SlotItemObject::ShowMachine() {
  if (machineShown_ || !dropSlot_) return;
  machineShown_ = true;
  InventorySlot* otherSlot = dropSlot_;
  // 5. The machine with its button; the reels spin until the button is pressed.
  if (SceneObject* ui = SlotItemUI.Get()) {
    // The button sits above the machine, or under it on the top row.
    if (auto* follow = ui->GetComponent<FollowWorldUI>())
      follow->worldOffset = {0, otherSlot->y >= Inventory::HEIGHT - 1 ? -0.85f : 0.85f};
    ui->SetActive(true);
  }
  reelShift_ = {};
  // With the default spacing, column 5 shifts the reels by -0.35 and column 0 by +0.35; columns
  // between them keep a zero shift.
  if (otherSlot->x == 5) reelShift_ = Vec2{-spacing.x, -spacing.y};
  if (otherSlot->x == 0) reelShift_ = spacing;
  // Both sets move together, so the stopped reels later appear exactly where the spinning ones
  // were.
  for (SceneObject* reels : {slotItemAnim2.Get(), slotItemResult.Get()})
    if (reels) reels->GetTransform().position = reels->GetTransform().position + reelShift_;
  if (SceneObject* spin = slotItemAnim2.Get()) spin->SetActive(true);
}

void SlotItemObject::OnSlotItemUIClickEnvet() {
  if (!isPlaying || !slotItem || slotItem->isdone) return;
  // Marked done before the draw: a second press returns above, and OnEnable() will not raise the
  // machine again.
  slotItem->isdone = true;
  if (SceneObject* spin = slotItemAnim2.Get()) spin->SetActive(false);
  if (SceneObject* ui = SlotItemUI.Get()) ui->SetActive(false);
  // A roll up to and including 50 wins, so 30 pays out and 70 ends empty, despite what the
  // constant's name suggests.
  const float roll = Device::Instance().Rng().Range(0.0f, 100.0f);
  if (roll <= SLOT_EMPTHY_PERCENT)
    StartRoutine(SpawnItems());
  else
    StartRoutine(SpawnEmpty());
}

Routine SlotItemObject::SpawnItems() {
  outcome_ = Outcome::Win;
  const SlotItemData* data = slotItem ? slotItem->SlotItemData() : nullptr;
  won_ = data ? GetRandomSlot(*data) : nullptr;
  if (!won_) {
    LogWarning("SlotItemObject: the prize table is empty; the machine gives nothing");
    co_return;
  }
  // 1. Three equal symbols.
  for (SpriteRenderer* reel : slotItemRenderers) reel->picture = won_->texture;
  if (SceneObject* result = slotItemResult.Get()) result->SetActive(true);
  co_await Seconds(SLOT_RESULT_TIME);
  // 2. The prizes fly to three free cells, or to the slot items' own cells on a full board.
  prizeSlots_.clear();
  if (inventory && inventory->GetReaminingSpace() > 3) prizeSlots_ = inventory->FindEmptySlot(3);
  if (prizeSlots_.empty()) prizeSlots_ = foundSlotList;
  // The flying picture is the prize item's own texture, or the reel symbol when the row has no
  // item.
  const std::string picture = won_->itemData ? won_->itemData->texture : won_->texture;
  for (InventorySlot* slot : prizeSlots_)
    if (fXManager)
      fXManager->ShowTweenFX(picture, Position(), slot->Owner().WorldPosition(), PRIZE_TWEEN_TIME, true, kShowLayer);
  co_await Seconds(PRIZE_TWEEN_TIME);
  // 3. The slot items leave, the prizes land; the machine goes with its own item.
  Inventory* board = inventory;
  // The board, prize, items and cells are taken into locals because removing the machine's own
  // item also takes away the object whose fields hold them.
  const ItemData* prize = won_->itemData;
  const std::vector<std::shared_ptr<Item>> used = machineItems_;
  const std::vector<InventorySlot*> cells = prizeSlots_;
  if (!board) co_return;
  // Removal comes before landing, since the prize cells may be the very cells these items still
  // occupy.
  for (const auto& item : used)
    if (item) board->RemoveItem(item);
  if (slotItem) board->RemoveItem(slotItem);
  if (prize)
    for (InventorySlot* slot : cells) board->AddItem(prize->CreateItem(), slot->x, slot->y);
}

Routine SlotItemObject::SpawnEmpty() {
  outcome_ = Outcome::Empty;
  const SlotItemData* data = slotItem ? slotItem->SlotItemData() : nullptr;
  // 1. Mixed symbols: rows 0, 1 and 2 twice each, drawn without putting back, so no symbol
  //    shows on more than two reels.
  std::vector<int> pool{0, 0, 1, 1, 2, 2};
  for (SpriteRenderer* reel : slotItemRenderers) {
    if (pool.empty()) break;
    const int at = Device::Instance().Rng().Range(0, static_cast<int>(pool.size()));
    const int row = pool[static_cast<std::size_t>(at)];
    pool.erase(pool.begin() + at);
    if (data && !data->slotArray.empty())
      reel->picture = data->slotArray[std::min<std::size_t>(static_cast<std::size_t>(row), data->slotArray.size() - 1)].texture;
  }
  if (SceneObject* result = slotItemResult.Get()) result->SetActive(true);
  co_await Seconds(SLOT_RESULT_TIME);
  // 2. The three slot items vanish for nothing.
  Inventory* board = inventory;
  if (!board) co_return;
  const std::vector<std::shared_ptr<Item>> used = machineItems_;
  for (std::size_t i = 0; i < used.size() && i < foundSlotList.size(); ++i) {
    if (!used[i]) continue;
    // The position is read before the item leaves, and the burst is then played at the saved spot.
    const Vec2 at = foundSlotList[i]->Owner().WorldPosition();
    board->RemoveItem(used[i]);
    if (fXManager) fXManager->ShowFX(FXType::FX_Empty, at, kEffectTime);
  }
  const auto own = slotItem;
  // The machine's own item normally leaves in the loop above; it is removed here only if the board
  // still lists it.
  if (own && board->itemList && std::find(board->itemList->begin(), board->itemList->end(), own) != board->itemList->end()) {
    board->RemoveItem(own);
    if (fXManager) fXManager->ShowFX(FXType::FX_Empty, Position(), kEffectTime);
  }
}

void RegisterSlotItemTemplate() {
  RegisterTemplate("SlotItemObject", [](SceneObject& parent) -> SceneObject& {
    SceneObject& root = BuildItemBody(parent, "SlotItemObject");
    auto& object = root.AddComponent<SlotItemObject>();

    // The machine's cabinet with its reels, drawn above the board while it plays.
    const auto makeReels = [&](const char* name, bool spinning) -> SceneObject& {
      SceneObject& reels = root.CreateChild(name);
      reels.AddComponent<SpriteRenderer>("shape:rounded", Vec2{1.6f, 0.8f}, "HoverObject", 0).color = {255, 236, 200, 255};
      ReelSpinner* spinner = nullptr;
      if (spinning) {
        spinner = &reels.AddComponent<ReelSpinner>();
        spinner->machine = &object;
      }
      for (int i = 0; i < kReelCount; ++i) {
        SceneObject& reel = reels.CreateChild("Reel" + std::to_string(i));
        reel.GetTransform().position = {-0.5f + 0.5f * static_cast<float>(i), 0};
        auto& sprite = reel.AddComponent<SpriteRenderer>("shape:circle", Vec2{0.42f, 0.42f}, "HoverObject", 1);
        if (spinning) spinner->reels.push_back(&sprite);
        if (!spinning) object.slotItemRenderers.push_back(&sprite);
      }
      reels.SetActive(false);
      return reels;
    };
    object.slotItemAnim2 = makeReels("SlotItemAnim2", true);
    object.slotItemResult = makeReels("SlotItemResult", false);

    // The stop button under the machine.
    SceneObject& ui = root.CreateChild("SlotItemUI");
    ui.AddComponent<UIRect>().sizeDelta = {170, 84};
    // Only a starting value: ShowMachine() sets the offset again from the row of the drop cell.
    ui.AddComponent<FollowWorldUI>().worldOffset = {0, -0.85f};
    ui.AddComponent<Panel>(Panel::Fill({255, 140, 110, 255}, {235, 100, 80, 255}, 30));
    auto& button = ui.AddComponent<Button>();
    SceneObject& icon = ui.CreateChild("Icon");
    icon.AddComponent<UIRect>().Stretch(10, 10, 10, 10);
    icon.AddComponent<Image>("emoji:🎰");
    button.onClick.AddListener(object, [&object] { object.OnSlotItemUIClickEnvet(); });
    ui.SetActive(false);
    object.SlotItemUI = ui;
    return root;
  });
}

}  // namespace hg
