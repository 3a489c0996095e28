// Forest and pocket items: tap counting, pauses, clearing, the opening show and its payout.
#include "fx/ProgressUI.h"
#include "platform/ui/Label.h"
#include "spawner/SpawnerFixture.h"

namespace hg::test {
namespace {

// Taps forests and pockets on a live board, lets time run, and checks what the board and the
// player's stock hold afterwards. Both count down from the entry's maxTouchCount, and too long a
// pause, 1.3 s for a forest and 1 s for a pocket, puts the count back. The last tap on a forest
// clears it and may leave a slot item. The last tap on a pocket starts a show whose results stand
// outside the board's item list until they are paid and discarded.
class ForestTest : public SpawnerFixture {
 protected:
  // A missing part gives an empty text, so a comparison fails instead of reading through a null
  // pointer.
  std::string ProgressLabel(int x, int y) {
    auto* forest = ObjectAt<ForestItemObject>(x, y);
    if (!forest || !forest->progressUI || !forest->progressUI->text) return "";
    return forest->progressUI->text->text;
  }
};

TEST_F(ForestTest, ThreeQuickTapsClearItAndTheLabelCountsDown) {
  Build();
  ASSERT_EQ(Forest().maxTouchCount, 3);
  Put(Forest(), 2, 2);
  RunFor(0.1f);
  Tap(2, 2);
  // The label runs one below the taps still needed: two are left here and it reads 1.
  EXPECT_EQ(ProgressLabel(2, 2), "1/3");
  EXPECT_TRUE(ObjectAt<ForestItemObject>(2, 2)->IsShowingProgress());
  EXPECT_TRUE(ObjectAt<ForestItemObject>(2, 2)->IsFlashing());
  RunFor(0.2f);
  EXPECT_FALSE(ObjectAt<ForestItemObject>(2, 2)->IsFlashing());
  RunFor(1.0f);
  Tap(2, 2);
  EXPECT_EQ(ProgressLabel(2, 2), "0/3");
  // The limit runs from the latest tap: two waits of 1.2 s exceed 1.3 s together, yet the count
  // holds.
  RunFor(1.2f);
  Tap(2, 2);
  EXPECT_NE(IdAt(2, 2), 201);
  EXPECT_EQ(Count(201), 0);
}

TEST_F(ForestTest, PauseRestartsTheCount) {
  Build();
  Put(Forest(), 1, 1);
  RunFor(0.1f);
  Tap(1, 1);
  RunFor(0.3f);
  Tap(1, 1);
  RunFor(2.0f);  // longer than 1.3 s: the count starts over
  EXPECT_FALSE(ObjectAt<ForestItemObject>(1, 1)->IsShowingProgress());
  EXPECT_EQ(ObjectAt<ForestItemObject>(1, 1)->remainingTouchCount, 3);
  Tap(1, 1);
  RunFor(0.3f);
  Tap(1, 1);
  // Four taps so far, but only two since the pause.
  EXPECT_EQ(IdAt(1, 1), 201);
  RunFor(0.3f);
  Tap(1, 1);
  EXPECT_NE(IdAt(1, 1), 201);
}

TEST_F(ForestTest, ClearedForestLeavesASlotItemAboutThreeTimesInTen) {
  Build();
  constexpr int kClears = 2000;
  int slotItems = 0;
  for (int i = 0; i < kClears; ++i) {
    Put(Forest(), 3, 3);
    Tap(3, 3);
    Tap(3, 3);
    Tap(3, 3);
    const auto& left = Cell(3, 3)->GetItem();
    if (left) {
      EXPECT_EQ(left->itemDataID, SlotEntry().id);
      ++slotItems;
      board->RemoveItem(left);
    }
    scene.Step(1.0f / 60.0f);
  }
  // Over 2000 rounds chance alone typically shifts the share by about 0.01, so 0.03 leaves room
  // for three times that.
  EXPECT_NEAR(slotItems / double(kClears), 0.30, 0.03);
}

TEST_F(ForestTest, TapsOnAClearedForestAreIgnoredAndItCannotBeDragged) {
  Build();
  Put(Forest(), 0, 0);
  Put(carrot[0], 1, 0);
  RunFor(0.1f);
  auto* forest = ObjectAt<ForestItemObject>(0, 0);
  Drag(Cell(0, 0), Cell(1, 0));
  EXPECT_FALSE(board->isDragItem);
  EXPECT_EQ(IdAt(0, 0), 201);
  EXPECT_EQ(IdAt(1, 0), carrot[0].id);
  forest->isdone = true;
  // Calls the handler directly with isdone set; the count staying at 2 shows that the tap was
  // refused.
  forest->PointerDownEvent(Cell(0, 0));
  EXPECT_EQ(forest->remainingTouchCount, 2);  // the drag's press counted one tap
}

TEST_F(ForestTest, MergeItemDroppedOnAForestReturns) {
  Build();
  Put(Forest(), 2, 0);
  Put(carrot[0], 0, 0);
  RunFor(0.1f);
  Drag(Cell(0, 0), {Cell(1, 0)}, Cell(2, 0));
  EXPECT_EQ(IdAt(0, 0), carrot[0].id);
  EXPECT_EQ(IdAt(2, 0), 201);
}

// A pocket entry of our own, so the counts and areas can be set per test.
class PocketTest : public SpawnerFixture {
 protected:
  PoketItemData entry;
  // A single candidate takes chance out of the payout, since there is nothing else to pick.
  void MakeEntry(int spawnAmount, int taps, const MargeItemData& candidate) {
    entry.id = 9211;
    entry.type = ItemType::Special;
    entry.itemObject = "PoketItemObject";
    entry.texture = "emoji:👝";
    entry.spawnAmount = spawnAmount;
    entry.maxTouchCount = taps;
    entry.spawnItemDataArray = {&candidate};
  }
  std::string CountText(int x, int y) {
    auto* pocket = ObjectAt<PoketItemObject>(x, y);
    return pocket && pocket->countText ? pocket->countText->text : "";
  }
};

TEST_F(PocketTest, CountShowsTheTapsStillNeededAndResetsAfterAPause) {
  Build();
  MakeEntry(5, 3, carrot[1]);
  Put(entry, 2, 2);
  RunFor(0.1f);
  Tap(2, 2);
  // Unlike the forest's label, this is the exact number of taps left.
  EXPECT_EQ(CountText(2, 2), "2");
  EXPECT_TRUE(ObjectAt<PoketItemObject>(2, 2)->IsShowingCount());
  RunFor(0.5f);
  Tap(2, 2);
  EXPECT_EQ(CountText(2, 2), "1");
  RunFor(1.1f);  // more than 1 s: the count starts over
  EXPECT_FALSE(ObjectAt<PoketItemObject>(2, 2)->IsShowingCount());
  EXPECT_EQ(ObjectAt<PoketItemObject>(2, 2)->remainingTouchCount, 3);
}

TEST_F(PocketTest, CornerPocketOpensOverItsCrossAndPaysTwoChainEnds) {
  Build();
  MakeEntry(3, 1, carrot[1]);
  Put(entry, 0, 0);
  Put(water[0], 0, 1);  // the show draws over items; they stay
  const int carrots = Player().Carrot();
  RunFor(0.1f);
  Tap(0, 0);
  auto* pocket = ObjectAt<PoketItemObject>(0, 0);
  ASSERT_NE(pocket, nullptr);
  // In this corner only the cells above and to the right exist, so the cross shrinks to three
  // cells, its own first.
  ASSERT_EQ(pocket->foundSlotList.size(), 3u);
  EXPECT_EQ(pocket->foundSlotList[0], Cell(0, 0));
  EXPECT_EQ(pocket->foundSlotList[1], Cell(0, 1));
  EXPECT_EQ(pocket->foundSlotList[2], Cell(1, 0));
  EXPECT_TRUE(pocket->BoundItem()->isdone);
  Tap(0, 0);  // a taken pocket ignores taps
  RunFor(2.25f);
  // The two chain ends stand at (0, 0) and (0, 1), off the board; the pocket is gone.
  const auto results = ResultObjects();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->Position(), Cell(0, 0)->Owner().WorldPosition());
  EXPECT_EQ(results[1]->Position(), Cell(0, 1)->Owner().WorldPosition());
  EXPECT_EQ(IdAt(0, 0), 0);
  EXPECT_EQ(IdAt(0, 1), water[0].id);
  EXPECT_EQ(Items(), 1);
  RunFor(1.6f);
  // 3.85 s after the opening tap both chain ends have been paid, two carrots in all; their objects
  // may still be on screen for a moment.
  EXPECT_EQ(Player().Carrot(), carrots + 2);
  RunFor(0.6f);
  EXPECT_TRUE(ResultObjects().empty());  // discarded once paid
}

TEST_F(PocketTest, SpawnAmountOfOneStillCoversTwoCells) {
  Build();
  MakeEntry(1, 1, water[1]);
  Put(entry, 3, 2);
  const int water0 = Player().Water();
  RunFor(0.1f);
  Tap(3, 2);
  auto* pocket = ObjectAt<PoketItemObject>(3, 2);
  ASSERT_EQ(pocket->foundSlotList.size(), 2u);
  // Two chain ends come out even for an amount of 1, and each needs a cell to stand on; the second
  // one is the left neighbour.
  EXPECT_EQ(pocket->foundSlotList[1], Cell(2, 2));
  RunFor(4.0f);
  EXPECT_EQ(Player().Water(), water0 + 2);
}

TEST_F(PocketTest, ShippedPocketPaysOutChainEnds) {
  Build();
  for (const MargeItemData* candidate : Pocket().spawnItemDataArray) {
    ASSERT_NE(candidate, nullptr);
    EXPECT_EQ(candidate->level, 1) << candidate->id;
  }
}

TEST_F(PocketTest, MovedPocketStartsItsCountAfresh) {
  Build();
  MakeEntry(5, 3, carrot[1]);
  Put(entry, 1, 1);
  Put(carrot[0], 0, 0);
  RunFor(0.1f);
  Tap(1, 1);
  Drag(Cell(0, 0), {Cell(1, 0)}, Cell(1, 1));  // exchanged with the carrot
  EXPECT_EQ(IdAt(0, 0), entry.id);
  // The tap had left two to go; after the exchange the pocket asks for three again.
  EXPECT_EQ(ObjectAt<PoketItemObject>(0, 0)->remainingTouchCount, 3);
}

}  // namespace
}  // namespace hg::test
