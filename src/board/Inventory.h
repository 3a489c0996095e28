#pragma once
// The merge board: a grid of 6 x 5 cells under the garden. Every item the player owns on the
// board sits in exactly one cell; the board's item list is the player state's own list, so
// every change here is what the next save writes.
//
// Grid coordinates: column x runs 0-5 from the left, row y runs 0-4 from the bottom. The cell
// (x, y) stands at slotOffset + 1.7 * (x, y) in the board's space.
//
// The neighbour searches below decide where merged and spawned items land: their visiting
// orders are part of the game's rules and are kept exactly.
#include <array>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace hg {

class Item;
class ItemData;
class InventorySlot;

class Inventory : public Component {
 public:
  static constexpr int WIDTH = 6;
  static constexpr int HEIGHT = 5;
  static constexpr int SIZE = 30;
  static constexpr float SELLSIZE = 1.7f;

  // The cells by grid position, [row y][column x]; filled at start-up.
  std::array<std::array<InventorySlot*, WIDTH>, HEIGHT> slotArray{};
  // The 30 cells as the scene made them: row 0 left to right, then row 1, and so on.
  std::vector<InventorySlot*> slotList;
  // The items on the board in the order they were added; after start-up the very list the
  // player state holds (not a copy).
  std::vector<std::shared_ptr<Item>>* itemList = nullptr;
  // Position of cell (0, 0) in the board object's space.
  Vec2 slotOffset;
  // True while the player holds a draggable item of this board (not stored).
  bool isDragItem = false;

  // Sets the board up at once (the scene calls it when it builds the board, so the board is
  // ready before anything that asks for it starts); Start() does it too if nobody did.
  void StartUp();
  bool IsStarted() const { return started_; }

  int GetReaminingSpace() const;

  // Puts the item in cell (x, y); an item already there leaves the board first.
  void AddItem(std::shared_ptr<Item> item, int x, int y);
  void AddItem(const ItemData& itemData, int x, int y);
  // Takes the item off the board; nothing when it is not on it.
  void RemoveItem(const Item* item);
  void RemoveItem(const std::shared_ptr<Item>& item) { RemoveItem(item.get()); }
  // Exchanges the contents of two cells (either may be empty).
  void SwapSlotItem(InventorySlot* s1, InventorySlot* s2);

  std::vector<InventorySlot*> GetAllSlot() const;
  std::vector<std::shared_ptr<Item>> GetAllItemForID(int id) const;

  // The cell at (x, y), or nullptr outside the board.
  InventorySlot* SlotAt(int x, int y) const;

  // One free cell chosen at random, or nullptr (with a warning) when none is free.
  InventorySlot* FindEmptySlot() const;
  // `count` distinct free cells in pick order; empty (with a warning) unless more than
  // `count` cells are free.
  std::vector<InventorySlot*> FindEmptySlot(int count) const;

  // The connected group of items with this id around centerSlot (first, whatever it
  // holds), never through ignoreSlot.
  std::vector<InventorySlot*> FindAllNearSlotForItemID(InventorySlot* centerSlot, InventorySlot* ignoreSlot,
                                                       int itemID) const;
  // Starts with centerSlot then mySlot; stops as soon as `count` cells are found.
  std::vector<InventorySlot*> FindAllNearSlotForItemID(InventorySlot* centerSlot, InventorySlot* mySlot,
                                                       int itemID, int count) const;
  std::vector<InventorySlot*> FindAllNearSlotForItemID(int _x, int _y, int itemID, bool isIgnoreCenterSlot) const;
  // The `count` cells nearest to a cell, whatever they hold, centre first.
  std::vector<InventorySlot*> FindNearSlot(InventorySlot* centerSlot, int count) const;
  std::vector<InventorySlot*> FindNearSlot(int _x, int _y, int count) const;
  // Cells on the row and column through the centre, nearest first.
  std::vector<InventorySlot*> FindNearSlotOfCross(InventorySlot* centerSlot, int count) const;
  // Cells of the same row, nearest first: (x-1), (x), (x+1), (x-2), (x+2), (x-3), (x+3).
  std::vector<InventorySlot*> FindNearSlotOfLine(int _x, int _y, int count) const;
  // The edge neighbours inside the board: (x-1, y), (x, y-1), (x, y+1), (x+1, y).
  std::vector<InventorySlot*> FindSlotsOfSide(int _x, int _y) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  using Visited = std::array<std::array<bool, WIDTH>, HEIGHT>;
  std::vector<InventorySlot*> CollectEmptySlots() const;
  // The breadth-first walk the neighbour searches share: see Inventory.cpp.
  template <class Take>
  void Expand(Visited& visited, std::vector<InventorySlot*>& queue, std::vector<InventorySlot*>& result,
              std::size_t stopAt, Take take) const;
  bool started_ = false;
};

}  // namespace hg
