// The home page (with the board) is switched off while another main page is shown. Shows
// that were running then must still end with their payout, and a slot machine whose start
// was cut short comes up with its button.
#include "spawner/SpawnerFixture.h"

namespace hg::test {
namespace {

class PageSwitch : public SpawnerFixture {
 protected:
  // Another main page is shown for a while, then the home page again.
  void ShowOtherPage(float seconds) {
    page = 1;
    board->Owner().SetActive(false);
    RunFor(seconds);
    page = 0;
    board->Owner().SetActive(true);
  }
};

struct SwitchCase {
  const char* name;
  bool full;
  float after;  // seconds from the drop to the page switch
  int payouts;
};

class MagicPageSwitch : public PageSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MagicPageSwitch, ShowInterruptedByAnotherPageStillPaysOut) {
  const SwitchCase& c = GetParam();
  Build();
  const ItemData& special = c.full ? static_cast<const ItemData&>(Full()) : static_cast<const ItemData&>(Magic());
  Put(special, 0, 0);
  Put(carrot[0], 2, 2);
  const int carrots = Player().Carrot();
  RunFor(0.1f);
  Drag(Cell(0, 0), {Cell(1, 0), Cell(2, 0), Cell(2, 1)}, Cell(2, 2));
  RunFor(c.after);
  ShowOtherPage(0.5f);
  RunFor(4.0f);
  EXPECT_EQ(Player().Carrot(), carrots + c.payouts);
  EXPECT_EQ(IdAt(0, 0), 0);
  EXPECT_EQ(IdAt(2, 2), 0);
  EXPECT_TRUE(ResultObjects().empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, MagicPageSwitch,
                         ::testing::Values(SwitchCase{"magicEarly", false, 0.1f, 5},
                                           SwitchCase{"magicResultsFlying", false, 2.4f, 5},
                                           SwitchCase{"fullEarly", true, 1.0f, 12},
                                           SwitchCase{"fullResultsFlying", true, 2.4f, 12}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(PageSwitch, PocketOpeningInterruptedByAnotherPageStillPaysOut) {
  Build();
  PoketItemData entry;
  entry.id = 9212;
  entry.type = ItemType::Special;
  entry.itemObject = "PoketItemObject";
  entry.texture = "emoji:👝";
  entry.spawnAmount = 5;
  entry.maxTouchCount = 2;
  entry.spawnItemDataArray = {&carrot[1]};
  for (float after : {0.1f, 1.0f}) {
    const int carrots = Player().Carrot();
    Put(entry, 2, 2);
    RunFor(0.1f);
    Tap(2, 2);
    Tap(2, 2);
    RunFor(after);
    ShowOtherPage(0.5f);
    RunFor(4.0f);
    EXPECT_EQ(Player().Carrot(), carrots + 2) << after;
    EXPECT_EQ(IdAt(2, 2), 0) << after;
    EXPECT_TRUE(ResultObjects().empty()) << after;
  }
}

TEST_F(PageSwitch, MachineStartCutShortByAnotherPageShowsItsButtonOnReturn) {
  Build();
  for (int x : {0, 1, 2}) Put(SlotEntry(), x, 0);
  RunFor(0.1f);
  Drag(Cell(0, 0), Cell(1, 0));
  auto* machine = ObjectAt<SlotItemObject>(0, 0);
  ASSERT_TRUE(machine->isPlaying);
  RunFor(0.1f);
  ShowOtherPage(0.5f);
  RunFor(0.6f);
  EXPECT_TRUE(machine->SlotItemUI->ActiveSelf());
  EXPECT_TRUE(machine->slotItemAnim2->ActiveSelf());
  machine->OnSlotItemUIClickEnvet();
  RunFor(1.5f);
  EXPECT_EQ(Count(SlotEntry().id), 0);
}

}  // namespace
}  // namespace hg::test
