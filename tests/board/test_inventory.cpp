// The merge board's cell operations and the visiting orders of its searches.
#include <set>
#include <sstream>

#include "BoardFixture.h"

namespace hg::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the slots in the order the search returned them, so comparing results checks the visiting
// order as well as the set of cells. The slots must not be null, since each one is read.
Cells Of(const std::vector<InventorySlot*>& slots) {
  Cells out;
  for (const InventorySlot* s : slots) out.emplace_back(s->x, s->y);
  return out;
}

// Writes the cells as one string such as (2,2)(1,2), so a failed comparison prints both orders in
// readable form. An empty list gives an empty string.
std::string Text(const Cells& cells) {
  std::ostringstream o;
  for (auto [x, y] : cells) o << "(" << x << "," << y << ")";
  return o.str();
}

class InventoryTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build();
  }
};

TEST_F(InventoryTest, CellsStandInRowsFromTheBottomOneSpacingApart) {
  ASSERT_EQ(board->slotList.size(), 30u);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      // The list is laid out row by row with x running fastest: cell (4,2) is entry 2 * 6 + 4 = 16
      // and stands at slotOffset plus (6.8, 3.4).
      InventorySlot* s = board->slotList[static_cast<std::size_t>(y * 6 + x)];
      EXPECT_EQ(board->SlotAt(x, y), s);
      EXPECT_EQ(s->x, x);
      EXPECT_EQ(s->y, y);
      const Vec2 p = s->Owner().GetTransform().position;
      EXPECT_FLOAT_EQ(p.x, board->slotOffset.x + 1.7f * static_cast<float>(x));
      EXPECT_FLOAT_EQ(p.y, board->slotOffset.y + 1.7f * static_cast<float>(y));
    }
  // Valid x ends at 5. A lookup by y * 6 + x alone would turn (6,0) into entry 6, which is cell
  // (0,1), so the bounds have to be checked per axis.
  EXPECT_EQ(board->SlotAt(6, 0), nullptr);
  EXPECT_EQ(board->SlotAt(0, -1), nullptr);
  EXPECT_EQ(GameEvent::Instance().GetInventory.Ask(), board);
  // The board holds the address of the player's own list, not a copy, so placing and removing
  // items changes the player state directly.
  EXPECT_EQ(board->itemList, &Player().itemList);
}

TEST_F(InventoryTest, AddingOntoAnOccupiedCellReplacesTheOccupant) {
  int raised = 0;
  GameEvent::Instance().OnUpdateInventoryItem.Add(this, [&] { ++raised; });
  auto first = Put(carrot[0], 2, 3);
  ItemObject* firstObject = Cell(2, 3)->itemObject;
  ASSERT_NE(firstObject, nullptr);
  // Cleared so that only the replacement is counted: taking out the old occupant and putting in
  // the new one must raise a single update between them.
  raised = 0;
  auto second = Put(water[0], 2, 3);
  EXPECT_EQ(raised, 1);
  ASSERT_EQ(Player().itemList.size(), 1u);
  EXPECT_EQ(Player().itemList[0], second);
  EXPECT_EQ(Cell(2, 3)->GetItem(), second);
  // No frame runs between the placement and this check, so the old object has to be flagged as
  // destroyed at once.
  EXPECT_TRUE(firstObject->Owner().IsDestroyed());
  EXPECT_NE(Cell(2, 3)->itemObject, firstObject);
  EXPECT_EQ(second->x, 2);
  EXPECT_EQ(second->y, 3);
}

