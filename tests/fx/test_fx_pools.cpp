// The effect pools: taking copies, growth, the timed switch-off, the missing-pool warning,
// the sprite flashes and the manager's hub answer.
#include <set>

#include "FxFixture.h"
#include "fx/BurstFX.h"
#include "platform/render/SpriteRenderer.h"

namespace hg::test {
namespace {

using FxPools = FxFixture;

// Checks how effects are taken from their pools, shown for a set time and given back. ShowFX finds
// the pool by the kind's name, takes the first copy that is switched off, places it and starts a
// timer that switches it off again. Looking at a free copy with GetPooledObject does not reserve
// it, so tests peek first and then follow the same copy through the showing. Most waits stop
// slightly before or after a deadline, which keeps the results independent of single frames.
TEST_F(FxPools, EveryKindHasAPoolNamedAfterIt) {
  for (int i = 0; i < kFXTypeCount; ++i) {
    const auto name = FXTypeName(static_cast<FXType>(i));
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_NE(fx->FindPool(name), nullptr) << name;
  }
  EXPECT_EQ(FXTypeName(FXType::FX_MargeTween), "FX_MargeTween");
  EXPECT_EQ(FXTypeName(FXType::FX_RandomBoxTween), "FX_RandomBoxTween");
  // Values outside the enum on either side must give an empty name and not read past the table of
  // names.
  EXPECT_EQ(FXTypeName(static_cast<FXType>(17)), "");
  EXPECT_EQ(FXTypeName(static_cast<FXType>(-1)), "");
}

TEST_F(FxPools, ManagerAnswersTheHubWhileItLives) {
  EXPECT_EQ(GameEvent::Instance().GetFxManager.Ask(), fx);
  fx->Owner().Destroy();
  // The destroyed manager is gone after this step, and its answer in the hub must go with it; the
  // hub then answers null.
  scene.Step(kDt);
  EXPECT_EQ(GameEvent::Instance().GetFxManager.Ask(), nullptr);
}

TEST_F(FxPools, ShowsInOneFrameTakeDifferentCopiesAndThePoolGrowsByOneWhenFull) {
  ObjectPooler* pool = fx->FindPool("FX_Marge1");
  ASSERT_NE(pool, nullptr);
  const std::size_t warm = pool->pooledObjectList.size();
  ASSERT_EQ(warm, 2u);
  std::set<SceneObject*> taken;
  for (std::size_t i = 0; i < warm + 1; ++i) {
    // On the third turn both copies are showing, so this call already grows the pool to 3. ShowFX
    // then finds that new copy free and does not add a fourth.
    SceneObject* next = pool->GetPooledObject();
    ASSERT_NE(next, nullptr);
    fx->ShowFX(FXType::FX_Marge1, {static_cast<float>(i), 0}, 0.5f);
    EXPECT_TRUE(next->ActiveSelf()) << "the free copy found first is the one shown";
    taken.insert(next);
  }
  EXPECT_EQ(taken.size(), warm + 1);
  EXPECT_EQ(pool->pooledObjectList.size(), warm + 1);
  EXPECT_EQ(ActiveIn("FX_Marge1"), 3);
}

TEST_F(FxPools, AShownEffectSitsAtItsPointAndSwitchesOffAfterItsTime) {
  fx->ShowFX(FXType::FX_ItemSpawn, {1.5f, -2}, 0.5f);
  ObjectPooler* pool = fx->FindPool("FX_ItemSpawn");
  SceneObject* shown = nullptr;
  for (auto& r : pool->pooledObjectList)
    if (r->ActiveSelf()) shown = r.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->WorldPosition(), (Vec2{1.5f, -2}));
  // 0.45 s is inside the 0.5 s showing; another 0.1 s takes it to 0.55 s, just outside.
  RunFor(0.45f);
  EXPECT_TRUE(shown->ActiveSelf());
  RunFor(0.1f);
  EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(FxPools, ReusedCopiesAreNotCutShortByAnEarlierTimer) {
  ObjectPooler* pool = fx->FindPool("FX_Touch1");
  SceneObject* first = pool->GetPooledObject();
  fx->ShowFX(FXType::FX_Touch1, {}, 1.0f);
  RunFor(0.2f);
  fx->HideFX(*first, 0);  // switched off early...
  scene.Step(kDt);
  ASSERT_FALSE(first->ActiveSelf());
  fx->ShowFX(FXType::FX_Touch1, {}, 1.0f);  // ...and taken again for a new showing
  ASSERT_TRUE(first->ActiveSelf());
  // The first timer was due at 1.0 s, and by now about 1.12 s have passed since the first showing.
  // The second showing began at about 0.22 s, so it has to last until about 1.22 s.
  RunFor(0.9f);  // the first showing's second would have run out by now
  EXPECT_TRUE(first->ActiveSelf());
  RunFor(0.2f);
  EXPECT_FALSE(first->ActiveSelf());
}

TEST_F(FxPools, AKindWithoutAPoolShowsNothingAndDoesNotFail) {
  // A scene of its own, with a manager that has no pools, since the fixture's manager has one for
  // each kind.
  Scene other;
  auto& bare = other.Root().CreateChild("FX").AddComponent<FXManager>();
  bare.ShowFX(FXType::FX_Marge2, {}, 1);
  bare.ShowTweenFX("emoji:🥕", {}, {1, 1}, 1, true, "HUD Effect");
  bare.ShowSpriteFX("emoji:🥕", {}, 1, "HUD Effect");
  // 99 is no effect kind at all, so even the name lookup finds nothing; the call must still return
  // quietly.
  bare.ShowFX(static_cast<FXType>(99), {}, 1);
  other.Step(kDt);
  // With no children under the manager, none of the calls created a pool or a copy on the fly.
  EXPECT_EQ(other.Root().Find("FX")->Children().size(), 0u);
  other.Clear();
}

TEST_F(FxPools, APoolOfNoCopiesStillKeepsOne) {
  // Asked for 0 copies, the pool still makes one, because growth needs an existing pool with
  // something to hand out; like other waiting copies it is switched off.
  ObjectPooler& pool = fx->AddPool("Empty", [](SceneObject& p) -> SceneObject& { return p.CreateChild("E"); }, 0);
  EXPECT_EQ(pool.pooledObjectList.size(), 1u);
  EXPECT_FALSE(pool.pooledObjectList[0]->ActiveSelf());
}

TEST_F(FxPools, SpriteFlashTakesThePictureAndLayerAndEnds) {
  fx->ShowSpriteFX("emoji:🌸", {2, 3}, FXManager::SPRITE_EFFECT_TIME, "HoverObject");
  ObjectPooler* pool = fx->FindPool("FX_Sprite");
  SceneObject* shown = nullptr;
  for (auto& r : pool->pooledObjectList)
    if (r->ActiveSelf()) shown = r.Get();
  ASSERT_NE(shown, nullptr);
  auto* sprite = shown->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->picture, "emoji:🌸");
  EXPECT_EQ(sprite->sortingLayer, "HoverObject");
  EXPECT_EQ(shown->WorldPosition(), (Vec2{2, 3}));
  RunFor(0.35f);
  EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(FxPools, ABurstFadesOutOverItsLife) {
  fx->ShowFX(FXType::FX_Marge2, {}, 5);
  ObjectPooler* pool = fx->FindPool("FX_Marge2");
  BurstFX* burst = nullptr;
  for (auto& r : pool->pooledObjectList)
    if (r->ActiveSelf()) burst = r->GetComponent<BurstFX>();
  ASSERT_NE(burst, nullptr);
  ASSERT_FALSE(burst->particles.empty());
  // Shortly after the start at least one particle has to be visible, otherwise the zero alpha at
  // the end would prove nothing.
  RunFor(0.1f);
  int visible = 0;
  for (auto& p : burst->particles) visible += p.sprite->color.a > 0 ? 1 : 0;
  EXPECT_GT(visible, 0);
  // The wait comes from the burst's own life, not from the 5 s of the showing. With the 0.1 s
  // above, the check falls 0.2 s after that life has ended.
  RunFor(burst->life + 0.1f);
  for (auto& p : burst->particles) EXPECT_EQ(p.sprite->color.a, 0);
}

}  // namespace
}  // namespace hg::test
