// Once the pools are warm, showing effects and flying icons and running their frames
// allocates nothing. Counts every global operator new of this test program.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "FxFixture.h"

#include "support/CountingAllocator.h"

namespace hg::test {
namespace {

using FxAlloc = FxFixture;

TEST_F(FxAlloc, WarmPoolsShowEffectsWithoutAllocating) {
  const std::string carrot = "emoji:🥕", layer = "HUD Effect", sparkle = "emoji:✨";
  int hearts = 0;
  GameEvent::Instance().OnUpdateHart.Add(this, [&hearts] { ++hearts; });
  auto round = [&](int i) {
    const Vec2 p{static_cast<float>(i % 6) - 2.5f, static_cast<float>(i % 5) - 2};
    fx->ShowFX(FXType::FX_Touch1, p, 1.0f);
    fx->ShowFX(FXType::FX_Touch2, p, 1.0f);
    fx->ShowFX(FXType::FX_Marge1, p, FXManager::MARGE_EFFECT_TIME);
    fx->ShowFX(FXType::FX_ItemSpawn, p, FXManager::MARGE_EFFECT_TIME);
    fx->ShowTweenFX(carrot, p, {0, 8}, 0.5f, true, layer);
    fx->ShowSpriteFX(sparkle, p, FXManager::SPRITE_EFFECT_TIME, layer);
    fx->ShowHartTween(p);
    for (int f = 0; f < 20; ++f) scene.Step(kDt);
  };
  // Warm up: let every pool reach the size a steady stream of effects needs.
  for (int i = 0; i < 10; ++i) round(i);
  RunFor(2);
  long grownBefore = 0;
  for (ObjectPooler* p : fx->objectPoolerArray) grownBefore += static_cast<long>(p->pooledObjectList.size());

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 30; ++i) round(i);
  g_counting = false;

  long grownAfter = 0;
  for (ObjectPooler* p : fx->objectPoolerArray) grownAfter += static_cast<long>(p->pooledObjectList.size());
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(grownAfter, grownBefore) << "no new copies once warm";
  EXPECT_GT(hearts, 30);
  // Icons still in flight announce themselves when the fixture tears the scene down,
  // after `hearts` has gone out of scope.
  GameEvent::Instance().OnUpdateHart.RemoveAll(this);
}

}  // namespace
}  // namespace hg::test
