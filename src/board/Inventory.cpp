// The merge board: start-up from the player state, the cell operations and the searches.
#include "board/Inventory.h"

#include <algorithm>

#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hg {

namespace {
constexpr const char* kNoEmptySlot = "더 이상 빈 슬롯이 없음!";
}  // namespace

void Inventory::Start() { StartUp(); }

void Inventory::StartUp() {
  if (started_) return;
  started_ = true;
  // 1. Answer the board query (replacing whatever answered before).
  GameEvent::Instance().GetInventory.Set(this, [this]() -> Inventory* { return this; });
  // 2. Share the player state's own list.
  itemList = &DataBase::Instance().playerData.itemList;
  // 3. Cells by grid position, placed 1.7 apart from slotOffset.
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const std::size_t index = static_cast<std::size_t>(y * WIDTH + x);
      InventorySlot* slot = index < slotList.size() ? slotList[index] : nullptr;
      slotArray[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = slot;
      if (!slot) continue;
      slot->SetGrid(x, y);
      slot->Owner().GetTransform().position = {slotOffset.x + SELLSIZE * static_cast<float>(x),
                                               slotOffset.y + SELLSIZE * static_cast<float>(y)};
    }
  }
  // 4. Every stored item into its cell; this makes its object (chain ends start completing).
  //    A copy of the list is walked: a chain end that completes at once (object inactive)
  //    leaves the list while we walk it. Items whose stored cell is off the board, or whose
  //    cell an earlier item already holds, cannot be shown and leave the board with a warning.
  const std::vector<std::shared_ptr<Item>> stored = *itemList;
  for (const auto& item : stored) {
    if (!item) continue;
    item->isdone = false;
    InventorySlot* slot = SlotAt(item->x, item->y);
    if (!slot || slot->GetItem()) {
      LogWarning("Inventory: stored item " + std::to_string(item->itemDataID) + " at (" + std::to_string(item->x) +
                 ", " + std::to_string(item->y) + ") has no free cell; dropped");
      std::erase(*itemList, item);
      continue;
    }
    slot->SetItem(item);
  }
  std::erase(*itemList, nullptr);
}

void Inventory::OnDestroy() { GameEvent::Instance().GetInventory.Clear(this); }

