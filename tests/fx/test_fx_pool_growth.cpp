// A pool that grows while its copies are showing: the copies already in flight fly on.
#include "FxFixture.h"
#include "fx/ObjTweener.h"

namespace hg::test {
namespace {

using FxPoolGrowth = FxFixture;

// Fills a pool, makes it grow by one copy and checks that the copies already showing are not
// disturbed. Growing lengthens the list that holds the copies, so the first test remembers
// tweeners and positions from before the growth and compares them one frame later. The second
// takes the new copy straight from the pool, without showing it, and watches the timers of the
// others.
TEST_F(FxPoolGrowth, IconsInFlightFlyOnAndLandWhenThePoolGrowsUnderThem) {
  ObjectPooler* pool = fx->FindPool("FX_MargeTween");
  ASSERT_NE(pool, nullptr);
  const std::size_t warm = pool->pooledObjectList.size();
  for (std::size_t i = 0; i < warm; ++i) fx->ShowTweenFX("emoji:🥕", {static_cast<float>(i), -6}, {-1, 8}, 1.0f, true, "HUD Effect");
  Frames(10);
  std::vector<ObjTweener*> flying;
  std::vector<Vec2> before;
  for (auto& ref : pool->pooledObjectList) {
    auto* t = ref->GetComponent<ObjTweener>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->Flying());
    flying.push_back(t);
    before.push_back(ref->WorldPosition());
  }
  fx->ShowTweenFX("emoji:💧", {0, -6}, {1, 8}, 1.0f, true, "HUD Effect");  // no free copy: the pool grows
  ASSERT_EQ(pool->pooledObjectList.size(), warm + 1);
  Frames(1);
  for (std::size_t i = 0; i < flying.size(); ++i) {
    EXPECT_TRUE(flying[i]->Flying()) << i;
    EXPECT_NE(flying[i]->Owner().WorldPosition(), before[i]) << i << " moves on";
  }
  // Flights last 1 s; with the single frame above, 1.2 s is enough for the last icon too, which
  // started ten frames after the others.
  RunFor(1.2f);
  EXPECT_EQ(ActiveIn("FX_MargeTween"), 0) << "every icon landed and went back to the pool";
  for (auto& ref : pool->pooledObjectList) EXPECT_EQ(ref->Parent(), &pool->Owner());
}

TEST_F(FxPoolGrowth, AGrownCopyWaitsSwitchedOffAndTheEffectsShowingKeepTheirTime) {
  ObjectPooler* pool = fx->FindPool("FX_Touch1");
  ASSERT_NE(pool, nullptr);
  const std::size_t warm = pool->pooledObjectList.size();
  for (std::size_t i = 0; i < warm; ++i) fx->ShowFX(FXType::FX_Touch1, {}, 0.5f);
  RunFor(0.2f);
  // Asking the pool for a copy does not show it, so the number of active copies stays at `warm`
  // although the list is longer.
  SceneObject* grown = pool->GetPooledObject();  // none free: a new copy
  ASSERT_NE(grown, nullptr);
  EXPECT_FALSE(grown->ActiveSelf());
  EXPECT_EQ(grown->Parent(), &pool->Owner());
  EXPECT_EQ(ActiveIn("FX_Touch1"), static_cast<int>(warm));
  // The effects are now 0.45 s into their 0.5 s; the last wait takes them to 0.55 s. A restart at
  // the growth would have kept them on beyond that.
  RunFor(0.25f);
  EXPECT_EQ(ActiveIn("FX_Touch1"), static_cast<int>(warm)) << "the showing ones were not restarted";
  RunFor(0.1f);
  EXPECT_EQ(ActiveIn("FX_Touch1"), 0);
}

}  // namespace
}  // namespace hg::test
