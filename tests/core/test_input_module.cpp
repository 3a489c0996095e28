// The pointer input: presses over controls, on empty ground and on pressable objects, the
// order of OnClick and the down handler, drags and releases going to the pressed object,
// the touch effects and sounds, touch mode and the trail under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/InputModule.h"
#include "core/InteractButton.h"
#include "fx/FXLibrary.h"
#include "fx/FXManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace hg {
namespace {

// Tests inject pointer events, step one frame for each and compare a log of what was called. The
// fixture's hub listeners write clicks and sounds to it, while Target and UpOnly reach the same
// log through g_log, so entries from different objects keep their real order. InputModule looks
// for colliders on its target layers, presses what it hits and sends later drags and the release
// to that object. Effects are checked by counting the shown objects in the FXManager pools. g_log
// is valid only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// A cell-like target that writes what it is told into the shared log.
class Target : public Component, public IPointDownHandler, public IPointDragHandler, public IPointUpHander {
 public:
  std::vector<std::string> hits;  // names under the pointer at each drag and at the release
  void OnPointerDown(const HitRecord& hit) override { g_log->push_back("down " + Name(hit)); }
  void OnPointerDrag(Vec2, const HitRecord& hit) override {
    // The owner is the pressed object and the hit is what lies under the pointer now, so "drag A
    // over B" means A was pressed and the pointer is on B.
    g_log->push_back("drag " + Owner().Name() + " over " + Name(hit));
  }
  void OnPointerUp(const HitRecord& hit) override { g_log->push_back("up " + Owner().Name() + " over " + Name(hit)); }
  static std::string Name(const HitRecord& h) { return h.object ? h.object->Name() : "-"; }
};

// Pressable only for its release.
class UpOnly : public Component, public IPointUpHander {
 public:
  void OnPointerUp(const HitRecord&) override { g_log->push_back("up-only"); }
};

class InputModuleTest : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  Scene scene;
  std::vector<std::string> log;
  InputModule* input = nullptr;
  FXManager* fx = nullptr;
  bool overControl = false;
  SceneObject* trail = nullptr;

  void SetUp() override {
    SetLogToStderr(false);
    g_log = &log;
    GameEvent::Instance().Reset();
    Input::Instance().Reset();
    // The query reads overControl at each call, so a test can change the answer between a press
    // and its release.
    Input::Instance().SetPointerOverControlQuery([this] { return overControl; });
    GameEvent& hub = GameEvent::Instance();
    hub.OnClick.Add(this, [this](const HitRecord& h) { log.push_back("click " + Target::Name(h)); });
    hub.OnPlaySound.Add(this, [this](const std::string& s) { log.push_back("sound " + s); });
    // Answers page 0, so the hub reports the home page as shown.
    hub.GetMainPageIndex.Set(this, [] { return 0; });
    fx = &scene.Root().CreateChild("FX").AddComponent<FXManager>();
    BuildEffectPools(*fx, 1);
    SceneObject& in = scene.Root().CreateChild("Input");
    input = &in.AddComponent<InputModule>();
    // Cells default to "Slot" and the other pressable objects are put on "Button"; a collider on
    // another layer is passed over.
    input->targetLayer = LayerMask({"Slot", "Button"});
    trail = &scene.Root().CreateChild("DragTrail");
    // Hidden from the start, so a visible trail in a test comes from the input module.
    trail->SetActive(false);
    input->dragFx = *trail;
    Cell("A", {0, 0});
    // Cells are 1.6 wide, so A ends at x = 0.8 and B begins at 0.9; no point belongs to both.
    Cell("B", {1.7f, 0});
    Frame();
  }
  void TearDown() override {
    scene.Clear();
    // The query captures this fixture and Input outlives it, so it has to be taken out here.
    Input::Instance().SetPointerOverControlQuery(nullptr);
    Input::Instance().Reset();
    GameEvent::Instance().Reset();
    g_log = nullptr;
    SetLogToStderr(true);
  }

