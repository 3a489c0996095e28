// The merge's effects through the real effect pools: the burst only on the home page, the
// flying icons of the merged items and of a chain end.
#include "BoardFixture.h"
#include "fx/FXLibrary.h"
#include "fx/FXManager.h"

namespace hg::test {
namespace {

class MergeEffectsTest : public BoardFixture {
 protected:
  FXManager* fx = nullptr;
  void SetUp() override {
    BoardFixture::SetUp();
    fx = &scene.Root().CreateChild("FXManager").AddComponent<FXManager>();
    BuildEffectPools(*fx, 2);
    Build();
  }
  int Active(FXType type) const {
    const ObjectPooler* pool = fx->FindPool(FXTypeName(type));
    if (!pool) return -1;
    int n = 0;
    for (const auto& o : pool->pooledObjectList)
      if (o && o->ActiveSelf()) ++n;
    return n;
  }
  void MergeThreeLevel0() {
    Put(carrot[0], 4, 4);
    Put(carrot[0], 0, 0);
    Put(carrot[0], 0, 1);
    Drag(Cell(4, 4), Cell(0, 0));
  }
};

TEST_F(MergeEffectsTest, MergedItemsFlyToTheDropAndTheBurstShowsOnTheHomePage) {
  MergeThreeLevel0();
  EXPECT_EQ(Active(FXType::FX_MargeTween), 2) << "one flying icon per merged cell";
  EXPECT_EQ(Active(FXType::FX_Sprite), 1) << "one flash at the drop";
  RunFor(0.55f);
  // The new item is of level 1: the second kind of burst (the first is for level 0).
  EXPECT_EQ(Active(FXType::FX_Marge2), 1);
  EXPECT_EQ(Active(FXType::FX_Marge1), 0);
}

TEST_F(MergeEffectsTest, NoBurstAwayFromTheHomePage) {
  GameEvent::Instance().GetMainPageIndex.Set(this, [] { return 3; });
  MergeThreeLevel0();
  RunFor(0.55f);
  EXPECT_EQ(Active(FXType::FX_Marge1), 0);
  EXPECT_EQ(Active(FXType::FX_Marge2), 0);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Marge"), 1);
}

TEST_F(MergeEffectsTest, AChainEndFliesToItsCounter) {
  GameEvent::Instance().GetCarrotTweenPos.Set(this, [] { return Vec2{-2, 9}; });
  Put(carrot[2], 3, 3);
  RunFor(1.45f);
  const int before = Active(FXType::FX_MargeTween);
  RunFor(0.1f);
  EXPECT_EQ(Active(FXType::FX_MargeTween), before + 1);
}

}  // namespace
}  // namespace hg::test
