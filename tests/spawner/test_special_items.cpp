// Slot, magic and full items: the machine's win and empty paths, the chain-end shows and the
// drop fallbacks. None of them costs a heart.
#include "board/ItemModel.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "spawner/SpawnerFixture.h"

namespace hg::test {
namespace {

// Adds the two steps the machine tests share: starting a machine by a drag, and deciding how its
// roll ends. A test starts the machine, runs 0.6 s until its window is up, calls SeedForRoll and
// then presses. The seeding belongs directly before the press, because the device's random source
// is shared and an extra draw in between would shift the roll.
class SlotTest : public SpawnerFixture {
 protected:
  // Seeds the random source so that the machine's roll (the next number drawn) wins or not.
  void SeedForRoll(bool win) {
    // Candidate seeds are tried on a private Random, so the device's source stays untouched until
    // a fitting seed is found. This relies on equal seeds giving equal first numbers.
    for (std::uint64_t seed = 1; seed < 1000; ++seed) {
      Random probe(seed);
      const float roll = probe.Range(0.0f, 100.0f);
      // Despite the constant's name, a roll at or below it is a win. Comparing the result with
      // `win` lets one loop search for both outcomes.
      if ((roll <= SlotItemObject::SLOT_EMPTHY_PERCENT) == win) {
        Device::Instance().Rng().Seed(seed);
        return;
      }
    }
    // FAIL returns from this helper alone; the calling test carries on with the source not
    // reseeded.
    FAIL() << "no seed found";
  }
  // Three slot items in a row at y = 0, x = 0..2; the one at `from` is dragged onto `to`.
  SlotItemObject* StartMachine(int from, int to, int y = 0, std::vector<int> xs = {0, 1, 2}) {
    // A caller that has already placed some of the items passes a shorter `xs`, so that no cell is
    // filled twice.
    for (int x : xs) Put(SlotEntry(), x, y);
    RunFor(0.1f);
    std::vector<InventorySlot*> path;
    Drag(Cell(from, y), path, Cell(to, y));
    // The machine runs in the dragged item's own object, which is still registered at `from` after
    // the drop. Looking at `to` would give one of the partners.
    return ObjectAt<SlotItemObject>(from, y);
  }
};

TEST_F(SlotTest, TwoEqualSlotItemsOnlyExchange) {
  Build();
  Put(SlotEntry(), 0, 0);
  Put(SlotEntry(), 1, 0);
  Put(carrot[0], 3, 3);
  RunFor(0.1f);
  auto* before = ObjectAt<SlotItemObject>(0, 0);
  Drag(Cell(0, 0), Cell(1, 0));
  EXPECT_FALSE(board->isDragItem);
  // `before` is compared as an address and not dereferenced, since the exchange has replaced the
  // object it pointed to.
  EXPECT_NE(ObjectAt<SlotItemObject>(0, 0), before);  // exchanged: fresh objects
  EXPECT_FALSE(ObjectAt<SlotItemObject>(0, 0)->isPlaying);
  EXPECT_FALSE(ObjectAt<SlotItemObject>(1, 0)->isPlaying);
  EXPECT_EQ(Count(SlotEntry().id), 2);
}

TEST_F(SlotTest, ThirdItemMustTouchTheDropCellsGroup) {
  Build();
  // Dragged (1, 0) onto (2, 0); the third one touches only the dragged item's cell.
  Put(SlotEntry(), 0, 0);
  // (0, 0) is already filled, so just the other two are placed here. All three stand in one row,
  // yet (0, 0) borders the cell being left and not the drop cell (2, 0), so the drop must not
  // start a machine.
  auto* machine = StartMachine(1, 2, 0, {1, 2});
  ASSERT_NE(machine, nullptr);
  EXPECT_FALSE(machine->isPlaying);
}

TEST_F(SlotTest, WinPutsThreePrizesIntoFreeCellsAndCostsNoHeart) {
  Build();
  const int hearts = Player().Hart();
  auto* machine = StartMachine(0, 1);
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->isPlaying);
  ASSERT_EQ(machine->foundSlotList.size(), 3u);
  // The order is fixed: the drop cell first, then the dragged item's cell, then the partner next
  // to the drop cell.
  EXPECT_EQ(machine->foundSlotList[0], Cell(1, 0));
  EXPECT_EQ(machine->foundSlotList[1], Cell(0, 0));
  EXPECT_EQ(machine->foundSlotList[2], Cell(2, 0));
  // Gives the opening of the show time to finish; the window and the reels are checked as active
  // after it.
  RunFor(0.6f);
  EXPECT_TRUE(machine->SlotItemUI->ActiveSelf());
  EXPECT_TRUE(machine->slotItemAnim2->ActiveSelf());
  EXPECT_EQ(machine->ReelShift(), Vec2{});  // column 1: the reels stay centred
  // The machine ignores the pointer while it plays.
  Tap(0, 0);
  EXPECT_FALSE(board->isDragItem);
  SeedForRoll(true);
  machine->OnSlotItemUIClickEnvet();
  EXPECT_EQ(machine->LastOutcome(), SlotItemObject::Outcome::Win);
  ASSERT_NE(machine->WonSlot(), nullptr);
  for (SpriteRenderer* reel : machine->slotItemRenderers) EXPECT_EQ(reel->picture, machine->WonSlot()->texture);
  // Copied now because the won slot is reached through the machine, which is gone by the time the
  // board is counted.
  const int prizeId = machine->WonSlot()->itemData->id;
  // The cells are read 1 s after the press, while the machine still exists. The lambda returns by
  // value, so the list stays usable after the machine has left with its item half a second later.
  const auto prizeCells = [&] {
    RunFor(1.0f);
    return machine->PrizeSlots();
  }();
  ASSERT_EQ(prizeCells.size(), 3u);
  RunFor(0.5f);
  EXPECT_EQ(Count(SlotEntry().id), 0);
  EXPECT_EQ(Count(prizeId), 3);
  for (InventorySlot* cell : prizeCells) {
    EXPECT_EQ(IdAt(cell->x, cell->y), prizeId);
    // With enough room the prizes go elsewhere, not into the cells the three slot items occupied.
    EXPECT_FALSE(cell->y == 0 && cell->x <= 2);
  }
  EXPECT_NE(prizeCells[0], prizeCells[1]);
  EXPECT_NE(prizeCells[1], prizeCells[2]);
  EXPECT_NE(prizeCells[0], prizeCells[2]);
  EXPECT_EQ(Player().Hart(), hearts);
}

TEST_F(SlotTest, WinOnANearlyFullBoardUsesTheSlotCells) {
  Build();
  for (int x : {0, 1, 2}) Put(SlotEntry(), x, 0);
  // Filling comes after the slot items are placed, so they keep their cells and the filler takes
  // the rest.
  FillFree();
  // Three free cells left: not enough for random prize cells.
  board->RemoveItem(Cell(5, 4)->GetItem());
  board->RemoveItem(Cell(4, 4)->GetItem());
  board->RemoveItem(Cell(3, 4)->GetItem());
  RunFor(0.1f);
  Drag(Cell(2, 0), Cell(1, 0));
  auto* machine = ObjectAt<SlotItemObject>(2, 0);
  ASSERT_TRUE(machine->isPlaying);
  RunFor(0.6f);
  SeedForRoll(true);
  machine->OnSlotItemUIClickEnvet();
  ASSERT_NE(machine->WonSlot(), nullptr);
  const int prizeId = machine->WonSlot()->itemData->id;
  RunFor(1.5f);  // the machine goes with its item
  // The prizes replace the slot items in place, and (5, 4), one of the cells freed above, stays
  // empty.
  for (int x : {0, 1, 2}) EXPECT_EQ(IdAt(x, 0), prizeId) << x;
  EXPECT_EQ(IdAt(5, 4), 0);
}

TEST_F(SlotTest, EmptyResultShowsMixedReelsAndTakesTheThreeAway) {
  Build();
  auto* machine = StartMachine(2, 1);
  ASSERT_TRUE(machine->isPlaying);
  RunFor(0.6f);
  SeedForRoll(false);
  machine->OnSlotItemUIClickEnvet();
  machine->OnSlotItemUIClickEnvet();  // a second press does nothing
  EXPECT_EQ(machine->LastOutcome(), SlotItemObject::Outcome::Empty);
  ASSERT_EQ(machine->slotItemRenderers.size(), 3u);
  const auto& reels = machine->slotItemRenderers;
  // Two equal pictures are allowed: a, a, b passes and a, a, a fails, since three alike would look
  // like a win.
  EXPECT_FALSE(reels[0]->picture == reels[1]->picture && reels[1]->picture == reels[2]->picture);
  RunFor(1.2f);
  // An empty result removes all three slot items and leaves nothing in their place.
  EXPECT_EQ(Items(), 0);
}

TEST_F(SlotTest, EmptyReelsNeverShowThreeEqualSymbols) {
  Build();
  // Each round seeds differently (3, 7922, 15841 and so on), so many reel mixtures are seen. The
  // board must be empty again at the end of a round, because StartMachine fills the same three
  // cells.
  for (int round = 0; round < 40; ++round) {
    auto* machine = StartMachine(0, 1);
    ASSERT_TRUE(machine && machine->isPlaying) << round;
    RunFor(0.6f);
    // The seed decides the roll too: rounds that happen to win are skipped.
    Device::Instance().Rng().Seed(static_cast<std::uint64_t>(round) * 7919 + 3);
    machine->OnSlotItemUIClickEnvet();
    if (machine->LastOutcome() == SlotItemObject::Outcome::Empty) {
      const auto& reels = machine->slotItemRenderers;
      EXPECT_FALSE(reels[0]->picture == reels[1]->picture && reels[1]->picture == reels[2]->picture);
    }
    RunFor(1.6f);
    // Iterates over a copy, because RemoveItem changes the board's own list. The copied shared
    // pointers also keep each item alive during its removal.
    for (const auto& item : std::vector<std::shared_ptr<Item>>(*board->itemList)) board->RemoveItem(item);
    scene.Step(1.0f / 60.0f);
  }
}

// A drop column and the sideways shift expected of the reels there.
struct ColumnCase {
  int dropX;
  float shift;
};

class SlotColumns : public SlotTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SlotColumns, ReelsMoveInwardAtTheEdges) {
  const ColumnCase c = GetParam();
  Build();
  // The drop cell with a partner above it; the dragged one comes from the side.
  const int from = c.dropX < 5 ? c.dropX + 1 : c.dropX - 1;
  // For column 0 the items are at (0, 2), (0, 3) and (1, 2). Column 5 is the last one, so its
  // dragged item comes from column 4 instead.
  for (auto [x, y] : {std::pair{c.dropX, 2}, std::pair{c.dropX, 3}, std::pair{from, 2}}) Put(SlotEntry(), x, y);
  RunFor(0.1f);
  Drag(Cell(from, 2), Cell(c.dropX, 2));
  auto* machine = ObjectAt<SlotItemObject>(from, 2);
  ASSERT_TRUE(machine->isPlaying);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(machine->ReelShift().x, c.shift);
  // The object is looked up at `from` but stands over the drop cell, so its cell and its position
  // differ while it plays.
  EXPECT_EQ(machine->Position(), Cell(c.dropX, 2)->Owner().WorldPosition());
}

