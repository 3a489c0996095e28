// The spawner component: real-time steps, item spawns, forest growth.
#include "board/ItemSpawner.h"

#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemSpawnerData.h"
#include "core/GameEvent.h"
#include "fx/FXManager.h"
#include "fx/ProgressUI.h"
#include "persistence/DataBase.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {

namespace {
constexpr float kSpawnEffectTime = 1.0f;
}  // namespace

float ItemSpawner::spawnTime() const {
  return DataBase::Instance().playerData.doubleSpeed.IsOn() ? FAST_SPAWN_TIME : IDLE_SPAWN_TIME;
}

void ItemSpawner::OnEnable() {
  // Every switch-on restarts the item timer. The first one happens before Start attaches the
  // player's record, so a stored timer survives a restart of the game.
  runTimeData->spawnDeltaTime = 0;
}

void ItemSpawner::Start() {
  auto& player = DataBase::Instance().playerData;
  // Swapped in before subscribing, so that a step or reset arriving through the listeners already
  // works on the player's timers.
  runTimeData = &player.itemSpawnerData;
  inventory = GameEvent::Instance().GetInventory.Ask();
  if (!inventory) LogWarning("ItemSpawner: no merge board answers; nothing will spawn");
  if (!subscribed_) {
    GameEvent::Instance().OnPassedRealTime.Add(this, &ItemSpawner::PassedRealTime);
    player.doubleSpeed.UpdateIsOn.Add(this, &ItemSpawner::ResetSpawnDeltaTime);
    subscribed_ = true;
  }
}

void ItemSpawner::OnDestroy() { Unsubscribe(); }

// Both events are given this object's address, so the listeners must go before it is destroyed.
// The flag makes a call without a subscription, or a second call, do nothing.
void ItemSpawner::Unsubscribe() {
  if (!subscribed_) return;
  GameEvent::Instance().OnPassedRealTime.Remove(this, &ItemSpawner::PassedRealTime);
  DataBase::Instance().playerData.doubleSpeed.UpdateIsOn.Remove(this, &ItemSpawner::ResetSpawnDeltaTime);
  subscribed_ = false;
}

// Listens to double speed's UpdateIsOn, because time gathered toward one interval would be
// measured against the other: 4 s saved toward 4.5 s would already be worth two items at 1.5 s.
void ItemSpawner::ResetSpawnDeltaTime() { runTimeData->spawnDeltaTime = 0; }

void ItemSpawner::PassedRealTime(float deltaTime) {
  if (!std::isfinite(deltaTime)) {
    LogWarning("ItemSpawner: a real-time step that is not a number was ignored");
    lastStep_ = SpawnClock::Step{};
    lastStep_.lost = true;
    return;
  }
  const bool dragging = inventory && inventory->isDragItem;
  // With 4 s on the timer at normal speed, a 6 s step makes 10 s: floor(10 / 4.5) = 2 items are
  // tried and 1 s stays, which the bar then shows as 1 of 4.5.
  lastStep_ = SpawnClock::Advance(
      *runTimeData, deltaTime, dragging, [this] { return spawnTime(); }, [this](int n) { SpawnItem(n); },
      [this](int n) { SpawnForestItem(n); });
  // Neither case moved the timers, so the bar keeps its last values.
  if (lastStep_.lost || lastStep_.fullForest) return;
  sliderMax_ = spawnTime();
  sliderValue_ = runTimeData->spawnDeltaTime;
  if (ProgressUI* bar = slider.Get()) bar->UpdateUI(sliderValue_, sliderMax_);
}

const ItemData* ItemSpawner::GetRandomItemData() const {
  if (!data) return nullptr;
  const bool buffOn = DataBase::Instance().playerData.buff.IsOn();
  return data->Draw(buffOn, Device::Instance().Rng().Range(0.0f, 1.0f));
}

void ItemSpawner::SpawnItem(int count) {
  if (count <= 0 || !inventory) return;
  auto& hub = GameEvent::Instance();
  for (int i = 0; i < count; ++i) {
    // Checked on every pass because placed items use up cells; a full board drops the attempt
    // rather than saving it for later.
    if (inventory->GetReaminingSpace() < 1) continue;
    InventorySlot* slot = inventory->FindEmptySlot();
    if (!slot) continue;
    const ItemData* entry = GetRandomItemData();
    if (!entry) {
      LogWarning("ItemSpawner: the spawn table gave no entry; the spawn was skipped");
      continue;
    }
    inventory->AddItem(entry->CreateItem(), slot->x, slot->y);
    // Items are placed whether or not the home page is shown; only the effect and the sound depend
    // on it.
    if (hub.IsHomePageShown()) {
      if (FXManager* fx = hub.GetFxManager.Ask())
        fx->ShowFX(FXType::FX_ItemSpawn, slot->Owner().WorldPosition(), kSpawnEffectTime);
      hub.OnPlaySound.Raise("Spawn");
    }
  }
}

void ItemSpawner::SpawnForestItem(int count) {
  if (count <= 0 || !inventory || !forestItemData) return;
  for (int i = 0; i < count; ++i) {
    // Fetched afresh on each pass, so that a forest placed a moment ago can be grown from in the
    // next one.
    const auto forests = inventory->GetAllItemForID(forestItemData->id);
    if (forests.empty()) {
      // The first forest lands anywhere, occupied or not.
      const int index = Device::Instance().Rng().Range(0, Inventory::SIZE);
      // The index runs row by row: with a width of 7, index 17 is column 3, row 2.
      inventory->AddItem(forestItemData->CreateItem(), index % Inventory::WIDTH, index / Inventory::WIDTH);
      continue;
    }
    // Grow from the oldest forest outward: the first side cell that is not forest.
    bool placed = false;
    for (const auto& forest : forests) {
      for (InventorySlot* side : inventory->FindSlotsOfSide(forest->x, forest->y)) {
        const auto& occupant = side->GetItem();
        // Only forest blocks growth, whether of this entry or another; a cell holding a different
        // kind of item qualifies as well.
        if (occupant && dynamic_cast<const ForestItem*>(occupant.get())) continue;
        inventory->AddItem(forestItemData->CreateItem(), side->x, side->y);
        placed = true;
        break;
      }
      if (placed) break;
    }
    if (!placed) break;  // the board is all forest: the remaining growths place nothing either
  }
  if (GameEvent::Instance().IsHomePageShown()) GameEvent::Instance().OnPlaySound.Raise("Spawn");
}

}  // namespace hg
