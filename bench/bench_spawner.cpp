// The catch-up of a 30-day absence: one real-time step of 2,592,000 s reaching the spawner
// of a half-full board (the board turns to forest, every cell rebuilt). Goal: under 1 ms.
// A second case times an ordinary 200 s catch-up (30 item spawns and one forest).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/Inventory.h"
#include "board/InventorySlot.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/ItemSpawner.h"
#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "scene/BoardScene.h"
#include "scene/SpawnerScene.h"

namespace hg {
namespace {

class SpawnerBench {
 public:
  SpawnerBench() {
    SetLogToStderr(false);
    GameEvent::Instance().Reset();
    GameEvent::Instance().GetMainPageIndex.Set(this, [] { return 0; });
    Device::Instance().Rng().Seed(5);
    DataBase::Instance().playerData.itemList.clear();
    RegisterSpawnTemplates();
    board_ = &BuildBoard(scene_.Root());
    spawner_ = &BuildSpawner(scene_.Root(), *board_);
    scene_.Step(1.0f / 60.0f);
  }
  ~SpawnerBench() {
    scene_.Clear();
    GameEvent::Instance().Reset();
    DataBase::Instance().playerData.itemList.clear();
  }

  // A half-full board: 15 level-0 items of the four chains, nothing else.
  void HalfFull() {
    for (const auto& item : std::vector<std::shared_ptr<Item>>(*board_->itemList)) board_->RemoveItem(item);
    scene_.Step(1.0f / 60.0f);  // the old objects go
    const int ids[] = {101, 111, 121, 131};
    for (int i = 0; i < 15; ++i) {
      const ItemData* data = DataBase::Instance().GetItemDataForID(ids[i % 4]);
      board_->AddItem(data->CreateItem(), (i * 2) % 6, (i * 2) / 6);
    }
  }

  ItemSpawner& Spawner() { return *spawner_; }
  Inventory& Board() { return *board_; }

 private:
  Scene scene_;
  Inventory* board_ = nullptr;
  ItemSpawner* spawner_ = nullptr;
};

void BM_ThirtyDaysAway(benchmark::State& state) {
  SpawnerBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.HalfFull();
    state.ResumeTiming();
    bench.Spawner().PassedRealTime(2592000.0f);
    benchmark::DoNotOptimize(bench.Board().itemList->size());
  }
}
BENCHMARK(BM_ThirtyDaysAway)->Unit(benchmark::kMicrosecond);

void BM_TwoHundredSecondsAway(benchmark::State& state) {
  SpawnerBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.HalfFull();
    DataBase::Instance().playerData.itemSpawnerData = {};
    state.ResumeTiming();
    bench.Spawner().PassedRealTime(200.0f);
    benchmark::DoNotOptimize(bench.Board().itemList->size());
  }
}
BENCHMARK(BM_TwoHundredSecondsAway)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hg

BENCHMARK_MAIN();
