// A frame step of a built scene allocates nothing: 200 live objects with components and 50
// routines waiting on run time or the next frame. Counts every global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"

#include "support/CountingAllocator.h"

namespace hg {
namespace {

// Drifts and bobs like a garden object.
class Bob : public Component {
 public:
  float phase = 0;

 protected:
  void Update(float dt) override {
    phase += dt;
    Transform& t = GetTransform();
    t.position.y = 0.1f * static_cast<float>(phase - static_cast<int>(phase));
    t.rotation += dt;
  }
  void LateUpdate(float) override { GetTransform().scale = {1.0f + phase * 1e-4f, 1.0f}; }
};

// Loops for ever on one of the waits.
class Pulse : public Component {
 public:
  int kind = 0;
  int beats = 0;

  Routine Run() {
    while (true) {
      ++beats;
      switch (kind % 3) {
        case 0: co_await Seconds(0.25f); break;
        case 1: co_await NextFrame(); break;
        default: co_await Until([this] { return GetScene().FrameCount() % 4 == 0; }); break;
      }
      co_await Step();
    }
  }
  Routine Step() { co_await NextFrame(); }  // a nested routine: allocated when awaited

 protected:
  void Start() override { StartRoutine(Run()); }
};

class Simple : public Component {
 public:
  int beats = 0;
  Routine Run() {
    while (true) {
      ++beats;
      co_await (beats % 2 ? Seconds(0.1f) : Seconds(0.0f));
    }
  }

 protected:
  void Start() override { StartRoutine(Run()); }
};

TEST(Allocation, TheCounterSeesAllocations) {
  g_allocations = 0;
  g_counting = true;
  auto* p = new std::string(100, 'x');
  g_counting = false;
  delete p;
  EXPECT_GE(g_allocations.load(), 1);
}

TEST(Allocation, AFrameStepOfABuiltSceneAllocatesNothing) {
  Engine engine({.headless = true});
  ASSERT_TRUE(engine.Init());
  Scene& scene = engine.GetScene();
  SceneObject& board = scene.Root().CreateChild("Board");
  std::vector<Simple*> simple;
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = board.CreateChild("Slot_" + std::to_string(i));
    o.AddComponent<Bob>();
    o.AddComponent<BoxCollider>(Vec2{1.7f, 1.7f}).SetLayer("Slot");
    if (i < 50) simple.push_back(&o.AddComponent<Simple>());
  }
  ASSERT_EQ(simple.size(), 50u);
  for (int i = 0; i < 3; ++i) engine.Frame(engine.NextDt());  // starts, first resumes
  ASSERT_EQ(scene.RoutineCount(), 50u);

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 120; ++i) engine.Frame(engine.NextDt());
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0) << "allocations during 120 frame steps";
  EXPECT_GT(simple.front()->beats, 10);
  EXPECT_EQ(scene.RoutineCount(), 50u);
}

// A drag hit-tests the board every frame: the test itself allocates nothing either.
TEST(Allocation, AHitTestAllocatesNothing) {
  Scene scene;
  SceneObject& board = scene.Root().CreateChild("Board");
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = board.CreateChild("Slot_" + std::to_string(i));
    o.GetTransform().position = {1.7f * static_cast<float>(i % 6), 1.7f * static_cast<float>(i / 6)};
    o.AddComponent<BoxCollider>(Vec2{1.7f, 1.7f}).SetLayer("Slot");
  }
  const std::uint32_t mask = LayerMask({"Slot"});
  int hits = 0;
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 120; ++i) hits += HitTest(scene, {1.7f * static_cast<float>(i % 6), 0.5f}, mask) ? 1 : 0;
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0) << "allocations during 120 hit tests";
  EXPECT_EQ(hits, 120);
}

// The same with routines that nest: only the nested routine frames are allocated, one per
// nested call, and waiting itself costs nothing.
TEST(Allocation, WaitingCostsNothingNestingCostsOneFrame) {
  Engine engine({.headless = true});
  ASSERT_TRUE(engine.Init());
  Scene& scene = engine.GetScene();
  for (int i = 0; i < 50; ++i) {
    auto& p = scene.Root().CreateChild("P").AddComponent<Pulse>();
    p.kind = i;
  }
  for (int i = 0; i < 3; ++i) engine.Frame(engine.NextDt());
  long nested = 0;
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 60; ++i) engine.Frame(engine.NextDt());
  g_counting = false;
  for (SceneObject* o : scene.Root().Children()) nested += o->GetComponent<Pulse>()->beats;
  EXPECT_LE(g_allocations.load(), nested) << "at most one allocation per nested routine call";
}

}  // namespace
}  // namespace hg
