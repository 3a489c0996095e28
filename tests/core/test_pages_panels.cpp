// The panel slots (error panel, need-heart notice, panels still to come) and the resource
// counters at the top of the pages.
#include <gtest/gtest.h>

#include "boosters/CarrotInfoUI.h"
#include "boosters/HartInfoUI.h"
#include "boosters/NeedHartUI.h"
#include "boosters/StarInfoUI.h"
#include "boosters/WaterInfoUI.h"
#include "core/ErrorUI.h"
#include "core/GameEvent.h"
#include "core/UIManager.h"
#include "fx/BounceAnimation.h"
#include "persistence/DataBase.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace hg {
namespace {

// Drives the panels and resource counters through the event hub, as the game's own code would, and
// checks what becomes visible. SetUp builds both panels switched off, hands them to a UIManager
// and steps the scene once so that the manager fills its hub slots; tests then raise events and
// advance time in steps of 1/60 s. Counters builds on the same fixture and adds its own widgets in
// each test. Player data and the hub are singletons that outlive a test, so SetUp resets the hub
// and ends infinite hearts, while amounts such as stars or hearts are set by the tests that read
// them.
class Panels : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  Scene scene;
  UIManager* ui = nullptr;
  ErrorUI* error = nullptr;
  NeedHartUI* needHart = nullptr;

  PlayerData& Player() { return DataBase::Instance().playerData; }

  void SetUp() override {
    SetLogToStderr(false);
    GameEvent::Instance().Reset();
    // The player data survives from one test to the next; infinite hearts left on by an earlier
    // one would make the heart counter hide its numbers.
    if (Player().IsInfinityHart()) Player().OffInfinityHart();
    SceneObject& errorPanel = scene.Root().CreateChild("ErrorUI");
    error = &errorPanel.AddComponent<ErrorUI>();
    errorPanel.SetActive(false);
    SceneObject& notice = scene.Root().CreateChild("NeedHartUI");
    needHart = &notice.AddComponent<NeedHartUI>();
    notice.SetActive(false);
    ui = &scene.Root().CreateChild("UIManager").AddComponent<UIManager>();
    ui->errorUI = *error;
    ui->needHartUI = *needHart;
    scene.Step(kDt);  // the manager sets its slots when it starts
  }
  void TearDown() override {
    // The scene goes before the hub is reset, so components can still take their listeners out of
    // the hub they joined.
    scene.Clear();
    GameEvent::Instance().Reset();
    SetLogToStderr(true);
  }
  void RunFor(float s) {
    // The added half rounds to the nearest whole frame: 0.3 s is 18 frames, which plain truncation
    // could turn into 17 when the float division comes out slightly low.
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) scene.Step(kDt);
  }
  // Sets an exact heart state whatever the last test left. The removal asks for 1000 more than is
  // held and relies on the amount stopping at zero; `hart` then goes to the normal hearts and
  // `over` to the extra pool.
  void SetHearts(int hart, int over, int max) {
    Player().RemoveHart(Player().Hart() + 1000);
    Player().SetMaxHart(max);
    Player().AddHart(hart, false);
    Player().AddHart(over, true);
  }
};

TEST_F(Panels, TheErrorPanelOpensFromTheHubAndClosesItself) {
  GameEvent::Instance().OnShowErrorUI.Raise();
  EXPECT_TRUE(error->Owner().ActiveSelf());
  error->HideUI();
  EXPECT_FALSE(error->Owner().ActiveSelf());
}

TEST_F(Panels, TheNeedHartNoticePlaysOnceAndHidesAtItsEnd) {
  GameEvent::Instance().OnShowNeedHartUI.Raise();
  ASSERT_TRUE(needHart->Owner().ActiveSelf());
  // Checked 0.2 s before the end of the animation; the next 0.3 s carry it 0.1 s past the end, so
  // the test needs no exact frame.
  RunFor(NeedHartUI::ANIMATION_TIME - 0.2f);
  EXPECT_TRUE(needHart->Owner().ActiveSelf());
  RunFor(0.3f);
  EXPECT_FALSE(needHart->Owner().ActiveSelf());
}

