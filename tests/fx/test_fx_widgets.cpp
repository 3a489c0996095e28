// Progress bars, the press repeat, bounces, camera fitting and the shuffle.
#include <algorithm>
#include <numeric>
#include <set>

#include "FxFixture.h"
#include "fx/BounceAnimation.h"
#include "fx/CameraZoomController.h"
#include "fx/DisplayUI.h"
#include "fx/ProgressUI.h"
#include "fx/Utility.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace hg::test {
namespace {

// Tests small visual helpers, most of them around one progress bar built in SetUp from a slider, a
// label and a click counter. The bar shows its target number at once while the slider fills over
// 60 frames, so label and slider are checked separately. Switching the bar off ends a fill for
// good. Camera fitting and the shuffle need no scene and run as plain tests without this fixture.
class Widgets : public FxFixture {
 public:
  ProgressUI* bar = nullptr;
  Slider* slider = nullptr;
  Label* label = nullptr;
  int clicks = 0;
  void SetUp() override {
    FxFixture::SetUp();
    SceneObject& o = scene.Root().CreateChild("Bar");
    slider = &o.AddComponent<Slider>();
    label = &o.CreateChild("Text").AddComponent<Label>();
    bar = &o.AddComponent<ProgressUI>();
    bar->slider = *slider;
    bar->text = *label;
    bar->OnClickEvent = [this] { ++clicks; };
  }
};

TEST_F(Widgets, NumbersInTheirShortestForm) {
  EXPECT_EQ(ProgressUI::FormatPair(3, 20), "3/20");
  EXPECT_EQ(ProgressUI::FormatPair(2.5f, 20), "2.5/20");
  // 0.1f has no exact binary form; the text must show the shortest digits that stand for it, not
  // 0.100000001.
  EXPECT_EQ(ProgressUI::FormatPair(0.1f, 1), "0.1/1");
  EXPECT_EQ(ProgressUI::FormatPair(-1, 3), "-1/3");
  // A large number keeps all its digits and must not switch to exponent form such as 2.5e+07.
  EXPECT_EQ(ProgressUI::FormatNumber(25000000), "25000000");
}

TEST_F(Widgets, UpdateUISetsBarAndLabelAtOnce) {
  bar->UpdateUI(7, 12);
  EXPECT_EQ(slider->maxValue, 12);
  EXPECT_EQ(slider->Value(), 7);
  EXPECT_EQ(label->text, "7/12");
}

TEST_F(Widgets, AFillShowsTheTargetAtOnceAndReachesItAfterFillSceondFrames) {
  bar->ProgressBar(3, 4, 20);
  EXPECT_EQ(label->text, "4/20");
  EXPECT_LT(slider->Value(), 3.1f);
  // 30 of 60 frames are half of the way from 3 to 4, so the slider is near 3.5; 31 more frames go
  // one past the end and must land on 4 exactly.
  Frames(30);
  EXPECT_NEAR(slider->Value(), 3.5f, 0.05f);
  Frames(31);
  EXPECT_FLOAT_EQ(slider->Value(), 4);
  EXPECT_FALSE(bar->Filling());
}

TEST_F(Widgets, AFillNeverRunsDownward) {
  // The slider starts at 5 and stays there, because the target 4 is lower; the label still shows
  // the target.
  bar->ProgressBar(5, 4, 20);
  EXPECT_EQ(label->text, "4/20");
  Frames(70);
  EXPECT_EQ(slider->Value(), 5);
}

TEST_F(Widgets, ASwitchedOffBarSetsValueAndLabelButDoesNotFill) {
  bar->Owner().SetActive(false);
  bar->ProgressBar(1, 10, 20);
  EXPECT_EQ(slider->Value(), 1);
  EXPECT_EQ(label->text, "10/20");
  EXPECT_FALSE(bar->Filling());
  // The request made while the bar was off must not be kept and started now: the slider stays at
  // the starting value of 1.
  bar->Owner().SetActive(true);
  Frames(70);
  EXPECT_EQ(slider->Value(), 1);
}

TEST_F(Widgets, SwitchingTheBarOffEndsARunningFill) {
  bar->ProgressBar(0, 20, 20);
  Frames(10);
  bar->Owner().SetActive(false);
  // Read after switching off, so the comparison below catches a fill that resumes when the bar
  // comes back on.
  const float stopped = slider->Value();
  bar->Owner().SetActive(true);
  Frames(60);
  EXPECT_EQ(slider->Value(), stopped);
}

TEST_F(Widgets, ANewFillReplacesTheRunningOne) {
  bar->ProgressBar(0, 20, 20);
  Frames(5);
  bar->ProgressBar(2, 3, 20);
  // If the first fill were still running it would be pulling the slider towards 20 at the same
  // time; only the second one may write, ending at 3.
  Frames(61);
  EXPECT_FLOAT_EQ(slider->Value(), 3);
}

TEST_F(Widgets, AHeldPressRepeatsOncePerFrameFromAFifthOfASecond) {
  bar->OnPointerDown();
  RunFor(0.15f);
  bar->OnPointerUP();
  Frames(30);
  EXPECT_EQ(clicks, 0) << "released before 0.2 s: no repeats";

  bar->OnPointerDown();
  // 0.5 s are 30 frames, of which the first 0.2 s (12 frames) are waiting. That leaves about 18
  // repeats, and the bounds 15 to 19 allow for rounding at both ends.
  RunFor(0.5f);
  bar->OnPointerUP();
  const int held = clicks;
  EXPECT_GE(held, 15);
  EXPECT_LE(held, 19);
  Frames(10);
  EXPECT_EQ(clicks, held);
}

TEST_F(Widgets, APressAgainRestartsTheWait) {
  bar->OnPointerDown();
  RunFor(0.15f);
  bar->OnPointerDown();
  // 0.3 s have passed since the first press, more than the 0.2 s wait, but only 0.15 s since the
  // second.
  RunFor(0.15f);
  EXPECT_EQ(clicks, 0);
  bar->OnPointerUP();
}

TEST_F(Widgets, DisplaySetsItsText) {
  auto& d = label->Owner().AddComponent<DisplayUI>();
  d.text = *label;
  d.UpdateUI("안녕");
  EXPECT_EQ(label->text, "안녕");
  DisplayUI empty;
  (void)empty;
}

TEST_F(Widgets, ABounceGrowsToItsTopAndEndsAtExactlyOne) {
  auto& b = scene.Root().CreateChild("Icon").AddComponent<BounceAnimation>();
  b.StartBounce();
  float top = 0;
  // The limit of 60 frames ends the loop even if the bounce never does; the check after it then
  // fails instead of the test hanging.
  for (int i = 0; i < 60 && b.Bouncing(); ++i) {
    Frames(1);
    top = std::max(top, b.Owner().GetTransform().scale.x);
  }
  EXPECT_FALSE(b.Bouncing());
  EXPECT_NEAR(top, 1.5f, 0.01f);
  EXPECT_EQ(b.Owner().GetTransform().scale, (Vec2{1, 1}));
}

TEST_F(Widgets, ABounceRestartsFromTheCurrentScaleAndDirectBouncesStartOnTheirOwn) {
  SceneObject& icon = scene.Root().CreateChild("Icon");
  // A direct bounce starts when its object is switched on, so the flag has to be set while the
  // object is still off.
  icon.SetActive(false);
  auto& b = icon.AddComponent<BounceAnimation>();
  b.isDirectly = true;
  icon.SetActive(true);
  EXPECT_TRUE(b.Bouncing());
  Frames(3);
  // Three frames in, the icon is larger than 1 but still growing. A restart that jumped back to
  // scale 1 would give a smaller value than this after one more frame.
  const float mid = icon.GetTransform().scale.x;
  EXPECT_GT(mid, 1.0f);
  b.StartBounce();
  Frames(1);
  EXPECT_GT(icon.GetTransform().scale.x, mid) << "grows on from where it was";
}

TEST(CameraFit, TallScreensSeeTheWholeWidthAndKeepTheirTop) {
  CameraZoomController zoom;
  Camera cam;
  cam.position = {0, 0};
  const float top = cam.position.y + cam.orthographicSize;
  zoom.Fit(cam, 9.0f / 19.5f);
  // The size grows by the ratio of the aspects: 9.6 * (9/16) / (9/19.5) = 11.7.
  EXPECT_NEAR(cam.orthographicSize, 11.7f, 0.01f);
  // The upper edge was at 0 + 9.6; with the larger size the centre must drop to 9.6 - 11.7 = -2.1
  // to keep it there.
  EXPECT_NEAR(cam.position.y, -2.1f, 0.01f);
  EXPECT_NEAR(cam.position.y + cam.orthographicSize, top, 1e-4f);
  EXPECT_EQ(zoom.cameraDepth, -10);
}

TEST(CameraFit, ScreensOf9By16OrWiderKeepTheCamera) {
  // 0.5625 is exactly 9:16, the edge of the rule. Zero and negative aspects also have to leave the
  // camera alone, since a division by them would give an endless or negative size.
  for (float aspect : {0.5625f, 0.75f, 1.6f, 0.0f, -1.0f}) {
    CameraZoomController zoom;
    Camera cam;
    cam.position = {0.5f, 1};
    zoom.Fit(cam, aspect);
    EXPECT_EQ(cam.orthographicSize, 9.6f) << aspect;
    EXPECT_EQ(cam.position, (Vec2{0.5f, 1})) << aspect;
  }
}

TEST(Shuffle, KeepsTheElementsAndLeavesShortArraysAlone) {
  std::vector<int> empty;
  EXPECT_TRUE(Utility::ShuffleArray(empty).empty());
  std::vector<int> one{7};
  EXPECT_EQ(Utility::ShuffleArray(one), std::vector<int>{7});
  std::vector<int> v(20);
  std::iota(v.begin(), v.end(), 0);
  std::vector<int>& same = Utility::ShuffleArray(v);
  // The array is shuffled in place and returned by reference, so callers can chain the call
  // without a copy.
  EXPECT_EQ(&same, &v);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(20);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
}

// With six equally likely orders, the chance that 300 shuffles miss one is about 1 in 10^23, so a
// failure means that the shuffle cannot produce some order.
TEST(Shuffle, EveryOrderOfThreeTurnsUp) {
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 300; ++i) {
    std::vector<int> v{1, 2, 3};
    seen.insert(Utility::ShuffleArray(v));
  }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace hg::test
