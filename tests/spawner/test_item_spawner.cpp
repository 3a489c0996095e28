// The spawner on a live board: placements, catch-up, forest growth, double speed, pages.
#include "spawner/SpawnerFixture.h"

namespace hg::test {
namespace {

class ItemSpawnerTest : public SpawnerFixture {};

TEST_F(ItemSpawnerTest, HundredSecondsGiveTwentyTwoItemsWithSoundsOnTheHomePage) {
  BuildWithSpawner();
  sounds.clear();
  // 100 s hold 22 intervals of 4.5 s, which use up 99 s, so 1 s stays on the item timer. No forest
  // is due before 180 s, so the forest timer keeps the full 100.
  spawner->PassedRealTime(100);
  EXPECT_EQ(Items(), 22);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 1);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnForestDeltaTime, 100);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Spawn"), 22);
  EXPECT_FLOAT_EQ(spawner->SliderMaxValue(), 4.5f);
  EXPECT_FLOAT_EQ(spawner->SliderValue(), 1);
  // Every item comes from the spawn table.
  for (const auto& item : *board->itemList) {
    bool inTable = false;
    for (const auto& row : spawner->data->spawnItemArray) inTable = inTable || row.itemData->id == item->itemDataID;
    EXPECT_TRUE(inTable) << item->itemDataID;
  }
}

TEST_F(ItemSpawnerTest, OtherPagesSpawnSilently) {
  BuildWithSpawner();
  page = 2;
  sounds.clear();
  spawner->PassedRealTime(9);
  EXPECT_EQ(Items(), 2);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ItemSpawnerTest, TwoHundredSecondsGiveThirtyItemsAtMostAndOneForest) {
  BuildWithSpawner();
  // 44 items are due, but one step asks for no more than 30 and drops the rest; 44 times 4.5 is
  // 198, which leaves 2 s. The forest timer gives up 180 s for one forest and keeps 20.
  spawner->PassedRealTime(200);
  // 30 attempts fill the board; the forest then replaces one of them.
  EXPECT_EQ(Items(), 30);
  EXPECT_EQ(Count(201), 1);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 2);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnForestDeltaTime, 20);
}

TEST_F(ItemSpawnerTest, FullBoardSkipsSpawnsAndKeepsOnlyTheRemainder) {
  Build();
  FillFree();
  spawner = &BuildSpawner(scene.Root(), *board);
  scene.Step(1.0f / 60.0f);
  const std::vector<int> before = [&] {
    std::vector<int> ids;
    for (const auto& item : *board->itemList) ids.push_back(item->itemDataID);
    return ids;
  }();
  // 10 s owe two items. With no free cell both are dropped, not saved for later, and only the 1 s
  // beyond 9 s stays.
  spawner->PassedRealTime(10);
  EXPECT_EQ(Items(), 30);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 1);
  std::vector<int> after;
  for (const auto& item : *board->itemList) after.push_back(item->itemDataID);
  EXPECT_EQ(before, after);
}

TEST_F(ItemSpawnerTest, HalfHourAwayTurnsTheWholeBoardToForest) {
  Build();
  // A half-full board of merge items and specials.
  for (int i = 0; i < 15; ++i) Put(i % 2 ? carrot[0] : water[1], i % 6, i / 6);
  Put(SlotEntry(), 5, 4);
  spawner = &BuildSpawner(scene.Root(), *board);
  scene.Step(1.0f / 60.0f);
  // Both timers start above zero to tell untouched from reset: the step that fills the board with
  // forest leaves them as they were.
  Player().itemSpawnerData = {2.0f, 100.0f};
  spawner->PassedRealTime(1800);
  EXPECT_EQ(Items(), 30);
  EXPECT_EQ(Count(201), 30);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 2);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnForestDeltaTime, 100);
  EXPECT_TRUE(spawner->LastStep().fullForest);
}

TEST_F(ItemSpawnerTest, JustUnderHalfHourGivesThirtyItemsAndNineForests) {
  BuildWithSpawner();
  // One second under the limit the usual accounting still applies: nine forest intervals of 180 s
  // fit, with 179 s left. The forests take over filled cells, so the board stays at 30.
  spawner->PassedRealTime(1799);
  EXPECT_EQ(Items(), 30);
  EXPECT_EQ(Count(201), 9);
}

TEST_F(ItemSpawnerTest, StepWhileAnItemIsHeldIsLost) {
  BuildWithSpawner();
  board->isDragItem = true;
  spawner->PassedRealTime(100);
  // 5000 s would turn the whole board to forest, yet a held item discards this step too. Neither
  // timer moves, so the time is not made up later.
  spawner->PassedRealTime(5000);
  EXPECT_EQ(Items(), 0);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 0);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnForestDeltaTime, 0);
}