TEST_F(InventoryTest, SwapMovesIntoAnEmptyCellAndKeepsTheList) {
  auto item = Put(carrot[0], 0, 0);
  ItemObject* before = Cell(0, 0)->itemObject;
  board->SwapSlotItem(Cell(0, 0), Cell(4, 2));
  EXPECT_EQ(Cell(0, 0)->GetItem(), nullptr);
  EXPECT_EQ(Cell(0, 0)->itemObject, nullptr);
  EXPECT_EQ(Cell(4, 2)->GetItem(), item);
  EXPECT_EQ(item->x, 4);
  EXPECT_EQ(item->y, 2);
  ASSERT_EQ(Player().itemList.size(), 1u);
  EXPECT_EQ(Player().itemList[0], item);
  // Every placement makes a fresh object.
  EXPECT_TRUE(before->Owner().IsDestroyed());
  ASSERT_NE(Cell(4, 2)->itemObject, nullptr);
  EXPECT_EQ(Cell(4, 2)->itemObject->BoundItem(), item);

  // With both cells occupied the same call exchanges the two items, and the coordinates stored in
  // an item follow it: other goes from x = 1 to x = 4.
  auto other = Put(water[0], 1, 1);
  board->SwapSlotItem(Cell(4, 2), Cell(1, 1));
  EXPECT_EQ(Cell(1, 1)->GetItem(), item);
  EXPECT_EQ(Cell(4, 2)->GetItem(), other);
  EXPECT_EQ(other->x, 4);
}

TEST_F(InventoryTest, RemovingAnItemNotOnTheBoardChangesNothing) {
  auto item = Put(carrot[0], 1, 1);
  // Same kind and same coordinates as the placed item but a separate object. Removal has to go by
  // identity; matching by id or by cell would empty (1,1) here.
  auto stranger = carrot[0].CreateItem();
  stranger->SetGrid(1, 1);
  board->RemoveItem(stranger);
  EXPECT_EQ(Cell(1, 1)->GetItem(), item);
  EXPECT_EQ(Player().itemList.size(), 1u);
  board->RemoveItem(item);
  EXPECT_EQ(Cell(1, 1)->GetItem(), nullptr);
  EXPECT_TRUE(Player().itemList.empty());
}

TEST_F(InventoryTest, FullBoardHasNoEmptyCell) {
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) Put(carrot[(x + y) % 2], x, y);
  // The kinds alternate like a checkerboard. Each row of six has three cells with an even x + y,
  // so 5 * 3 = 15 cells hold carrot[0]. On a full board the single search answers null and the one
  // with a count answers an empty list.
  EXPECT_EQ(board->GetReaminingSpace(), 0);
  EXPECT_EQ(board->FindEmptySlot(), nullptr);
  EXPECT_TRUE(board->FindEmptySlot(1).empty());
  EXPECT_EQ(board->GetAllItemForID(carrot[0].id).size(), 15u);
}

TEST_F(InventoryTest, SeveralEmptyCellsNeedOneMoreFreeThanAsked) {
  // Leave exactly `free` cells empty, then ask for 3.
  for (int free : {3, 4, 7}) {
    // Loops over a copy because RemoveItem takes entries out of the player's list while the loop
    // runs. Each round then starts from an empty board.
    for (auto& item : std::vector(Player().itemList)) board->RemoveItem(item);
    // Counts down the items still to place and ends both loops at zero. For free = 4 that is 26
    // items: rows 0 to 3 in full, then (0,4) and (1,4).
    int left = 30 - free;
    for (int y = 0; y < 5 && left > 0; ++y)
      for (int x = 0; x < 6 && left > 0; ++x, --left) Put(carrot[0], x, y);
    const auto picked = board->FindEmptySlot(3);
    if (free <= 3) {
      EXPECT_TRUE(picked.empty()) << free;
      continue;
    }
    ASSERT_EQ(picked.size(), 3u) << free;
    // The set drops repeats, so a size of 3 proves that no cell was picked twice. Which empty
    // cells are picked is left open.
    std::set<InventorySlot*> distinct(picked.begin(), picked.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (InventorySlot* s : picked) EXPECT_EQ(s->GetItem(), nullptr);
    InventorySlot* one = board->FindEmptySlot();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetItem(), nullptr);
  }
}

// One row of the search table. The search is wrapped in a function of the board so that calls with
// different parameters fit the same table, and expected lists the cells in visiting order.
struct OrderCase {
  const char* name;
  std::function<std::vector<InventorySlot*>(Inventory&)> search;
  Cells expected;
};

