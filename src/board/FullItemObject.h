#pragma once
// The full item: dragged onto a free merge item, it lights the whole board, plays its show
// over every cell and turns the item into twelve chain ends of its chain. Dropped anywhere
// else it moves, exchanges or returns like any item. No heart is spent.
#include <memory>

#include "board/MagicItemObject.h"

namespace hg {

class FullItem;

class FullItemObject : public ChainEndProducerObject {
 public:
  static constexpr int RESULT_COUNT = 12;
  std::shared_ptr<FullItem> fullItem;

  void SetItem(std::shared_ptr<Item> item) override;

 protected:
  std::vector<InventorySlot*> HoverArea(InventorySlot* target) const override;
  Routine SpawnItems() override;
};

// The full item's template ("FullItemObject").
void RegisterFullItemTemplate();

}  // namespace hg
