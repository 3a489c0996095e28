#pragma once
// The spawner's stored timers (the player state's itemSpawnerData); the spawner component
// uses it as ItemSpawner::RunTimeData.

namespace hg {

struct ItemSpawnerRunTimeData {
  float spawnDeltaTime = 0;        // time gathered toward the next item
  float spawnForestDeltaTime = 0;  // time gathered toward the next forest growth

  template <class V>
  void Fields(V& v) {
    v("spawnDeltaTime", spawnDeltaTime);
    v("spawnForestDeltaTime", spawnForestDeltaTime);
  }
};

}  // namespace hg
