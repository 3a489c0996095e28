/*
 * Gives effect tests a scene with an FXManager, filled pools and a hub that answers where flying
 * icons should go. The hub answers read the fixture's fields at the moment they are asked, so a
 * test can change `page` or a target between two effects. Time moves only when a test calls Frames
 * or RunFor.
 */
#pragma once
// A scene with the game's effect pools and answers for the flying icons' targets.
#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "fx/FXLibrary.h"
#include "fx/FXManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace hg::test {

class FxFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  Scene scene;
  FXManager* fx = nullptr;
  int page = 0;
  Vec2 hartTarget{-3, 8};
  Vec2 starTarget{3, 8};

  void SetUp() override {
    SetLogToStderr(false);
    GameEvent::Instance().Reset();
    GameEvent& hub = GameEvent::Instance();
    hub.GetMainPageIndex.Set(this, [this] { return page; });
    hub.GetHartTweenPos.Set(this, [this] { return hartTarget; });
    hub.GetStarTweenPos.Set(this, [this] { return starTarget; });
    hub.GetCarrotTweenPos.Set(this, [] { return Vec2{-1, 8}; });
    hub.GetWaterTweenPos.Set(this, [] { return Vec2{1, 8}; });
    fx = &scene.Root().CreateChild("FX").AddComponent<FXManager>();
    // Each pool starts with two copies; tests of growth and reuse count on that small number.
    BuildEffectPools(*fx, 2);
  }

  void TearDown() override {
    scene.Clear();
    GameEvent::Instance().Reset();
    SetLogToStderr(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
  void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  int ActiveIn(std::string_view pool) const {
    int n = 0;
    // An unknown pool name counts as 0, the same as a pool with nothing showing.
    if (ObjectPooler* p = fx->FindPool(pool))
      for (auto& ref : p->pooledObjectList)
        if (ref && ref->ActiveSelf()) ++n;
    return n;
  }
};

}  // namespace hg::test
