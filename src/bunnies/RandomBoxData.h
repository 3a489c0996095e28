#pragma once
// A random-box kind of the catalogue (an entry of itemDataArray): the rarity table of its draw.
#include <vector>

#include "board/ItemData.h"

namespace hg {

class RandomBoxData : public ItemData {
 public:
  struct Probability {
    int rare = 0;      // a bunny rarity
    float weight = 0;  // relative weight of this rarity

    template <class V>
    void Fields(V& v) {
      v("rare", rare);
      v("weight", weight);
    }
  };
  std::vector<Probability> probabilityArray;  // in authored order

  RandomBoxData() { type = ItemType::RandomBox; }
  std::shared_ptr<Item> CreateItem() const override;
  const char* KindName() const override { return "RandomBoxData"; }

  template <class V>
  void Fields(V& v) {
    ItemData::Fields(v);
  }
};

}  // namespace hg
