#pragma once
// The board fills itself: one item drawn from the spawn table every 4.5 s of real time
// (1.5 s while double speed is on and the home page is shown), and a forest growth every
// 180 s. Time spent away arrives as one large real-time step and is caught up, at most 30
// items and 30 forest growths at once; a step of 30 minutes or more instead covers the whole
// board with forest.
//
// SpawnClock is the time accounting alone (no scene needed); ItemSpawner is the scene
// component that places the items.
#include <algorithm>
#include <cmath>

#include "board/ItemSpawnerRunTimeData.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class Inventory;
class ItemData;
class ForestItemData;
class ItemSpawnerData;
class ProgressUI;

struct SpawnClock {
  static constexpr float IDLE_SPAWN_TIME = 4.5f;
  static constexpr float FAST_SPAWN_TIME = 1.5f;
  static constexpr float FOREST_SPAWN_TIME = 180.0f;
  static constexpr float FULL_FOREST_SPAWN_TIME = 1800.0f;
  // At most this many items and forest growths in one step.
  static constexpr int MAX_SPAWN_COUNT = 30;

  // What one real-time step asked for.
  struct Step {
    bool lost = false;        // an item was held (or the step was not a number): nothing counted
    bool fullForest = false;  // 1800 s or more: 30 growths, timers untouched
    int items = 0;            // item attempts
    int forests = 0;          // forest growths
  };

  // One real-time step, in this order:
  //   1. while an item is held the step is lost entirely;
  //   2. a step of 1800 s or more grows 30 forests and nothing else (the timers stay);
  //   3. the item timer gathers the step; when it reaches spawnTime, floor(timer / spawnTime)
  //      items (at most 30) are spawned and only the remainder below one interval is kept;
  //   4. the forest timer gathers the step; every full 180 s grow one forest (at most 30),
  //      keeping the remainder.
  // A negative step lowers both timers. spawnTime() is asked afresh at every use;
  // spawnItems(n) and spawnForest(n) are called only with n >= 1.
  template <class SpawnTimeFn, class SpawnItemsFn, class SpawnForestFn>
  static Step Advance(ItemSpawnerRunTimeData& data, float deltaTime, bool isDragItem, SpawnTimeFn&& spawnTime,
                      SpawnItemsFn&& spawnItems, SpawnForestFn&& spawnForest) {
    Step step;
    if (isDragItem || !std::isfinite(deltaTime)) {
      step.lost = true;
      return step;
    }
    if (deltaTime >= FULL_FOREST_SPAWN_TIME) {
      step.fullForest = true;
      step.forests = MAX_SPAWN_COUNT;
      spawnForest(MAX_SPAWN_COUNT);
      return step;
    }
    data.spawnDeltaTime += deltaTime;
    if (data.spawnDeltaTime >= spawnTime()) {
      step.items = WholeIntervals(data.spawnDeltaTime, spawnTime());
      if (step.items > 0) spawnItems(step.items);
      data.spawnDeltaTime = std::fmod(data.spawnDeltaTime, spawnTime());
    }
    data.spawnForestDeltaTime += deltaTime;
    if (data.spawnForestDeltaTime >= FOREST_SPAWN_TIME) {
      step.forests = WholeIntervals(data.spawnForestDeltaTime, FOREST_SPAWN_TIME);
      if (step.forests > 0) spawnForest(step.forests);
      data.spawnForestDeltaTime = std::fmod(data.spawnForestDeltaTime, FOREST_SPAWN_TIME);
    }
    return step;
  }

  // The same without placing anything (tests, tuning).
  static Step Advance(ItemSpawnerRunTimeData& data, float deltaTime, bool isDragItem, float spawnTime) {
    return Advance(data, deltaTime, isDragItem, [spawnTime] { return spawnTime; }, [](int) {}, [](int) {});
  }

  // floor(time / interval) clamped to 0..30, computed without overflowing an int.
  static int WholeIntervals(float time, float interval) {
    if (!(interval > 0)) return 0;
    const float n = std::floor(time / interval);
    if (!(n > 0)) return 0;
    return static_cast<int>(std::min(n, static_cast<float>(MAX_SPAWN_COUNT)));
  }
};

class ItemSpawner : public Component {
 public:
  using RunTimeData = ItemSpawnerRunTimeData;
  static constexpr float IDLE_SPAWN_TIME = SpawnClock::IDLE_SPAWN_TIME;
  static constexpr float FAST_SPAWN_TIME = SpawnClock::FAST_SPAWN_TIME;
  static constexpr float FOREST_SPAWN_TIME = SpawnClock::FOREST_SPAWN_TIME;
  static constexpr float FULL_FOREST_SPAWN_TIME = SpawnClock::FULL_FOREST_SPAWN_TIME;

  // The timers: the spawner's own record until it starts, then the player state's
  // itemSpawnerData (the very record, not a copy).
  RunTimeData* runTimeData = &ownRunTimeData_;
  // The spawn table and the forest entry that grows (set by the scene).
  const ItemSpawnerData* data = nullptr;
  const ForestItemData* forestItemData = nullptr;
  // The thin bar toward the next item (optional).
  ObjectRef<ProgressUI> slider;
  // The merge board, from GetInventory when the spawner starts.
  Inventory* inventory = nullptr;

  // 1.5 while double speed is on (which needs the home page), 4.5 otherwise; read afresh.
  float spawnTime() const;
  // Listener of the real-time clock.
  void PassedRealTime(float deltaTime);
  // Tries `count` item spawns; an attempt with no free cell is skipped.
  void SpawnItem(int count);
  // Grows the forest `count` times.
  void SpawnForestItem(int count);
  // The weighted draw over the spawn table (buff weights while the buff is on).
  const ItemData* GetRandomItemData() const;
  void ResetSpawnDeltaTime();

  // The slider as last set (also without a slider object).
  float SliderValue() const { return sliderValue_; }
  float SliderMaxValue() const { return sliderMax_; }
  // The last step (tests and the harness).
  const SpawnClock::Step& LastStep() const { return lastStep_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  RunTimeData ownRunTimeData_;
  SpawnClock::Step lastStep_;
  float sliderValue_ = 0;
  float sliderMax_ = IDLE_SPAWN_TIME;
  bool subscribed_ = false;
};

}  // namespace hg