TEST_F(InventoryTest, SearchesVisitInTheirFixedOrder) {
  // Equal items at (1,0), (2,1), (2,2), (0,2); a different item at (3,3).
  for (auto [x, y] : Cells{{1, 0}, {2, 1}, {2, 2}, {0, 2}}) Put(carrot[0], x, y);
  Put(water[0], 3, 3);
  // The group cases around (1,1) start on an empty cell. (1,0) and (2,1) touch it and (2,2)
  // touches (2,1), while (0,2) stays out because none of its side neighbours belongs to the group.
  const int id = carrot[0].id;
  auto at = [](Inventory& b, int x, int y) { return b.SlotAt(x, y); };
  // Neighbours are taken left, below, above, right, and nearer cells come before farther ones.
  // From (0,0) the near search therefore gives (0,1), (1,0) and then (0,2), reached through (0,1).
  // The cross stays in one row and one column, so asking for 20 from (2,2) yields only 6 + 5 - 1 =
  // 10 cells. In the group form with a count, the two starting cells use up part of the count: 3
  // leaves room for one match.
  const std::vector<OrderCase> cases = {
      {"near from (2,2), 5", [&](Inventory& b) { return b.FindNearSlot(at(b, 2, 2), 5); },
       {{2, 2}, {1, 2}, {2, 1}, {2, 3}, {3, 2}}},
      {"near count 1 still gives two", [&](Inventory& b) { return b.FindNearSlot(at(b, 2, 2), 1); }, {{2, 2}, {1, 2}}},
      {"near by position from a corner", [&](Inventory& b) { return b.FindNearSlot(0, 0, 4); },
       {{0, 0}, {0, 1}, {1, 0}, {0, 2}}},
      {"cross from (0,0), 5", [&](Inventory& b) { return b.FindNearSlotOfCross(at(b, 0, 0), 5); },
       {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}}},
      {"cross from (2,2), 20: row and column",
       [&](Inventory& b) { return b.FindNearSlotOfCross(at(b, 2, 2), 20); },
       {{2, 2}, {1, 2}, {2, 1}, {2, 3}, {3, 2}, {0, 2}, {2, 0}, {2, 4}, {4, 2}, {5, 2}}},
      {"line at the left edge", [&](Inventory& b) { return b.FindNearSlotOfLine(0, 3, 3); }, {{0, 3}, {1, 3}, {2, 3}}},
      {"line at the right edge", [&](Inventory& b) { return b.FindNearSlotOfLine(5, 3, 3); }, {{4, 3}, {5, 3}, {3, 3}}},
      {"line full run", [&](Inventory& b) { return b.FindNearSlotOfLine(3, 1, 10); },
       {{2, 1}, {3, 1}, {4, 1}, {1, 1}, {5, 1}, {0, 1}}},
      {"sides of a corner", [&](Inventory& b) { return b.FindSlotsOfSide(0, 0); }, {{0, 1}, {1, 0}}},
      {"sides on an edge", [&](Inventory& b) { return b.FindSlotsOfSide(5, 2); }, {{4, 2}, {5, 1}, {5, 3}}},
      {"sides inside", [&](Inventory& b) { return b.FindSlotsOfSide(2, 2); }, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}},
      {"group around a drop cell, never through the ignored cell",
       [&](Inventory& b) { return b.FindAllNearSlotForItemID(at(b, 1, 1), at(b, 0, 1), id); },
       {{1, 1}, {1, 0}, {2, 1}, {2, 2}}},
      {"group starts with the drop cell whatever it holds",
       [&](Inventory& b) { return b.FindAllNearSlotForItemID(at(b, 3, 3), at(b, 0, 0), id); }, {{3, 3}}},
      {"group with a count starts with both cells and stops early",
       [&](Inventory& b) { return b.FindAllNearSlotForItemID(at(b, 1, 1), at(b, 5, 4), id, 3); },
       {{1, 1}, {5, 4}, {1, 0}}},
      {"group with a count runs dry",
       [&](Inventory& b) { return b.FindAllNearSlotForItemID(at(b, 1, 1), at(b, 5, 4), id, 10); },
       {{1, 1}, {5, 4}, {1, 0}, {2, 1}, {2, 2}}},
  };
  // The cases share one board, so no search may change it: later rows rely on the same five items.
  for (const OrderCase& c : cases) {
    EXPECT_EQ(Text(Of(c.search(*board))), Text(c.expected)) << c.name;
  }
}

