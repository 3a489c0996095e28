// The full item: the whole board lights up, twelve chain ends come out.
#include "board/FullItemObject.h"

#include "board/BoardTemplates.h"
#include "board/Inventory.h"
#include "board/Item.h"

namespace hg {

void FullItemObject::SetItem(std::shared_ptr<Item> item) {
  fullItem = std::dynamic_pointer_cast<FullItem>(item);
  Bind(fullItem);
}

std::vector<InventorySlot*> FullItemObject::HoverArea(InventorySlot*) const {
  return inventory ? inventory->GetAllSlot() : std::vector<InventorySlot*>{};
}

// The show covers all 30 cells; the twelve results stand on the target's nearest cells.
Routine FullItemObject::SpawnItems() { return RunShow({false, RESULT_COUNT, true}); }

void RegisterFullItemTemplate() { RegisterItemObjectTemplate<FullItemObject>("FullItemObject"); }

}  // namespace hg
