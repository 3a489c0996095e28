#pragma once
// Catalogue entries of the board items, one kind per item family. Entries are read-only
// and shared by every item of their kind; the catalogue (persistence/DataBase.h) owns them.
// In the catalogue file each entry is an object tagged with "$type" (the kind's name); the
// references between entries (a chain's levels, a forest's slot item, ...) are written as
// catalogue ids and resolved when the catalogue loads.
#include <memory>
#include <string>
#include <vector>

namespace hg {

class Item;
class MargeItemData;

// ItemData's ItemType: the entry's kind label; the game's logic does not read it.
enum class ItemType : int {
  Marge = 0,
  Special = 1,
  Event = 2,
  RandomBox = 3,
};

class ItemData {
 public:
  virtual ~ItemData() = default;

  int id = 0;
  ItemType type = ItemType::Marge;
  std::string itemObject;  // name of the object template made for the item
  std::string texture;     // picture key ("emoji:🥕", "figure:...")

  // A new stored record of this entry's item kind, bound to this entry.
  virtual std::shared_ptr<Item> CreateItem() const = 0;
  // The kind's name as the catalogue file tags it ("MargeItemData", ...).
  virtual const char* KindName() const = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("itemObject", itemObject);
    v("texture", texture);
  }
};

class MargeItemData : public ItemData {
 public:
  int level = 0;  // 0, 1 or 2
  // The whole chain, indexed by level; every entry of a chain holds the same list.
  std::vector<const MargeItemData*> levelDataArray;

  // The entry one level up; nullptr at the chain end.
  const MargeItemData* GetNextLevelItemData() const {
    const auto next = static_cast<std::size_t>(level) + 1;
    return level >= 0 && next < levelDataArray.size() ? levelDataArray[next] : nullptr;
  }

  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "MargeItemData"; }

  template <class V>
  void Fields(V& v) {
    ItemData::Fields(v);
    v("level", level);
  }
};

class ForestItemData : public ItemData {
 public:
  int maxTouchCount = 0;                   // taps needed to clear the forest
  const ItemData* slotItemData = nullptr;  // left behind with a 30 % chance

  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "ForestItemData"; }

  template <class V>
  void Fields(V& v) {
    ItemData::Fields(v);
    v("maxTouchCount", maxTouchCount);
  }
};

class PoketItemData : public ItemData {
 public:
  int spawnAmount = 0;    // cells of the opening show, the pocket's own included
  int maxTouchCount = 0;  // taps needed to open the pocket
  std::vector<const MargeItemData*> spawnItemDataArray;  // candidates; the next level is paid out

  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "PoketItemData"; }

  template <class V>
  void Fields(V& v) {
    ItemData::Fields(v);
    v("spawnAmount", spawnAmount);
    v("maxTouchCount", maxTouchCount);
  }
};

class SlotItemData : public ItemData {
 public:
  // One row of the prize table: a win puts three items of itemData on the board.
  struct Slot {
    const ItemData* itemData = nullptr;
    int weight = 0;
    std::string texture;  // the reel symbol
  };
  std::vector<Slot> slotArray;  // at least three rows

  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "SlotItemData"; }
};

class MagicItemData : public ItemData {
 public:
  int spawnAmount = 0;  // cells highlighted around the target; at least 5

  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "MagicItemData"; }

  template <class V>
  void Fields(V& v) {
    ItemData::Fields(v);
    v("spawnAmount", spawnAmount);
  }
};

class FullItemData : public ItemData {
 public:
  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "FullItemData"; }
};

}  // namespace hg