TEST_F(Panels, TheNoticeRestartsOnlyWhenItWasHiddenInBetween) {
  GameEvent::Instance().OnShowNeedHartUI.Raise();
  RunFor(1.0f);
  GameEvent::Instance().OnShowNeedHartUI.Raise();  // still showing: the animation runs on
  // The tolerance is a little more than one frame (0.0167 s). A restart would read about 0 here
  // instead of 1.
  EXPECT_NEAR(needHart->AnimationTime(), 1.0f, 0.02f);
  // The first raise is now 2 s old. Had the second raise restarted the animation, only 1 s of it
  // would have played, which was not enough to hide the notice before.
  RunFor(1.0f);
  EXPECT_FALSE(needHart->Owner().ActiveSelf());
  GameEvent::Instance().OnShowNeedHartUI.Raise();
  EXPECT_TRUE(needHart->Owner().ActiveSelf());
  // No frame has run since the raise, so the time must be exactly zero and not merely small.
  EXPECT_EQ(needHart->AnimationTime(), 0);
}

TEST_F(Panels, SlotsOfPanelsStillToComeAnswerNothing) {
  GameEvent& hub = GameEvent::Instance();
  // The manager fills this slot even though the fixture gives it no purchase panel, so the raises
  // below do reach a listener and must pass without effect.
  EXPECT_FALSE(hub.OnShowPurchaseUI.Empty());
  hub.OnShowPurchaseUI.Raise(2);
  hub.OnShowBonfireRewardUI.Raise();
  hub.OnShowFullRandomboxUI.Raise();
  EXPECT_FALSE(error->Owner().ActiveSelf());
}

TEST_F(Panels, RaisesAfterTheSceneIsGoneReachNobody) {
  // Clearing the scene destroys the manager and both panels. Their listeners must leave the hub
  // with them, or the raises below would call into destroyed objects.
  scene.Clear();
  GameEvent::Instance().OnShowErrorUI.Raise();
  GameEvent::Instance().OnShowNeedHartUI.Raise();
  EXPECT_TRUE(GameEvent::Instance().OnShowErrorUI.Empty());
}

class Counters : public Panels {
 public:
  // Each label sits on its own child of the root, so a counter can switch the label's object off
  // without switching itself off.
  Label* MakeLabel(const std::string& name) { return &scene.Root().CreateChild(name).AddComponent<Label>(); }
};

TEST_F(Counters, HeartsReadHeldOverMaximumIncludingTheOverPool) {
  // 7 normal and 3 extra hearts read as 10 held, which may exceed the maximum of 8; the maximum
  // itself does not grow.
  SetHearts(7, 3, 8);
  auto& o = scene.Root().CreateChild("Hart");
  auto& hart = o.AddComponent<HartInfoUI>();
  Label* text = MakeLabel("HartText");
  hart.text = *text;
  scene.Step(kDt);
  EXPECT_EQ(text->text, "10/8");
}

TEST_F(Counters, InfiniteHeartsShowTheMinutesLeftRoundedUp) {
  // The arguments are the total and the elapsed seconds: 600 - 539 leaves 61 s, which rounds up to
  // 2 minutes, 600 - 540 leaves exactly 60 s and stays at 1, and nothing left gives 0.
  EXPECT_EQ(HartInfoUI::RemainingMinutesText(600, 539), "2m");
  EXPECT_EQ(HartInfoUI::RemainingMinutesText(600, 540), "1m");
  EXPECT_EQ(HartInfoUI::RemainingMinutesText(600, 600), "0m");

  auto& hart = scene.Root().CreateChild("Hart").AddComponent<HartInfoUI>();
  Label* text = MakeLabel("HartText");
  Label* count = MakeLabel("InfinityCount");
  SceneObject& image = scene.Root().CreateChild("InfinityImage");
  hart.text = *text;
  hart.infinityCountText = *count;
  hart.infinityImage = image;
  // The counter has to start before the hearts change, so that it is already listening when
  // infinite hearts go on.
  scene.Step(kDt);
  Player().OnInfinityHart(600);
  Player().SetCurInfinityHartTime(539);
  // No frame runs between switching infinite hearts on and these checks, so the swap of number and
  // picture has to happen inside the call.
  EXPECT_FALSE(text->Owner().ActiveSelf());
  EXPECT_TRUE(image.ActiveSelf());
  // The minutes are read only after a step, both here and below: a new elapsed time reaches the
  // label through the frames.
  scene.Step(kDt);
  EXPECT_EQ(count->text, "2m");
  Player().SetCurInfinityHartTime(540);
  scene.Step(kDt);
  EXPECT_EQ(count->text, "1m");
  Player().OffInfinityHart();  // raises OnUpdateHart: numbers again
  EXPECT_TRUE(text->Owner().ActiveSelf());
  EXPECT_FALSE(image.ActiveSelf());
  EXPECT_FALSE(count->Owner().ActiveSelf());
}

