// Flying icons: straight flights that shrink, trails and their end sparkle, the counter
// icons' targets and their arrival announcements.
#include "FxFixture.h"
#include "fx/ObjTweener.h"
#include "platform/render/SpriteRenderer.h"

namespace hg::test {
namespace {

// Follows icons from their start to their counter and counts the announcements they raise in the
// hub. SetUp adds listeners for hearts and stars on top of the base fixture, which supplies the
// targets. An icon can end by arriving or by its show timer, and either way it must announce
// itself exactly once. Flight times and timers differ, so the waits in each test are chosen to
// tell which of the two ended it.
class FxTweens : public FxFixture {
 public:
  int hartRaises = 0, starRaises = 0;
  void SetUp() override {
    FxFixture::SetUp();
    GameEvent::Instance().OnUpdateHart.Add(this, [this] { ++hartRaises; });
    GameEvent::Instance().OnUpdateStar.Add(this, [this] { ++starRaises; });
  }
  SceneObject* Shown(std::string_view pool) const {
    // Returns the first active copy, or null when none shows. The pool itself must exist, since
    // the lookup result is used without a check.
    for (auto& r : fx->FindPool(pool)->pooledObjectList)
      if (r->ActiveSelf()) return r.Get();
    return nullptr;
  }
};

TEST_F(FxTweens, AFlightMovesStraightAtConstantSpeedShrinksAndLands) {
  fx->ShowTweenFX("emoji:🥕", {0, 0}, {4, 0}, 1.0f, false, "HUD Effect");
  SceneObject* icon = Shown("FX_MargeTween");
  ASSERT_NE(icon, nullptr);
  auto* tw = icon->GetComponent<ObjTweener>();
  ASSERT_NE(tw, nullptr);
  EXPECT_EQ(tw->model->GetComponent<SpriteRenderer>()->picture, "emoji:🥕");
  Frames(30);
  // After 30 of 60 frames the icon is halfway to x = 4. The tolerance of 0.08 allows for one frame
  // of travel, 4 / 60 or about 0.067.
  EXPECT_NEAR(icon->WorldPosition().x, 2.0f, 0.08f);
  EXPECT_NEAR(icon->WorldPosition().y, 0.0f, 1e-5f);
  EXPECT_NEAR(tw->model->GetTransform().scale.x, 0.65f, 0.03f);
  // 62 frames in all, two more than the 1 s flight needs.
  Frames(32);
  EXPECT_FALSE(icon->ActiveSelf()) << "switched off on arrival";
  EXPECT_EQ(tw->model->GetTransform().scale, (Vec2{1, 1})) << "full size again for the next use";
}

TEST_F(FxTweens, AFlightOfNoDistanceEndsInTheFirstFrameAndStillShowsTheTrailEnd) {
  // The target is only 0.005 away, which counts as no distance: the icon ends where it stands
  // instead of being moved the last bit.
  fx->ShowTweenFX("emoji:💧", {1, 1}, {1.005f, 1}, 1.0f, true, "HUD Effect");
  SceneObject* icon = Shown("FX_MargeTween");
  ASSERT_NE(icon, nullptr);
  Frames(1);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_EQ(icon->WorldPosition(), (Vec2{1, 1})) << "did not move";
  EXPECT_EQ(ActiveIn("FX_ItemTrailEnd"), 1);
}

TEST_F(FxTweens, TrailEndOnlyWithATrailAndOnTheHomePage) {
  // One flight and the number of end sparkles it should leave. Only the combination of a trail,
  // page 0 and a hub that answers gives one.
  struct Case {
    bool trail;
    int page;
    bool pageAnswered;
    int trailEnds;
  } cases[] = {{true, 0, true, 1}, {false, 0, true, 0}, {true, 2, true, 0}, {true, 0, false, 0}};
  for (const Case& c : cases) {
    // Clearing the answer lasts for the rest of the test, so the case without an answer has to
    // stay last in the table.
    if (!c.pageAnswered) GameEvent::Instance().GetMainPageIndex.Clear();
    page = c.page;
    fx->ShowTweenFX("emoji:⭐", {0, 0}, {0.5f, 0}, 0.1f, c.trail, "HUD Effect");
    // 20 frames are about 0.33 s: the 0.1 s flight is over while its sparkle is still showing.
    Frames(20);
    EXPECT_EQ(ActiveIn("FX_ItemTrailEnd"), c.trailEnds) << c.trail << " " << c.page << " " << c.pageAnswered;
    // Lets the sparkle run out, so that the next case starts counting from zero.
    RunFor(0.6f);
    ASSERT_EQ(ActiveIn("FX_ItemTrailEnd"), 0);
  }
}

TEST_F(FxTweens, ATrailLeftOnByAnEarlierFlightIsSwitchedOff) {
  fx->ShowTweenFX("emoji:⭐", {0, 0}, {3, 0}, 0.2f, true, "HUD Effect");
  SceneObject* icon = Shown("FX_MargeTween");
  auto* tw = icon->GetComponent<ObjTweener>();
  ASSERT_TRUE(tw->trailFx->ActiveSelf());
  RunFor(0.5f);
  ASSERT_FALSE(icon->ActiveSelf());
  fx->ShowTweenFX("emoji:⭐", {0, 0}, {3, 0}, 0.2f, false, "HUD Effect");
  // The pool hands out its first free copy, which is the one just landed. Without this check the
  // trail could be off merely because another copy was looked at.
  ASSERT_TRUE(icon->ActiveSelf()) << "the same copy is taken again";
  EXPECT_FALSE(tw->trailFx->ActiveSelf());
}

TEST_F(FxTweens, TweenedSpritesTakeTheRequestedLayer) {
  fx->ShowTweenFX("emoji:⭐", {0, 0}, {3, 0}, 0.5f, true, "HoverObject");
  SceneObject* icon = Shown("FX_MargeTween");
  for (auto* s : icon->GetComponentsInChildren<SpriteRenderer>(true)) EXPECT_EQ(s->sortingLayer, "HoverObject");
}

TEST_F(FxTweens, AHeartIconFliesToTheHeartCounterAndAnnouncesItsArrivalOnce) {
  fx->ShowHartTween({0, -4});  // 1.2 s timer, 1 s flight
  SceneObject* icon = Shown("FX_HartTween");
  ASSERT_NE(icon, nullptr);
  Frames(30);
  EXPECT_EQ(hartRaises, 0);
  // The way from y = -4 to 8 takes 1 s, so y is about 2 after 30 frames; one frame covers 0.2,
  // hence the tolerance of 0.25.
  EXPECT_NEAR(icon->WorldPosition().y, 2.0f, 0.25f);
  // Now 1.1 s have passed: the 1 s flight is over but the 1.2 s timer is not, so the icon was
  // switched off by its arrival.
  RunFor(0.6f);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_EQ(hartRaises, 1);
  EXPECT_NEAR(icon->WorldPosition().x, hartTarget.x, 0.02f);
  RunFor(0.5f);  // the show timer runs out on a copy that is off already
  EXPECT_EQ(hartRaises, 1);
  EXPECT_EQ(starRaises, 0);
}

TEST_F(FxTweens, AHeartIconCutShortByItsTimerStillAnnouncesOnce) {
  // The 0.3 s timer ends the showing long before the 1 s flight does. The announcement must still
  // come, or the counter would never redraw for this heart.
  fx->ShowFX(FXType::FX_HartTween, {0, -4}, 0.3f);
  RunFor(0.4f);
  EXPECT_EQ(ActiveIn("FX_HartTween"), 0);
  EXPECT_EQ(hartRaises, 1);
}

TEST_F(FxTweens, StarCarrotAndWaterIconsFindTheirCounters) {
  fx->ShowStarTween({0, 0});
  fx->ShowCarrotTween({0, 0});
  fx->ShowWaterTween({0, 0});
  RunFor(1.1f);
  EXPECT_EQ(starRaises, 1);
  EXPECT_EQ(hartRaises, 0);
  for (const char* pool : {"FX_StarTween", "FX_CarrotTween", "FX_WaterTween"}) EXPECT_EQ(ActiveIn(pool), 0) << pool;
  // The first copy in the list is the one that flew, as all were free. It stays at the carrot
  // target, x = -1, after it is switched off.
  EXPECT_NEAR(fx->FindPool("FX_CarrotTween")->pooledObjectList[0]->WorldPosition().x, -1, 0.02f);
}

TEST_F(FxTweens, AnIconWithoutATargetLandsWhereItIs) {
  // With no answer for the target the icon has nowhere to fly; it has to finish at once and still
  // announce itself instead of hanging on screen.
  GameEvent::Instance().GetHartTweenPos.Clear();
  fx->ShowHartTween({2, 2});
  Frames(2);
  EXPECT_EQ(ActiveIn("FX_HartTween"), 0);
  EXPECT_EQ(hartRaises, 1);
}

TEST_F(FxTweens, TweenersMadeOutsideThePoolsCanBeSentToAnotherLayer) {
  SceneObject& o = scene.Root().CreateChild("RewardHeart");
  // Switched off first, because the flight starts when the object is switched on; the model and
  // layer must be in place by then.
  o.SetActive(false);
  SceneObject& model = o.CreateChild("Model");
  auto& sprite = model.AddComponent<SpriteRenderer>("emoji:❤️", Vec2{1, 1}, "Default", 0);
  auto& tw = o.AddComponent<HartTweener>();
  // SetLayer works on the sprites of the model, so the model has to be assigned before it.
  tw.model = model;
  tw.SetLayer("HUD Effect");
  EXPECT_EQ(sprite.sortingLayer, "HUD Effect");
  o.SetActive(true);
  RunFor(1.1f);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_EQ(hartRaises, 1);
}

}  // namespace
}  // namespace hg::test
