#pragma once
// Stored records of the items on a board: which catalogue entry an item is and which cell
// holds it. Only itemDataID, x and y are stored, for every kind; the kind itself is stored
// as "$type" (MargeItem, ForestItem, PoketItem, SlotItem, MagicItem, FullItem).
#include <memory>
#include <string_view>

#include "board/ItemData.h"
#include "core/Event.h"

namespace hg {

class Item {
 public:
  Item() = default;
  explicit Item(const ItemData& data) : itemDataID(data.id), data_(&data) {}
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  int itemDataID = 0;
  int x = 0, y = 0;
  // Taken: being consumed or completed; ignores the pointer, refused as a drop target. Not stored.
  bool isdone = false;

  Event<> OnHideModel;       // hide the item's model
  Event<float> OnShowModel;  // play the item's appearance after this delay

  // The catalogue entry: the cached link, else looked up by itemDataID (nullptr when absent).
  const ItemData* Data();
  void SetGrid(int x_, int y_) {
    x = x_;
    y = y_;
  }

  // Storage of the concrete kind.
  virtual const char* StoredType() const = 0;
  static std::shared_ptr<Item> CreateStored(std::string_view type);
  // For an entry stored without a kind: the kind the catalogue entry makes.
  static std::shared_ptr<Item> CreateStoredForID(int itemDataID);

  template <class V>
  void Fields(V& v) {
    v("itemDataID", itemDataID);
    v("x", x);
    v("y", y);
  }

 protected:
  template <class D>
  const D* Typed() {
    return dynamic_cast<const D*>(Data());
  }

  const ItemData* data_ = nullptr;
};

class MargeItem : public Item {
 public:
  MargeItem() = default;
  explicit MargeItem(const hg::MargeItemData& data) : Item(data) {}
  Event<> OnStartMargeAnimation;  // became a member of the merge group under the dragged item
  Event<> OnStopMargeAnimation;   // stopped being one
  const hg::MargeItemData* MargeItemData() { return Typed<hg::MargeItemData>(); }
  const char* StoredType() const override { return "MargeItem"; }
};

class ForestItem : public Item {
 public:
  ForestItem() = default;
  explicit ForestItem(const hg::ForestItemData& data) : Item(data) {}
  const hg::ForestItemData* ForestItemData() { return Typed<hg::ForestItemData>(); }
  const char* StoredType() const override { return "ForestItem"; }
};

class PoketItem : public Item {
 public:
  PoketItem() = default;
  explicit PoketItem(const hg::PoketItemData& data) : Item(data) {}
  const hg::PoketItemData* PoketItemData() { return Typed<hg::PoketItemData>(); }
  // A candidate of the pocket at a uniformly random index; nullptr when it has none.
  const hg::MargeItemData* GetSpawnItemData();
  const char* StoredType() const override { return "PoketItem"; }
};

class SlotItem : public Item {
 public:
  SlotItem() = default;
  explicit SlotItem(const hg::SlotItemData& data) : Item(data) {}
  Event<> OnStartMargeAnimation;
  Event<> OnStopMargeAnimation;
  const hg::SlotItemData* SlotItemData() { return Typed<hg::SlotItemData>(); }
  const char* StoredType() const override { return "SlotItem"; }
};

class MagicItem : public Item {
 public:
  MagicItem() = default;
  explicit MagicItem(const hg::MagicItemData& data) : Item(data) {}
  const hg::MagicItemData* MagicItemData() { return Typed<hg::MagicItemData>(); }
  const char* StoredType() const override { return "MagicItem"; }
};

class FullItem : public Item {
 public:
  FullItem() = default;
  explicit FullItem(const hg::FullItemData& data) : Item(data) {}
  const hg::FullItemData* FullItemData() { return Typed<hg::FullItemData>(); }
  const char* StoredType() const override { return "FullItem"; }
};

}  // namespace hg
