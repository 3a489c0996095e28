// Routines: waits by run time, NextFrame, Until, Stop, nesting, and owners that go away.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace hg {
namespace {

// Checks how routines wait, nest, stop and end with their owner. Timeline holds the coroutines,
// which write to its log as they advance, and RoutineTest places one in a scene and steps it by a
// fixed time. A test starts a routine, which runs at once up to its first wait, then steps the
// scene and compares the log, the handle and the scene's routine count. Frame numbers in the log
// entries show in which step a routine went on.
constexpr float kDt = 1.0f / 60.0f;

class Timeline : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;
  bool stopSelfInside = false;

  Routine Waits() {
    log.push_back("begin@" + Frame());
    co_await Seconds(0.05f);  // three frames of 1/60 s
    log.push_back("after 0.05@" + Frame());
    co_await NextFrame();
    log.push_back("next@" + Frame());
    co_await Until([this] { return flag; });
    log.push_back("until@" + Frame());
  }

  // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary could dangle after the wait.
  Routine Inner(std::string tag) {
    log.push_back(tag + " in");
    co_await NextFrame();
    log.push_back(tag + " out");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner("a");
    co_await Inner("b");
    log.push_back("outer end");
  }
  Routine Forever() {
    while (true) {
      log.push_back("tick");
      // The routine stops itself while still running. It goes on to the next co_await and is not
      // resumed from there.
      if (stopSelfInside) StopAllRoutines();
      co_await NextFrame();
    }
  }
  Routine Quick() {
    log.push_back("quick");
    // This makes the function a coroutine; without a co_ keyword in the body it would be a plain
    // function that returns nothing.
    co_return;
  }
  Routine CallsQuick() {
    co_await Quick();  // ends without waiting: the caller goes on in the same step
    log.push_back("after quick");
  }
  Routine Throws() {
    // Waiting first makes the exception arise in a scene step, not inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine CallsThrows() {
    co_await Throws();
    log.push_back("never");
  }
  Routine WaitsFor(float seconds) {
    co_await Seconds(seconds);
    log.push_back("woke@" + Frame());
  }
  Routine Immediate() {
    co_await Until([] { return true; });  // already true: no wait
    log.push_back("done at once");
  }

 private:
  std::string Frame() const { return std::to_string(GetScene().FrameCount()); }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = &scene.Root().CreateChild("T");
    t = &obj->AddComponent<Timeline>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }
  Scene scene;
  // Both pointers refer to things the scene owns.
  SceneObject* obj = nullptr;
  Timeline* t = nullptr;
};