// Just the outermost columns shift, towards the middle; column 4, right beside the edge, is still
// centred.
INSTANTIATE_TEST_SUITE_P(Edges, SlotColumns,
                         ::testing::Values(ColumnCase{0, 0.35f}, ColumnCase{5, -0.35f}, ColumnCase{2, 0.0f},
                                           ColumnCase{4, 0.0f}));

TEST_F(SlotTest, DropOnForestOrOutsideReturns) {
  Build();
  Put(SlotEntry(), 0, 0);
  Put(Forest(), 1, 0);
  RunFor(0.1f);
  Drag(Cell(0, 0), Cell(1, 0));
  EXPECT_EQ(IdAt(0, 0), SlotEntry().id);
  EXPECT_EQ(IdAt(1, 0), 201);
  // A null target stands for letting go outside the board.
  Drag(Cell(0, 0), nullptr);
  EXPECT_EQ(IdAt(0, 0), SlotEntry().id);
  EXPECT_EQ(ObjectAt<SlotItemObject>(0, 0)->Position(), Cell(0, 0)->Owner().WorldPosition());
  EXPECT_FALSE(board->isDragItem);
}

TEST_F(SlotTest, MachineSavedMidShowComesBackAsThreeFreeSlotItems) {
  Build();
  auto* machine = StartMachine(0, 1);
  ASSERT_TRUE(machine->isPlaying);
  RunFor(0.6f);
  // The save is taken while the machine is playing, so it holds items in the middle of a show.
  const std::string saved = DataBase::Instance().GetPlayerData();
  // A restart: the scene goes, the save is read back, the board is rebuilt.
  scene.Clear();
  GameEvent::Instance().Reset();
  // The reset drops the registered handlers, so the page query is registered again before the
  // board is rebuilt.
  GameEvent::Instance().GetMainPageIndex.Set(this, [this] { return page; });
  ASSERT_TRUE(DataBase::Instance().LoadPlayerData(saved));
  Build();
  RunFor(0.1f);
  EXPECT_EQ(Count(SlotEntry().id), 3);
  for (int x : {0, 1, 2}) {
    auto* again = ObjectAt<SlotItemObject>(x, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isPlaying);
    // A flag left set would mark the item as taken and block later drops on it.
    EXPECT_FALSE(again->BoundItem()->isdone);
  }
  // And they can start a machine again.
  Drag(Cell(0, 0), Cell(1, 0));
  EXPECT_TRUE(ObjectAt<SlotItemObject>(0, 0)->isPlaying);
}