TEST_F(ItemSpawnerTest, RealTimeEventReachesTheSpawner) {
  BuildWithSpawner();
  GameEvent::Instance().OnPassedRealTime.Raise(4.5f);
  EXPECT_EQ(Items(), 1);
}

TEST_F(ItemSpawnerTest, StoredItemTimerSurvivesStartAndLaterSwitchOnsRestartIt) {
  // Set before the build, so the spawner starts with stored timers. Its first switch-on keeps the
  // 3 s; the later one clears the item timer but leaves the forest timer at 50.
  Player().itemSpawnerData = {3.0f, 50.0f};
  BuildWithSpawner();
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 3);
  spawner->SetEnabled(false);
  spawner->SetEnabled(true);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 0);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnForestDeltaTime, 50);
}

TEST_F(ItemSpawnerTest, DoubleSpeedNeedsTheHomePageAndItsSwitchRestartsTheTimer) {
  BuildWithSpawner();
  Player().doubleSpeed.count = 1;
  // 3 s is already two fast intervals. If the switch did not clear the timer, time gathered at
  // normal speed would pay out two items at once.
  Player().itemSpawnerData.spawnDeltaTime = 3;
  Player().doubleSpeed.Switch(true);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 0);
  EXPECT_FLOAT_EQ(spawner->spawnTime(), 1.5f);
  spawner->PassedRealTime(3.1f);
  EXPECT_EQ(Items(), 2);
  EXPECT_FLOAT_EQ(spawner->SliderMaxValue(), 1.5f);
  page = 1;  // another main page: back to the normal interval
  EXPECT_FLOAT_EQ(spawner->spawnTime(), 4.5f);
  page = 0;
  Player().itemSpawnerData.spawnDeltaTime = 1;
  Player().doubleSpeed.Switch(false);
  EXPECT_FLOAT_EQ(Player().itemSpawnerData.spawnDeltaTime, 0);
  EXPECT_FLOAT_EQ(spawner->spawnTime(), 4.5f);
}

TEST_F(ItemSpawnerTest, DestroyedSpawnerStopsListening) {
  BuildWithSpawner();
  spawner->Owner().Destroy();
  scene.Step(1.0f / 60.0f);
  GameEvent::Instance().OnPassedRealTime.Raise(100);
  Player().doubleSpeed.count = 1;
  Player().doubleSpeed.Switch(true);  // would reach the spawner's reset
  Player().doubleSpeed.Switch(false);
  EXPECT_EQ(Items(), 0);
}

// One growth case: the forests to place and the cell that must turn next. The list order matters,
// because the forests are put down one by one and the first counts as the oldest.
struct GrowthCase {
  const char* name;
  std::vector<std::pair<int, int>> forests;  // oldest first
  std::pair<int, int> expected;
};

class ForestGrowth : public SpawnerFixture, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(ForestGrowth, GrowsFromTheOldestForestLeftBelowAboveRight) {
  const GrowthCase& c = GetParam();
  Build();
  FillFree();
  for (auto [x, y] : c.forests) Put(Forest(), x, y);
  spawner = &BuildSpawner(scene.Root(), *board);
  scene.Step(1.0f / 60.0f);
  spawner->SpawnForestItem(1);
  EXPECT_EQ(Count(201), static_cast<int>(c.forests.size()) + 1);
  EXPECT_EQ(IdAt(c.expected.first, c.expected.second), 201);
  EXPECT_EQ(Items(), 30);
}

