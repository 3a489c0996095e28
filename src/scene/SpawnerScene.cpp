/*
 * Assembles the item spawner for the home page and gives it all it reads. The spawn table is
 * loaded into a component on the spawner's own object, and the spawner then keeps a plain pointer
 * to that table. A thin progress bar is hung under the board and handed to the spawner as its
 * display. A refused table or a catalogue without a forest item is only logged, and building
 * carries on.
 */
#include "scene/SpawnerScene.h"

#include "board/FullItemObject.h"
#include "board/ForestItemObject.h"
#include "board/Inventory.h"
#include "board/ItemData.h"
#include "board/ItemSpawner.h"
#include "board/MagicItemObject.h"
#include "board/PoketItemObject.h"
#include "board/SlotItemObject.h"
#include "fx/ProgressUI.h"
#include "persistence/DataAssetDir.h"
#include "persistence/DataBase.h"
#include "platform/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace hg {

void RegisterSpawnTemplates() {
  RegisterForestItemTemplate();
  RegisterPoketItemTemplate();
  RegisterSlotItemTemplate();
  RegisterMagicItemTemplate();
  RegisterFullItemTemplate();
}

const ForestItemData* FindForestItemData() {
  // Entries are told apart by their type, and the first match in catalogue order wins. The pointer
  // leads into the catalogue's own entry, so the caller must not delete it.
  for (const auto& entry : DataBase::Instance().GetAllItemData())
    if (auto* forest = dynamic_cast<const ForestItemData*>(entry.get())) return forest;
  return nullptr;
}

ItemSpawner& BuildSpawner(SceneObject& parent, Inventory& board, const SpawnerLayout& layout) {
  RegisterSpawnTemplates();
  SceneObject& object = parent.CreateChild("ItemSpawner");
  auto& asset = object.AddComponent<SpawnTableAsset>();
  // A returned value is the reason for refusal; no value means the table loaded.
  if (auto e = ItemSpawnerData::LoadFile(DataAssetDir() / ItemSpawnerData::FILE_NAME, DataBase::Instance(),
                                         asset.table)) {
    asset.error = *e;
    LogError("spawn table refused: " + *e);
  }

  // The thin bar toward the next item, floating just above the board.
  SceneObject& bar = board.Owner().CreateChild("SpawnSlider");
  bar.AddComponent<UIRect>().sizeDelta = layout.sliderSize;
  bar.AddComponent<FollowWorldUI>().worldOffset = layout.sliderOffset;
  auto& slider = bar.AddComponent<Slider>();
  slider.interactable = false;
  slider.showHandle = false;
  // The bar only displays progress, so it takes no pointer input.
  slider.raycastTarget = false;
  slider.fillTop = {255, 214, 130, 255};
  slider.fillBottom = {246, 170, 90, 255};
  auto& progress = bar.AddComponent<ProgressUI>();
  progress.slider = slider;

  auto& spawner = object.AddComponent<ItemSpawner>();
  spawner.data = &asset.table;
  spawner.forestItemData = FindForestItemData();
  if (!spawner.forestItemData) LogWarning("the catalogue has no forest item; the forest will not grow");
  spawner.slider = progress;
  return spawner;
}

}  // namespace hg