  SceneObject& Cell(const std::string& name, Vec2 at, const char* layer = "Slot") {
    SceneObject& o = scene.Root().CreateChild(name);
    o.GetTransform().position = at;
    o.AddComponent<BoxCollider>(Vec2{1.6f, 1.6f}).SetLayer(layer);
    o.AddComponent<Target>();
    return o;
  }
  // Maps world to screen at 100 pixels per unit, with the world origin at pixel (540, 960) and y
  // pointing down: (-4, 6) becomes (140, 360).
  static Vec2 Screen(Vec2 world) { return {540 + world.x * 100, 960 - world.y * 100}; }
  void Frame() {
    // Press, Move and Release inject before calling Frame, so the event is in place when the input
    // frame begins and the scene then steps on it.
    Input::Instance().BeginFrame();
    scene.Step(kDt);
  }
  void Press(Vec2 w, bool touch = false) {
    Input::Instance().InjectPress(Screen(w), touch);
    Frame();
  }
  void Move(Vec2 w, bool touch = false) {
    Input::Instance().InjectMove(Screen(w), touch);
    Frame();
  }
  void Release(Vec2 w, bool touch = false) {
    Input::Instance().InjectRelease(Screen(w), touch);
    Frame();
  }
  int Shown(std::string_view pool) const {
    // Hidden objects stay in the pool's list, so only active ones count. The pool named must
    // exist, as the result of FindPool is used directly.
    int n = 0;
    for (auto& r : fx->FindPool(pool)->pooledObjectList) n += r->ActiveSelf() ? 1 : 0;
    return n;
  }
  SceneObject* ShownAt(std::string_view pool) const {
    for (auto& r : fx->FindPool(pool)->pooledObjectList)
      if (r->ActiveSelf()) return r.Get();
    return nullptr;
  }
};

TEST_F(InputModuleTest, APressOverAControlDoesNothing) {
  overControl = true;
  Press({0, 0});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(input->PointerHandler(), nullptr);
  EXPECT_EQ(Shown("FX_Touch1") + Shown("FX_Touch2"), 0);
  // Freeing the pointer afterwards does not revive the press: the target is chosen at the press
  // alone.
  overControl = false;
  Move({1.7f, 0});
  Release({1.7f, 0});
  EXPECT_TRUE(log.empty()) << "no target: the drag and the release reach nobody";
}

TEST_F(InputModuleTest, APressOnEmptyGroundClicksWithAnEmptyHitAndShowsTheFirstTouch) {
  Press({-4, 6});
  EXPECT_EQ(log, (std::vector<std::string>{"click -", "sound Touch1"}));
  ASSERT_EQ(Shown("FX_Touch1"), 1);
  EXPECT_EQ(Shown("FX_Touch2"), 0);
  const Vec2 at = ShownAt("FX_Touch1")->WorldPosition();
  EXPECT_NEAR(at.x, -4, 1e-4f);
  EXPECT_NEAR(at.y, 6, 1e-4f);
  // 61 frames is one more than a second, which leaves a frame of margin for the effect to be
  // hidden.
  for (int i = 0; i < 61; ++i) Frame();
  EXPECT_EQ(Shown("FX_Touch1"), 0) << "shown for one second";
}

TEST_F(InputModuleTest, APressOnACellClicksFirstThenPressesItThenTheSecondTouch) {
  Press({0.2f, 0.1f});
  EXPECT_EQ(log, (std::vector<std::string>{"click A", "down A", "sound Touch2"}));
  EXPECT_EQ(Shown("FX_Touch2"), 1);
  EXPECT_EQ(Shown("FX_Touch1"), 0);
  EXPECT_NE(input->PointerHandler(), nullptr);
}

TEST_F(InputModuleTest, DragAndReleaseGoToThePressedCellWithTheCellUnderThePointer) {
  Press({0, 0});
  log.clear();
  Move({0.5f, 0});
  Move({1.7f, 0});
  Release({1.7f, 0});
  // x = 0.5 is still inside A and 1.7 is B's centre. The release at the same spot adds only the
  // "up" entry, with no further drag.
  EXPECT_EQ(log, (std::vector<std::string>{"drag A over A", "drag A over B", "up A over B"}));
  EXPECT_EQ(input->PointerHandler(), nullptr);
}

TEST_F(InputModuleTest, MouseHeldStillStillDragsEveryFrame) {
  Press({0, 0});
  log.clear();
  // No move is injected, yet each frame with the mouse button held gives a drag; touch differs.
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"drag A over A", "drag A over A"}));
}