// y grows upwards, so below means y - 1. In the last case both neighbours of (0, 0) are forest
// already, so the turn passes to (0, 1); it has no cell on its left and forest below, and grows up
// to (0, 2).
INSTANTIATE_TEST_SUITE_P(
    Orders, ForestGrowth,
    ::testing::Values(GrowthCase{"left", {{3, 2}}, {2, 2}},
                      GrowthCase{"belowAtLeftEdge", {{0, 2}}, {0, 1}},
                      GrowthCase{"aboveInCorner", {{0, 0}}, {0, 1}},
                      GrowthCase{"rightWhenOthersAreForest", {{0, 0}, {0, 1}}, {1, 0}},
                      GrowthCase{"oldestFirst", {{5, 4}, {0, 0}}, {4, 4}},
                      GrowthCase{"nextWhenOldestIsSurrounded", {{0, 0}, {0, 1}, {1, 0}, {5, 4}}, {0, 2}}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

TEST_F(ItemSpawnerTest, ForestGrowthSoundsOnceAndOnlyOnTheHomePage) {
  BuildWithSpawner();
  sounds.clear();
  // The sound belongs to the call, not to the single forest: three forests make one sound, whereas
  // 22 items make 22.
  spawner->SpawnForestItem(3);
  EXPECT_EQ(Count(201), 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Spawn"), 1);
  page = 3;
  sounds.clear();
  spawner->SpawnForestItem(2);
  EXPECT_EQ(Count(201), 5);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ItemSpawnerTest, FirstForestLandsAnywhereEvenOnAnItem) {
  Build();
  FillFree();
  spawner = &BuildSpawner(scene.Root(), *board);
  scene.Step(1.0f / 60.0f);
  spawner->SpawnForestItem(1);
  EXPECT_EQ(Items(), 30);
  EXPECT_EQ(Count(201), 1);
  // Over many seeds the first forest reaches every cell.
  std::vector<int> seen(30, 0);
  for (int seed = 0; seed < 600; ++seed) {
    // The forest of the previous round must go first; otherwise the next one would grow beside it
    // instead of landing at random.
    for (const auto& f : board->GetAllItemForID(201)) board->RemoveItem(f);
    Device::Instance().Rng().Seed(static_cast<std::uint64_t>(seed) + 1);
    spawner->SpawnForestItem(1);
    const auto forests = board->GetAllItemForID(201);
    ASSERT_EQ(forests.size(), 1u);
    ++seen[static_cast<std::size_t>(forests[0]->y * 6 + forests[0]->x)];
    scene.Step(1.0f / 60.0f);
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(ItemSpawnerTest, BuffSwitchesTheWeightsForTheNextDraw) {
  BuildWithSpawner();
  // A table where the normal weights only give the first row and the buff only the second.
  ItemSpawnerData table;
  table.spawnItemArray = {{&carrot[0], 10, 0}, {&water[0], 0, 10}};
  spawner->data = &table;
  spawner->SpawnItem(10);
  EXPECT_EQ(Count(carrot[0].id), 10);
  Player().buff.isOn = true;
  // Walks a copy, since RemoveItem shortens the board's own list during the loop.
  for (const auto& item : std::vector<std::shared_ptr<Item>>(*board->itemList)) board->RemoveItem(item);
  // About one draw in 20 falls to the first row, so some 19 of the 20 items should be water;
  // asking for 15 allows for chance.
  spawner->SpawnItem(20);
  EXPECT_EQ(Items(), 20);
  // Only the target 0 (r below 0.05) still gives the first row.
  EXPECT_GE(Count(water[0].id), 15);
}

TEST_F(ItemSpawnerTest, ShippedTableLoadsAndFavoursLevelZeroItems) {
  BuildWithSpawner();
  auto* asset = spawner->Owner().GetComponent<SpawnTableAsset>();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->error, "");
  float levelZero = 0, total = 0;
  for (const auto& row : asset->table.spawnItemArray) {
    total += row.normalWeight;
    const auto* merge = dynamic_cast<const MargeItemData*>(row.itemData);
    if (merge && merge->level == 0) levelZero += row.normalWeight;
    // The draw rounds its target to a whole number, so fractional weights can leave the top target
    // unmatched: 0.4 + 0.4 gives 0.8, and a target of 1 finds no row.
    EXPECT_EQ(row.normalWeight, std::floor(row.normalWeight));
    EXPECT_EQ(row.buffWeight, std::floor(row.buffWeight));
  }
  EXPECT_GT(levelZero / total, 0.8f);
}

TEST(SpawnTable, RefusesBadTablesNamingTheRow) {
  SetLogToStderr(false);
  const DataBase& db = DataBase::Instance();
  struct Bad {
    const char* text;
    const char* reason;
  };
  const Bad cases[] = {
      {"[]", "not a JSON object"},
      {"{}", "\"spawnItemArray\" is missing"},
      {R"({"spawnItemArray": []})", "is empty"},
      {R"({"spawnItemArray": [{"itemData": 99999, "normalWeight": 1, "buffWeight": 1}]})", "row 0: no catalogue entry"},
      {R"({"spawnItemArray": [{"itemData": 101, "normalWeight": 1.5, "buffWeight": 1}]})", "row 0: \"normalWeight\" must be a whole"},
      {R"({"spawnItemArray": [{"itemData": 101, "normalWeight": 1, "buffWeight": 1}, {"itemData": 101, "normalWeight": -1}]})",
       "row 1: \"normalWeight\" must be 0 or more"},
      {R"({"spawnItemArray": [{"itemData": "101", "normalWeight": 1}]})", "row 0: \"itemData\""},
      {R"({"spawnItemArray": [{"itemData": 101, "normalWeight": 0, "buffWeight": 0}]})", "add up to 0"},
      {"{not json", "not a JSON object"},
  };
  for (const Bad& c : cases) {
    ItemSpawnerData table;
    // A marker row shows whether a refused text leaves the caller's table alone, neither cleared
    // nor partly filled.
    table.spawnItemArray = {{nullptr, 7, 7}};
    const auto error = ItemSpawnerData::Parse(c.text, db, table);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    EXPECT_EQ(table.spawnItemArray.size(), 1u);  // left as it was
  }
  SetLogToStderr(true);
}

}  // namespace
}  // namespace hg::test
