#pragma once
// One box on the random-box board (the player state's randomBoxList), stored as "$type"
// "RandomBox" with itemDataID, x, y and isEmptySlot.
#include <memory>
#include <string_view>

#include "board/Item.h"
#include "bunnies/RandomBoxData.h"

namespace hg {

class RandomBox : public Item {
 public:
  RandomBox() = default;
  explicit RandomBox(const hg::RandomBoxData& data) : Item(data) {}

  bool isEmptySlot = false;  // part of the stored record; the game never sets or reads it

  Event<> OnStartMargeAnimation;
  Event<> OnStopMargeAnimation;

  const hg::RandomBoxData* RandomBoxData() { return Typed<hg::RandomBoxData>(); }
  const char* StoredType() const override { return "RandomBox"; }
  // The random-box list holds only boxes; an entry stored without a kind is a box too.
  static std::shared_ptr<RandomBox> CreateStored(std::string_view type) {
    if (type.empty() || type == "RandomBox") return std::make_shared<RandomBox>();
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    Item::Fields(v);
    v("isEmptySlot", isEmptySlot);
  }
};

}  // namespace hg