TEST_F(InputModuleTest, ReleasingOutsideEverythingGivesAnEmptyHit) {
  Press({1.7f, 0});
  Move({5, 5});
  // The move outside has logged a drag of its own, so it is cleared to leave the release alone.
  log.clear();
  Release({5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"up B over -"}));
}

TEST_F(InputModuleTest, AnObjectThatIsNotADownHandlerGetsNoEffectButStillTheRelease) {
  SceneObject& o = scene.Root().CreateChild("Bubble");
  o.GetTransform().position = {0, 4};
  o.AddComponent<BoxCollider>(Vec2{1, 1}).SetLayer("Button");
  o.AddComponent<UpOnly>();
  Press({0, 4});
  // No sound entry follows, because the touch effect and its sound depend on the pressed object
  // handling the down event. The object is still kept as the target, so a release far away at (3,
  // 3) reaches it.
  EXPECT_EQ(log, (std::vector<std::string>{"click Bubble"}));
  EXPECT_EQ(Shown("FX_Touch1") + Shown("FX_Touch2"), 0);
  EXPECT_TRUE(input->IsDrag());
  Release({3, 3});
  EXPECT_EQ(log.back(), "up-only");
}

TEST_F(InputModuleTest, ObjectsOffTheTargetLayersAreNotHit) {
  Cell("Elsewhere", {0, -4}, "Bunny");
  Press({0, -4});
  EXPECT_EQ(log, (std::vector<std::string>{"click -", "sound Touch1"}));
}

TEST_F(InputModuleTest, InteractButtonsCallTheirClickList) {
  SceneObject& o = scene.Root().CreateChild("Speech");
  o.GetTransform().position = {-3, 3};
  o.AddComponent<BoxCollider>(Vec2{1, 1}).SetLayer("Button");
  auto& b = o.AddComponent<InteractButton>();
  int clicks = 0;
  b.OnClickEvent.Add(this, [&clicks] { ++clicks; });
  Press({-3, 3});
  Release({-3, 3});
  EXPECT_EQ(clicks, 1);
  // InteractButton writes nothing to the log itself; the Touch2 sound shows that it was taken as a
  // down handler.
  EXPECT_EQ(log, (std::vector<std::string>{"click Speech", "sound Touch2"}));
}

TEST_F(InputModuleTest, ATargetDestroyedDuringThePressIsForgotten) {
  Press({0, 0});
  scene.FindByPath("A")->Destroy();
  // Gives the destroy a frame to finish. The log is cleared only afterwards, so that entries from
  // the press or this frame do not count.
  Frame();
  log.clear();
  Move({1.7f, 0});
  Release({1.7f, 0});
  EXPECT_TRUE(log.empty());
}

TEST_F(InputModuleTest, TheTrailFollowsTheMovingPointerAndHidesOnRelease) {
  Press({0, 0});
  // The press alone does not bring up the trail; it takes a move.
  EXPECT_FALSE(trail->ActiveSelf());
  Move({1, 2});
  EXPECT_TRUE(trail->ActiveSelf());
  EXPECT_NEAR(trail->WorldPosition().x, 1, 1e-4f);
  EXPECT_NEAR(trail->WorldPosition().y, 2, 1e-4f);
  Release({1, 2});
  EXPECT_FALSE(trail->ActiveSelf());
}

TEST_F(InputModuleTest, TouchModeDragsOnlyWhenTheFingerMoves) {
  Press({0, 0}, true);
  EXPECT_EQ(log, (std::vector<std::string>{"click A", "down A", "sound Touch2"}));
  log.clear();
  // The finger is down but has not moved, so unlike a held mouse it sends no drag.
  Frame();  // stationary
  EXPECT_TRUE(log.empty());
  Move({1.7f, 0}, true);
  Release({1.7f, 0}, true);
  EXPECT_EQ(log, (std::vector<std::string>{"drag A over B", "up A over B"}));
}

TEST_F(InputModuleTest, AMissingEffectManagerOnlyLeavesOutTheEffect) {
  // fx must not be used after this, nor Shown and ShownAt, which read through it.
  fx->Owner().Destroy();
  Frame();
  Press({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"click A", "down A", "sound Touch2"}));
}

}  // namespace
}  // namespace hg