TEST_F(Counters, PlainNumbersRedrawOnlyOnTheirEventAndBounceWhenTheyChange) {
  auto& carrotObj = scene.Root().CreateChild("Carrot");
  auto& carrot = carrotObj.AddComponent<CarrotInfoUI>();
  auto& bounce = carrotObj.AddComponent<BounceAnimation>();
  Label* text = MakeLabel("CarrotText");
  carrot.text = *text;
  carrot.bounce = bounce;
  Player().SetCarrot(12);
  scene.Step(kDt);
  EXPECT_EQ(text->text, "12");
  EXPECT_FALSE(bounce.Bouncing()) << "the first drawing does not bounce";

  Player().SetStar(40);  // a change without its event...
  // The counter is created after the star count was set, so its first drawing picks up 40 without
  // any event.
  auto& star = scene.Root().CreateChild("Star").AddComponent<StarInfoUI>();
  Label* starText = MakeLabel("StarText");
  star.text = *starText;
  scene.Step(kDt);
  EXPECT_EQ(starText->text, "40");
  // SetStar leaves the event to its caller, so the label stays at 40 until the raise below.
  // SetCarrot further down redraws the label within the call.
  Player().SetStar(41);
  EXPECT_EQ(starText->text, "40") << "...shows at the next raise";
  GameEvent::Instance().OnUpdateStar.Raise();
  EXPECT_EQ(starText->text, "41");

  Player().SetCarrot(13);
  EXPECT_EQ(text->text, "13");
  EXPECT_TRUE(bounce.Bouncing());
  GameEvent::Instance().OnUpdateCarrot.Raise();  // same value: no new bounce needed
}

TEST_F(Counters, WaterFollowsItsEventOnlyWhileEnabled) {
  auto& water = scene.Root().CreateChild("Water").AddComponent<WaterInfoUI>();
  Label* text = MakeLabel("WaterText");
  water.text = *text;
  Player().SetWater(3);
  scene.Step(kDt);
  EXPECT_EQ(text->text, "3");
  water.Owner().SetActive(false);
  // The counter is switched off and must miss this change, so the label keeps the 3 it had.
  Player().SetWater(4);
  EXPECT_EQ(text->text, "3");
  water.Owner().SetActive(true);
  Player().SetWater(5);
  EXPECT_EQ(text->text, "5");
}

TEST_F(Counters, ATapOpensTheGetMorePageOfItsResource) {
  std::vector<int> pages;
  // This listener joins the one the manager added in SetUp; it records the page number carried by
  // each tap, in the order of the taps.
  GameEvent::Instance().OnShowPurchaseUI.Add(this, [&pages](int p) { pages.push_back(p); });
  auto& hart = scene.Root().CreateChild("Hart").AddComponent<HartInfoUI>();
  auto& carrot = scene.Root().CreateChild("Carrot").AddComponent<CarrotInfoUI>();
  auto& star = scene.Root().CreateChild("Star").AddComponent<StarInfoUI>();
  auto& water = scene.Root().CreateChild("Water").AddComponent<WaterInfoUI>();
  auto& button = scene.Root().CreateChild("Pill").AddComponent<Button>();
  // Water is tapped through a real button, which also covers the wiring done by SetButton; the
  // other three counters have their handler called directly.
  water.SetButton(button);
  hart.OnClick();
  carrot.OnClick();
  star.OnClick();
  button.Click();
  // Hearts, carrots and stars ask for pages 0, 1 and 2, while water asks for 5, so the numbers do
  // not simply follow the order of the counters.
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 5}));
}

}  // namespace
}  // namespace hg
