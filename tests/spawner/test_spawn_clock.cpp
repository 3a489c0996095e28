// The spawner's time accounting and the weighted draw, without a scene.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "board/ItemSpawner.h"
#include "board/ItemSpawnerData.h"
#include "platform/Random.h"

namespace hg {
namespace {

struct ClockCase {
  const char* name;
  float startItem, startForest;  // timers before the step
  float step;
  float spawnTime;
  bool dragging;
  // expected
  bool lost, fullForest;
  int items, forests;
  float item, forest;  // timers after the step
};

class SpawnClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(SpawnClockCases, StepGivesItemsForestsAndRemainders) {
  const ClockCase& c = GetParam();
  ItemSpawnerRunTimeData data{c.startItem, c.startForest};
  int itemCalls = 0, forestCalls = 0, itemsAsked = 0, forestsAsked = 0;
  const auto step = SpawnClock::Advance(
      data, c.step, c.dragging, [&] { return c.spawnTime; },
      [&](int n) {
        ++itemCalls;
        itemsAsked += n;
      },
      [&](int n) {
        ++forestCalls;
        forestsAsked += n;
      });
  EXPECT_EQ(step.lost, c.lost);
  EXPECT_EQ(step.fullForest, c.fullForest);
  EXPECT_EQ(step.items, c.items);
  EXPECT_EQ(step.forests, c.forests);
  EXPECT_EQ(itemsAsked, c.items);
  EXPECT_EQ(forestsAsked, c.forests);
  EXPECT_LE(itemCalls, 1);  // one call per kind and step
  EXPECT_LE(forestCalls, 1);
  EXPECT_FLOAT_EQ(data.spawnDeltaTime, c.item);
  EXPECT_FLOAT_EQ(data.spawnForestDeltaTime, c.forest);
}

constexpr float kIdle = SpawnClock::IDLE_SPAWN_TIME;
constexpr float kFast = SpawnClock::FAST_SPAWN_TIME;

INSTANTIATE_TEST_SUITE_P(
    Steps, SpawnClockCases,
    ::testing::Values(
        // 100 s at 4.5 s: 22 items, 1 s kept; no forest yet, the forest timer grows by 100.
        ClockCase{"hundred", 0, 0, 100, kIdle, false, false, false, 22, 0, 1, 100},
        // 200 s: 44 owed, 30 given, 2 s kept; one forest, 20 s kept.
        ClockCase{"twoHundred", 0, 0, 200, kIdle, false, false, false, 30, 1, 2, 20},
        // 1799 s: 30 items and 9 forests.
        ClockCase{"justUnderHalfHour", 0, 0, 1799, kIdle, false, false, false, 30, 9, 3.5f, 179},
        // 1800 s: the board turns to forest; no items, the timers stay as they were.
        ClockCase{"halfHour", 2, 100, 1800, kIdle, false, false, true, 0, 30, 2, 100},
        ClockCase{"thirtyDays", 2, 100, 2592000, kIdle, false, false, true, 0, 30, 2, 100},
        // A negative step lowers both timers and spawns nothing.
        ClockCase{"negative", 3, 50, -10, kIdle, false, false, false, 0, 0, -7, 40},
        // A step while an item is held is lost, forest time included.
        ClockCase{"dragging", 3, 50, 100, kIdle, true, true, false, 0, 0, 3, 50},
        ClockCase{"draggingHalfHour", 3, 50, 5000, kIdle, true, true, false, 0, 0, 3, 50},
        // Gathered time from earlier steps counts: 4 + 0.5 is one item.
        ClockCase{"gathers", 4.0f, 179.5f, 0.5f, kIdle, false, false, false, 1, 1, 0, 0},
        ClockCase{"belowInterval", 1, 1, 3, kIdle, false, false, false, 0, 0, 4, 4},
        // Double speed: 1.5 s per item; 100 s owes 66, 30 given, 1 s kept.
        ClockCase{"fast", 0, 0, 100, kFast, false, false, false, 30, 0, 1, 100},
        // A stored forest timer far below zero (clock set back) needs that much time first.
        ClockCase{"deepNegative", -500, -500, 600, kIdle, false, false, false, 22, 0, 1, 100}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(SpawnClock, StepThatIsNotANumberIsIgnored) {
  ItemSpawnerRunTimeData data{1, 2};
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    const auto step = SpawnClock::Advance(data, bad, false, kIdle);
    EXPECT_TRUE(step.lost);
    EXPECT_FLOAT_EQ(data.spawnDeltaTime, 1);
    EXPECT_FLOAT_EQ(data.spawnForestDeltaTime, 2);
  }
}

TEST(SpawnClock, SpawnTimeIsAskedAfreshEveryStep) {
  ItemSpawnerRunTimeData data;
  float interval = kIdle;
  int items = 0;
  const auto step = [&](float dt) {
    SpawnClock::Advance(
        data, dt, false, [&] { return interval; }, [&](int n) { items += n; }, [](int) {});
  };
  step(3.0f);
  EXPECT_EQ(items, 0);
  interval = kFast;  // double speed switched on between two steps
  step(0.5f);
  EXPECT_EQ(items, 2);
  EXPECT_FLOAT_EQ(data.spawnDeltaTime, 0.5f);
  interval = kIdle;
  step(3.5f);
  EXPECT_EQ(items, 2);
  EXPECT_FLOAT_EQ(data.spawnDeltaTime, 4.0f);
}

TEST(SpawnClock, WholeIntervalsNeverOverflow) {
  EXPECT_EQ(SpawnClock::WholeIntervals(1e30f, kIdle), 30);
  EXPECT_EQ(SpawnClock::WholeIntervals(4.49f, kIdle), 0);
  EXPECT_EQ(SpawnClock::WholeIntervals(-100, kIdle), 0);
  EXPECT_EQ(SpawnClock::WholeIntervals(10, 0), 0);
}

TEST(WeightedDraw, RoundsHalvesToEven) {
  const std::array<std::array<float, 2>, 9> cases{{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {2.4f, 2},
                                                   {2.6f, 3}, {0, 0}, {10, 10}, {9.5f, 10}}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfToEven(in), out) << in;
}

TEST(WeightedDraw, FirstRowAtLeastTheTargetWins) {
  const std::vector<float> w{6, 3, 1};
  // target = round(10 r): 0..6 -> row 0, 7..9 -> row 1, 10 -> row 2.
  const std::array<std::pair<float, int>, 8> cases{
      {{0.0f, 0}, {0.65f, 0}, {0.66f, 1}, {0.94f, 1}, {0.95f, 2}, {0.96f, 2}, {1.0f, 2}, {0.05f, 0}}};
  for (const auto& [r, index] : cases) EXPECT_EQ(DrawWeightedIndex(w, r), index) << r;
  EXPECT_EQ(DrawWeightedIndex(std::vector<float>{}, 0.5f), -1);
  // Weights that do not add up to a whole number can leave the top target unmatched.
  EXPECT_EQ(DrawWeightedIndex(std::vector<float>{0.4f, 0.4f}, 1.0f), -1);
}

TEST(WeightedDraw, SeededDrawsFollowTheRoundedShares) {
  Random rng(1234);
  const std::vector<float> w{6, 3, 1};
  std::array<int, 3> hits{};
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) {
    const int index = DrawWeightedIndex(w, rng.Range(0.0f, 1.0f));
    ASSERT_GE(index, 0);
    ++hits[static_cast<std::size_t>(index)];
  }
  EXPECT_NEAR(hits[0] / double(kDraws), 0.65, 0.005);
  EXPECT_NEAR(hits[1] / double(kDraws), 0.30, 0.005);
  EXPECT_NEAR(hits[2] / double(kDraws), 0.05, 0.003);
}

TEST(WeightedDraw, TableUsesBuffWeightsWhileTheBuffIsOn) {
  // Row A only counts normally, row B only under the buff. With the buff on A still wins the
  // target 0 (first row, weight 0): r below 0.05.
  ItemSpawnerData table;
  const auto* a = reinterpret_cast<const ItemData*>(0x10);  // only compared, never read
  const auto* b = reinterpret_cast<const ItemData*>(0x20);
  table.spawnItemArray = {{a, 10, 0}, {b, 0, 10}};
  Random rng(99);
  int aOff = 0, aOn = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    if (table.Draw(false, rng.Range(0.0f, 1.0f)) == a) ++aOff;
    if (table.Draw(true, rng.Range(0.0f, 1.0f)) == a) ++aOn;
  }
  EXPECT_EQ(aOff, kDraws);
  EXPECT_NEAR(aOn / double(kDraws), 0.05, 0.003);
  EXPECT_EQ(table.Draw(true, 0.0f), a);
  EXPECT_EQ(table.Draw(true, 0.06f), b);
}

}  // namespace
}  // namespace hg