InventorySlot* Inventory::SlotAt(int x, int y) const {
  if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return nullptr;
  return slotArray[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

int Inventory::GetReaminingSpace() const { return SIZE - (itemList ? static_cast<int>(itemList->size()) : 0); }

void Inventory::AddItem(std::shared_ptr<Item> item, int x, int y) {
  InventorySlot* slot = SlotAt(x, y);
  if (!item || !slot || !itemList) {
    LogWarning("Inventory::AddItem: no cell at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    return;
  }
  if (const auto& old = slot->GetItem()) RemoveItem(old.get());
  // An item already elsewhere on the board moves rather than appearing twice.
  if (std::find(itemList->begin(), itemList->end(), item) != itemList->end()) RemoveItem(item.get());
  itemList->push_back(item);
  slot->SetItem(std::move(item));
  GameEvent::Instance().OnUpdateInventoryItem.Raise();
}

void Inventory::AddItem(const ItemData& itemData, int x, int y) { AddItem(itemData.CreateItem(), x, y); }

void Inventory::RemoveItem(const Item* item) {
  if (!item || !itemList) return;
  auto it = std::find_if(itemList->begin(), itemList->end(), [item](const auto& p) { return p.get() == item; });
  if (it == itemList->end()) return;
  const std::shared_ptr<Item> keep = *it;  // alive until both the cell and the list let go
  if (InventorySlot* slot = SlotAt(item->x, item->y); slot && slot->GetItem().get() == item) slot->SetItem(nullptr);
  itemList->erase(std::find(itemList->begin(), itemList->end(), keep));
}

void Inventory::SwapSlotItem(InventorySlot* s1, InventorySlot* s2) {
  if (!s1 || !s2 || s1 == s2) return;
  std::shared_ptr<Item> a = s1->GetItem();
  std::shared_ptr<Item> b = s2->GetItem();
  s1->SetItem(std::move(b));
  s2->SetItem(std::move(a));
}

std::vector<InventorySlot*> Inventory::GetAllSlot() const { return slotList; }

std::vector<std::shared_ptr<Item>> Inventory::GetAllItemForID(int id) const {
  std::vector<std::shared_ptr<Item>> out;
  if (!itemList) return out;
  for (const auto& item : *itemList)
    if (item && item->itemDataID == id) out.push_back(item);
  return out;
}

std::vector<InventorySlot*> Inventory::CollectEmptySlots() const {
  std::vector<InventorySlot*> out;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x)
      if (InventorySlot* s = SlotAt(x, y); s && !s->GetItem()) out.push_back(s);
  return out;
}

InventorySlot* Inventory::FindEmptySlot() const {
  const std::vector<InventorySlot*> free = CollectEmptySlots();
  if (free.empty()) {
    LogWarning(kNoEmptySlot);
    return nullptr;
  }
  const int i = Device::Instance().Rng().Range(0, static_cast<int>(free.size()));
  return free[static_cast<std::size_t>(i)];
}

std::vector<InventorySlot*> Inventory::FindEmptySlot(int count) const {
  std::vector<InventorySlot*> free = CollectEmptySlots();
  if (count >= static_cast<int>(free.size())) {
    LogWarning(kNoEmptySlot);
    return {};
  }
  std::vector<InventorySlot*> out;
  for (int n = 0; n < count; ++n) {
    const int i = Device::Instance().Rng().Range(0, static_cast<int>(free.size()));
    out.push_back(free[static_cast<std::size_t>(i)]);
    free.erase(free.begin() + i);
  }
  return out;
}

namespace {

// The neighbours of a cell in the board's fixed order: left, below, itself, above, right.
constexpr int kNeighbourDX[5] = {-1, 0, 0, 0, 1};
constexpr int kNeighbourDY[5] = {0, -1, 0, 1, 0};

}  // namespace

// Walks the queue breadth first. The neighbours of each cell are examined in the fixed order;
// a neighbour not yet visited that `take` accepts is appended to the result and queued (the cell
// examining itself is never queued again). Every examined neighbour is marked visited. Returns
// as soon as the result counts `stopAt` cells (0: never), right after the append.
template <class Take>
void Inventory::Expand(Visited& visited, std::vector<InventorySlot*>& queue, std::vector<InventorySlot*>& result,
                       std::size_t stopAt, Take take) const {
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const InventorySlot* cell = queue[head];
    for (int k = 0; k < 5; ++k) {
      const int nx = cell->x + kNeighbourDX[k], ny = cell->y + kNeighbourDY[k];
      InventorySlot* n = SlotAt(nx, ny);
      if (!n) continue;
      bool& seen = visited[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
      const bool wasSeen = seen;
      seen = true;
      if (!wasSeen && take(*n)) {
        result.push_back(n);
        if (n != cell) queue.push_back(n);
        if (stopAt != 0 && result.size() >= stopAt) return;
      }
    }
  }
}

std::vector<InventorySlot*> Inventory::FindAllNearSlotForItemID(InventorySlot* centerSlot, InventorySlot* ignoreSlot,
                                                                int itemID) const {
  std::vector<InventorySlot*> result;
  if (!centerSlot) return result;
  Visited visited{};
  auto mark = [&](InventorySlot* s) {
    if (s && SlotAt(s->x, s->y) == s) visited[static_cast<std::size_t>(s->y)][static_cast<std::size_t>(s->x)] = true;
  };
  mark(ignoreSlot);
  result.push_back(centerSlot);
  mark(centerSlot);
  std::vector<InventorySlot*> queue{centerSlot};
  // A taken item (being consumed or completed) is already spoken for: it never joins the
  // merge group, so it cannot be merged away while its own flow still runs.
  Expand(visited, queue, result, 0, [itemID](const InventorySlot& n) {
    return n.GetItem() && !n.GetItem()->isdone && n.GetItem()->itemDataID == itemID;
  });
  return result;
}

std::vector<InventorySlot*> Inventory::FindAllNearSlotForItemID(InventorySlot* centerSlot, InventorySlot* mySlot,
                                                                int itemID, int count) const {
  std::vector<InventorySlot*> result;
  if (!centerSlot) return result;
  Visited visited{};
  auto mark = [&](InventorySlot* s) {
    if (s && SlotAt(s->x, s->y) == s) visited[static_cast<std::size_t>(s->y)][static_cast<std::size_t>(s->x)] = true;
  };
  result.push_back(centerSlot);
  if (mySlot) result.push_back(mySlot);
  mark(centerSlot);
  mark(mySlot);
  std::vector<InventorySlot*> queue{centerSlot};
  Expand(visited, queue, result, static_cast<std::size_t>(std::max(count, 1)), [itemID](const InventorySlot& n) {
    return n.GetItem() && n.GetItem()->itemDataID == itemID;
  });
  return result;
}

std::vector<InventorySlot*> Inventory::FindAllNearSlotForItemID(int _x, int _y, int itemID,
                                                                bool isIgnoreCenterSlot) const {
  std::vector<InventorySlot*> result;
  InventorySlot* centre = SlotAt(_x, _y);
  if (!centre) return result;
  Visited visited{};
  if (isIgnoreCenterSlot) visited[static_cast<std::size_t>(_y)][static_cast<std::size_t>(_x)] = true;
  std::vector<InventorySlot*> queue{centre};
  // A matching centre that is not ignored joins when it examines itself, after its matching
  // left and lower neighbours.
  Expand(visited, queue, result, 0, [itemID](const InventorySlot& n) {
    return n.GetItem() && n.GetItem()->itemDataID == itemID;
  });
  return result;
}

std::vector<InventorySlot*> Inventory::FindNearSlot(InventorySlot* centerSlot, int count) const {
  if (!centerSlot) return {};
  return FindNearSlot(centerSlot->x, centerSlot->y, count);
}

std::vector<InventorySlot*> Inventory::FindNearSlot(int _x, int _y, int count) const {
  std::vector<InventorySlot*> result;
  InventorySlot* centre = SlotAt(_x, _y);
  if (!centre) return result;
  Visited visited{};
  result.push_back(centre);
  visited[static_cast<std::size_t>(_y)][static_cast<std::size_t>(_x)] = true;
  std::vector<InventorySlot*> queue{centre};
  // The count is tested only after an append, so a count of 1 or less still gives two cells.
  Expand(visited, queue, result, static_cast<std::size_t>(std::max(count, 1)),
         [](const InventorySlot&) { return true; });
  return result;
}

std::vector<InventorySlot*> Inventory::FindNearSlotOfCross(InventorySlot* centerSlot, int count) const {
  std::vector<InventorySlot*> result;
  if (!centerSlot || SlotAt(centerSlot->x, centerSlot->y) != centerSlot) return result;
  const int x = centerSlot->x, y = centerSlot->y;
  Visited visited{};
  result.push_back(centerSlot);
  visited[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
  for (int r = 1; r <= 7; ++r) {
    const int px[4] = {x - r, x, x, x + r};
    const int py[4] = {y, y - r, y + r, y};
    for (int k = 0; k < 4; ++k) {
      InventorySlot* n = SlotAt(px[k], py[k]);
      if (!n) continue;
      bool& seen = visited[static_cast<std::size_t>(py[k])][static_cast<std::size_t>(px[k])];
      if (seen) continue;
      seen = true;
      result.push_back(n);
      if (static_cast<int>(result.size()) >= count) return result;
    }
  }
  return result;
}

std::vector<InventorySlot*> Inventory::FindNearSlotOfLine(int _x, int _y, int count) const {
  std::vector<InventorySlot*> result;
  Visited visited{};
  for (int r = 1; r <= 3; ++r) {
    const int px[3] = {_x - r, _x, _x + r};
    for (int k = 0; k < 3; ++k) {
      InventorySlot* n = SlotAt(px[k], _y);
      if (!n) continue;
      bool& seen = visited[static_cast<std::size_t>(_y)][static_cast<std::size_t>(px[k])];
      if (seen) continue;
      seen = true;
      result.push_back(n);
      if (static_cast<int>(result.size()) >= count) return result;
    }
  }
  return result;
}

std::vector<InventorySlot*> Inventory::FindSlotsOfSide(int _x, int _y) const {
  std::vector<InventorySlot*> result;
  const int px[4] = {_x - 1, _x, _x, _x + 1};
  const int py[4] = {_y, _y - 1, _y + 1, _y};
  for (int k = 0; k < 4; ++k)
    if (InventorySlot* n = SlotAt(px[k], py[k])) result.push_back(n);
  return result;
}

}  // namespace hg
