/*
 * Gives each catalogue kind its matching stored record; it lives here because make_shared needs
 * the complete Item classes.
 */
#include "board/ItemData.h"

#include "board/Item.h"

namespace hg {

// Passing *this stores this entry's address in the item, so the entry must outlive it.
std::shared_ptr<Item> MargeItemData::CreateItem() const { return std::make_shared<MargeItem>(*this); }
std::shared_ptr<Item> ForestItemData::CreateItem() const { return std::make_shared<ForestItem>(*this); }
std::shared_ptr<Item> PoketItemData::CreateItem() const { return std::make_shared<PoketItem>(*this); }
std::shared_ptr<Item> SlotItemData::CreateItem() const { return std::make_shared<SlotItem>(*this); }
std::shared_ptr<Item> MagicItemData::CreateItem() const { return std::make_shared<MagicItem>(*this); }
std::shared_ptr<Item> FullItemData::CreateItem() const { return std::make_shared<FullItem>(*this); }

}  // namespace hg