TEST(SlotPrizeDraw, FollowsTheWeightsAndFindsNothingInAnEmptyTable) {
  SlotItemData data;
  // The weights add up to 10, with running sums 6, 9 and 10. A draw of 0.7 means 7, which is past
  // a and within b; 1.0 means 10 and must still find the last entry. The item pointers can be null
  // because the test reads just the textures.
  data.slotArray = {{nullptr, 6, "a"}, {nullptr, 3, "b"}, {nullptr, 1, "c"}};
  EXPECT_EQ(GetRandomSlot(data, 0.0f)->texture, "a");
  EXPECT_EQ(GetRandomSlot(data, 0.7f)->texture, "b");
  EXPECT_EQ(GetRandomSlot(data, 1.0f)->texture, "c");
  SlotItemData empty;
  EXPECT_EQ(GetRandomSlot(empty, 0.5f), nullptr);
}

// --- magic and full items ---

struct ShowCase {
  const char* name;
  bool full;
  int targetLevel;
  // Counted twice: as result objects on the board, then as carrots added to the player's total.
  int payouts;
};

class ChainEndShows : public SpawnerFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ChainEndShows, DroppedOnAMergeItemPaysOutItsChain) {
  const ShowCase& c = GetParam();
  Build();
  // The casts give both branches the same base type, so `special` refers to the real entry and not
  // to a sliced copy.
  const ItemData& special = c.full ? static_cast<const ItemData&>(Full()) : static_cast<const ItemData&>(Magic());
  Put(special, 0, 0);
  Put(carrot[c.targetLevel], 2, 2);
  Put(water[0], 2, 3);  // a neighbour inside the show keeps its item
  const int carrots = Player().Carrot();
  const int hearts = Player().Hart();
  RunFor(0.1f);
  InventorySlot* from = Cell(0, 0);
  // The pointer events are sent one by one instead of through Drag, because the highlights have to
  // be counted while the item is still held.
  from->OnPointerDown(HitOn(from));
  EXPECT_TRUE(board->isDragItem);
  from->OnPointerDrag(from->Owner().WorldPosition(), HitOn(from));
  from->OnPointerDrag(Cell(2, 2)->Owner().WorldPosition(), HitOn(Cell(2, 2)));
  // Hovering: the magic item lights the target and its 4 nearest cells, the full item all 30.
  int lit = 0;
  for (InventorySlot* s : board->slotList) lit += s->IsHighlighted();
  EXPECT_EQ(lit, c.full ? 30 : 5);
  from->OnPointerUp(HitOn(Cell(2, 2)));
  EXPECT_FALSE(board->isDragItem);
  RunFor(2.25f);
  // The cast gives null for an empty cell and for another kind of object alike; the id check below
  // settles that the cell is empty.
  auto* producer = dynamic_cast<ChainEndProducerObject*>(Cell(0, 0)->itemObject);
  EXPECT_EQ(producer, nullptr);  // left the board with its target
  EXPECT_EQ(IdAt(0, 0), 0);
  EXPECT_EQ(IdAt(2, 2), 0);
  EXPECT_EQ(IdAt(2, 3), water[0].id);
  // At 2.25 s the payouts are still objects on the board. The player's total is checked 1.6 s
  // later, when they have been credited.
  EXPECT_EQ(static_cast<int>(ResultObjects().size()), c.payouts);
  RunFor(1.6f);
  EXPECT_EQ(Player().Carrot(), carrots + c.payouts);
  EXPECT_EQ(Player().Hart(), hearts);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChainEndShows,
                         ::testing::Values(ShowCase{"magicOnLevel0", false, 0, 5}, ShowCase{"magicOnLevel1", false, 1, 5},
                                           ShowCase{"fullOnLevel0", true, 0, 12}, ShowCase{"fullOnLevel1", true, 1, 12}),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

struct FallbackCase {
  const char* name;
  bool full;
  int target;  // 0 empty cell, 1 pocket, 2 slot item, 3 forest, 4 outside the board, 5 own cell, 6 taken item
  bool moved;  // the special item ends up at (2, 2)
};

class DropFallbacks : public SpawnerFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DropFallbacks, NothingIsConsumed) {
  const FallbackCase& c = GetParam();
  Build();
  const ItemData& special = c.full ? static_cast<const ItemData&>(Full()) : static_cast<const ItemData&>(Magic());
  Put(special, 0, 2);
  // Stays null when the target is the empty cell, the outside or the item's own cell.
  std::shared_ptr<Item> other;
  if (c.target == 1) other = Put(Pocket(), 2, 2);
  if (c.target == 2) other = Put(SlotEntry(), 2, 2);
  if (c.target == 3) other = Put(Forest(), 2, 2);
  if (c.target == 6) {
    other = Put(flower[0], 2, 2);
    other->isdone = true;
  }
  RunFor(0.1f);
  InventorySlot* to = c.target == 4 ? nullptr : c.target == 5 ? Cell(0, 2) : Cell(2, 2);
  // The path leads over (1, 2), so even the own-cell case leaves its cell first and then comes
  // back.
  Drag(Cell(0, 2), {Cell(1, 2)}, to);
  EXPECT_FALSE(board->isDragItem);
  // Longer than the 2.25 s in which a real show produces its payouts, so one started by mistake
  // would be noticed.
  RunFor(3.0f);
  EXPECT_TRUE(ResultObjects().empty());
  if (c.moved) {
    EXPECT_EQ(IdAt(2, 2), special.id);
    // A movable occupant changes places with the special item; with an empty target the old cell
    // reads 0.
    EXPECT_EQ(IdAt(0, 2), other ? other->itemDataID : 0);
  } else {
    EXPECT_EQ(IdAt(0, 2), special.id);
    EXPECT_EQ(ObjectAt<ItemObject>(0, 2)->Position(), Cell(0, 2)->Owner().WorldPosition());
    if (other) {
      EXPECT_EQ(IdAt(2, 2), other->itemDataID);
    }
  }
  for (InventorySlot* s : board->slotList) EXPECT_FALSE(s->IsHighlighted());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropFallbacks,
    ::testing::Values(FallbackCase{"magicToEmpty", false, 0, true}, FallbackCase{"magicOnPocket", false, 1, true},
                      FallbackCase{"magicOnSlot", false, 2, true}, FallbackCase{"magicOnForest", false, 3, false},
                      FallbackCase{"magicOutside", false, 4, false}, FallbackCase{"magicOwnCell", false, 5, false},
                      FallbackCase{"magicOnTaken", false, 6, false}, FallbackCase{"fullToEmpty", true, 0, true},
                      FallbackCase{"fullOnPocket", true, 1, true}, FallbackCase{"fullOnForest", true, 3, false},
                      FallbackCase{"fullOutside", true, 4, false}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hg::test

namespace hg::test {
namespace {

// A forest put on the cell of a running show ends it early. What the show had hidden or marked as
// taken must then be given back.
class OvergrownShows : public SpawnerFixture {};

TEST_F(OvergrownShows, MachineOvergrownByForestShowsItsPartnersAgain) {
  Build();
  for (int x : {0, 1, 2}) Put(SlotEntry(), x, 0);
  RunFor(0.1f);
  Drag(Cell(0, 0), Cell(1, 0));
  ASSERT_TRUE(ObjectAt<SlotItemObject>(0, 0)->isPlaying);
  RunFor(0.6f);
  // The partners are hidden while the machine plays; without this check the later ones could pass
  // on items that were never hidden.
  EXPECT_FALSE(Cell(1, 0)->itemObject->model->IsShown());
  Put(Forest(), 0, 0);  // the forest takes the machine's own cell
  RunFor(0.1f);
  EXPECT_TRUE(Cell(1, 0)->itemObject->model->IsShown());
  EXPECT_TRUE(Cell(2, 0)->itemObject->model->IsShown());
  EXPECT_FALSE(Cell(1, 0)->GetItem()->isdone);
}

TEST_F(OvergrownShows, MagicItemOvergrownMidShowFreesItsTarget) {
  Build();
  Put(Magic(), 0, 0);
  auto target = Put(carrot[0], 2, 2);
  RunFor(0.1f);
  Drag(Cell(0, 0), {Cell(1, 0), Cell(2, 0), Cell(2, 1)}, Cell(2, 2));
  RunFor(0.5f);
  // Proves that the show has claimed its target before the forest cuts it off.
  ASSERT_TRUE(target->isdone);
  Put(Forest(), 0, 0);
  // Runs well past the moment when the payouts would have appeared, so a show that went on
  // regardless would be caught.
  RunFor(3.0f);
  EXPECT_FALSE(target->isdone);
  EXPECT_EQ(IdAt(2, 2), carrot[0].id);
  EXPECT_TRUE(Cell(2, 2)->itemObject->model->IsShown());
  EXPECT_TRUE(ResultObjects().empty());
}

}  // namespace
}  // namespace hg::test