TEST_F(RoutineTest, WaitsBySecondsNextFrameAndUntil) {
  scene.Step(kDt);  // frame 1
  RoutineHandle h = t->StartRoutine(t->Waits());
  EXPECT_EQ(t->log, (std::vector<std::string>{"begin@1"})) << "runs at once up to the first wait";
  Frames(3);  // frames 2..4: 0.05 s have passed at frame 4
  EXPECT_EQ(t->log.back(), "after 0.05@4");
  Frames(1);
  EXPECT_EQ(t->log.back(), "next@5");
  Frames(3);
  EXPECT_EQ(t->log.back(), "next@5");
  EXPECT_TRUE(h.Running());
  t->flag = true;
  // Frames 6 to 8 passed with the flag unset, so the check in frame 9 is the first to see it.
  Frames(1);
  EXPECT_EQ(t->log.back(), "until@9");
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(RoutineTest, NonsenseWaitsLastOneFrame) {
  // A wait worked out from a division by zero or a negative remainder still ends.
  scene.Step(kDt);  // frame 1
  // NaN is neither above nor below zero, so a wait that ended only once the time left was <= 0
  // would never finish.
  for (const float s : {std::numeric_limits<float>::quiet_NaN(), -1.0f, 0.0f}) t->StartRoutine(t->WaitsFor(s));
  Frames(1);
  EXPECT_EQ(t->log, (std::vector<std::string>{"woke@2", "woke@2", "woke@2"}));
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndFirst) {
  RoutineHandle h = t->StartRoutine(t->Outer());
  // The start logs up to "a in", frame 1 adds "a out" and "b in", frame 2 adds "b out" and "outer
  // end", and frame 3 finds nothing left to run.
  Frames(3);
  EXPECT_EQ(t->log, (std::vector<std::string>{"outer start", "a in", "a out", "b in", "b out", "outer end"}));
  EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, ANestedRoutineThatNeverWaitsReturnsAtOnce) {
  RoutineHandle h = t->StartRoutine(t->CallsQuick());
  EXPECT_EQ(t->log, (std::vector<std::string>{"quick", "after quick"}));
  EXPECT_FALSE(h.Running());
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeRoutine) {
  SetLogToStderr(false);
  RoutineHandle h = t->StartRoutine(t->CallsThrows());
  // The first frame throws; the second shows that nothing is resumed afterwards.
  Frames(2);
  SetLogToStderr(true);
  EXPECT_FALSE(h.Running());
  EXPECT_TRUE(t->log.empty());
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(RoutineTest, UntilAlreadyTrueDoesNotWait) {
  RoutineHandle h = t->StartRoutine(t->Immediate());
  EXPECT_EQ(t->log, (std::vector<std::string>{"done at once"}));
  EXPECT_FALSE(h.Running());
  h.Stop();  // stopping an ended routine does nothing
}

TEST_F(RoutineTest, StopEndsTheRoutineAndItsNestedOnes) {
  RoutineHandle h = t->StartRoutine(t->Outer());
  Frames(1);  // inside the first nested routine... now in "b"
  h.Stop();
  EXPECT_FALSE(h.Running());
  const auto before = t->log;
  Frames(3);
  EXPECT_EQ(t->log, before);
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
  t->stopSelfInside = true;
  RoutineHandle h = t->StartRoutine(t->Forever());
  // The stop happened inside StartRoutine, before the handle was returned, yet the handle must
  // already report it.
  EXPECT_FALSE(h.Running());
  Frames(2);
  EXPECT_EQ(t->log, (std::vector<std::string>{"tick"}));
}

// The owner's end stops its routines, for each way an owner can go.
TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  enum class Way { DestroyObject, DestroyParent, DeactivateParent, RemoveComponent, ClearScene };
  for (Way way : {Way::DestroyObject, Way::DestroyParent, Way::DeactivateParent, Way::RemoveComponent,
                  Way::ClearScene}) {
    Scene s;
    SceneObject& parent = s.Root().CreateChild("P");
    SceneObject& o = parent.CreateChild("O");
    auto& c = o.AddComponent<Timeline>();
    RoutineHandle h = c.StartRoutine(c.Forever());
    s.Step(kDt);
    ASSERT_TRUE(h.Running());
    switch (way) {
      case Way::DestroyObject: o.Destroy(); break;
      case Way::DestroyParent: parent.Destroy(); break;
      case Way::DeactivateParent: parent.SetActive(false); break;
      case Way::RemoveComponent: o.RemoveComponent(c); break;
      case Way::ClearScene: s.Clear(); break;
    }
    // Checking after one more step allows the owner's end to take effect at once or during the
    // step.
    s.Step(kDt);
    EXPECT_FALSE(h.Running()) << static_cast<int>(way);
    EXPECT_EQ(s.RoutineCount(), 0u) << static_cast<int>(way);
    // Deactivating keeps the component alive, so c can still be read here; after the other ways it
    // may be gone.
    if (way == Way::DeactivateParent) {
      parent.SetActive(true);
      s.Step(kDt);
      EXPECT_FALSE(h.Running()) << "a deactivated object's routines stay stopped";
      // The two ticks come from the start and from the step before the switch.
      EXPECT_EQ(c.log.size(), 2u) << "no tick while inactive or after";
    }
  }
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  obj->SetActive(false);
  RoutineHandle h = t->StartRoutine(t->Forever());
  EXPECT_FALSE(h.Running());
  // The body must not run at all, not even up to its first wait.
  EXPECT_TRUE(t->log.empty());
}

TEST_F(RoutineTest, HandleOutlivesTheScene) {
  RoutineHandle h;
  {
    Scene s;
    auto& c = s.Root().CreateChild("O").AddComponent<Timeline>();
    h = c.StartRoutine(c.Forever());
    EXPECT_TRUE(h.Running());
  }
  // The scene was destroyed with the routine still waiting, so the handle must answer without
  // reaching into it, and the Stop below must do nothing.
  EXPECT_FALSE(h.Running());
  h.Stop();
}

}  // namespace
}  // namespace hg
