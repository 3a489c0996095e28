/*
 * Resolves an item's catalogue entry on first use and rebuilds stored items by kind name or,
 * lacking one, through the entry with their id.
 */
#include "board/Item.h"

#include "persistence/DataBase.h"
#include "platform/Device.h"

namespace hg {

const ItemData* Item::Data() {
  // A failed lookup leaves data_ null, so the next call asks the catalogue again.
  if (!data_) data_ = DataBase::Instance().GetItemDataForID(itemDataID);
  return data_;
}

std::shared_ptr<Item> Item::CreateStored(std::string_view type) {
  if (type == "MargeItem") return std::make_shared<MargeItem>();
  if (type == "ForestItem") return std::make_shared<ForestItem>();
  if (type == "PoketItem") return std::make_shared<PoketItem>();
  if (type == "SlotItem") return std::make_shared<SlotItem>();
  if (type == "MagicItem") return std::make_shared<MagicItem>();
  if (type == "FullItem") return std::make_shared<FullItem>();
  return nullptr;
}

std::shared_ptr<Item> Item::CreateStoredForID(int itemDataID) {
  const ItemData* data = DataBase::Instance().GetItemDataForID(itemDataID);
  if (!data) return nullptr;
  // The kind name goes through CreateStored purely as a membership test; the object made there is
  // dropped and the bound item is returned.
  auto item = data->CreateItem();
  // Only board kinds belong in the board's list.
  if (item && !CreateStored(item->StoredType())) return nullptr;
  return item;
}

const MargeItemData* PoketItem::GetSpawnItemData() {
  const auto* data = PoketItemData();
  if (!data || data->spawnItemDataArray.empty()) return nullptr;
  const int n = static_cast<int>(data->spawnItemDataArray.size());
  return data->spawnItemDataArray[Device::Instance().Rng().Range(0, n)];
}

}  // namespace hg