TEST_F(InventoryTest, GroupByPositionCountsTheCentreWhenItExaminesItself) {
  // Centre (1,1) holds a match; so do its left (0,1) and lower (1,0) neighbours and the one
  // above (1,2). The centre comes after its left and lower neighbours.
  for (auto [x, y] : Cells{{1, 1}, {0, 1}, {1, 0}, {1, 2}}) Put(carrot[0], x, y);
  const int id = carrot[0].id;
  // Passing true as the last argument leaves out (1,1) alone and keeps the order of the other
  // three. Unlike the form that takes a drop cell, this one does not put its starting cell first.
  EXPECT_EQ(Text(Of(board->FindAllNearSlotForItemID(1, 1, id, false))), Text({{0, 1}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(Text(Of(board->FindAllNearSlotForItemID(1, 1, id, true))), Text({{0, 1}, {1, 0}, {1, 2}}));
}

TEST_F(InventoryTest, DragReportsEachChangeOfCellOnce) {
  Put(carrot[0], 0, 0);
  InventorySlot* from = Cell(0, 0);
  from->OnPointerDown(HitOn(from));
  // Drag events go to the pressed cell throughout; the hit tells which cell is under the pointer.
  // Null stands for a pointer that is over no cell.
  auto dragOver = [&](InventorySlot* s) {
    const Vec2 p = s ? s->Owner().WorldPosition() : Vec2{40, 40};
    from->OnPointerDrag(p, HitOn(s));
  };
  dragOver(from);     // the pressed cell itself: "Slot"
  dragOver(nullptr);  // off the board: nothing
  dragOver(from);     // back to the same cell: not reported again
  // Leaving the board does not clear the last reported cell, so three moves give one sound. The
  // two moves below each change the cell and bring the total to 3.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Slot"), 1);
  dragOver(Cell(1, 0));  // another cell
  dragOver(from);        // and back
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Slot"), 3);
  from->OnPointerUp(HitOn(from));
}

TEST_F(InventoryTest, PointerOnAnEmptyCellIsIgnored) {
  InventorySlot* s = Cell(3, 3);
  // The whole press, drag and release sequence is sent, because the drag has to stay silent as
  // well when the press found no item.
  s->OnPointerDown(HitOn(s));
  s->OnPointerDrag(s->Owner().WorldPosition(), HitOn(s));
  s->OnPointerUp(HitOn(s));
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(board->isDragItem);
}

TEST_F(InventoryTest, TimedHighlightEndsByItselfAndIsReplacedByANewOne) {
  InventorySlot* s = Cell(2, 2);
  s->Highlight(0.3f);
  EXPECT_TRUE(s->IsHighlighted());
  RunFor(0.2f);
  s->Highlight(0.3f);  // starts over
  // The first highlight would have ended at 0.3 s and the second runs from 0.2 s to 0.5 s. The
  // check at 0.4 s fails if the old timer still ends the new highlight; the one at 0.6 s is past
  // both.
  RunFor(0.2f);
  EXPECT_TRUE(s->IsHighlighted());
  RunFor(0.2f);
  EXPECT_FALSE(s->IsHighlighted());
}

TEST_F(InventoryTest, ATimedHighlightCutShortByHidingTheBoardEndsWhenItComesBack) {
  InventorySlot* s = Cell(2, 2);
  s->Highlight(0.3f);
  RunFor(0.1f);
  board->Owner().SetActive(false);
  RunFor(0.5f);
  board->Owner().SetActive(true);
  // The highlight had 0.2 s left when the board was hidden. Waiting 0.5 s covers both that rest
  // and a full new 0.3 s, so the test demands only that the highlight does not stay on for good.
  RunFor(0.5f);
  EXPECT_FALSE(s->IsHighlighted());
}

}  // namespace
}  // namespace hg::test
