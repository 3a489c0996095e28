// Delayed jobs: each raise of OnDelayJob runs its callback once, after its own delay of run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DelayJobHandler.h"
#include "core/GameEvent.h"
#include "platform/Scene.h"

namespace hg {
namespace {

// Each test puts a DelayJobHandler in the scene, raises OnDelayJob on the hub with a delay and a
// callback, then steps the scene through Run and compares the list the callbacks append to. The
// handler has to be there before the raise, since a raise on an empty slot reaches nobody. Hub and
// scene are emptied between tests.
class DelayJobTest : public testing::Test {
 protected:
  void SetUp() override { GameEvent::Instance().Reset(); }
  void TearDown() override {
    scene.Clear();
    GameEvent::Instance().Reset();
  }
  // Steps frames of 1/60 s until `seconds` of run time have passed.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.95 s gives 57 frames even if the product lands
    // just under 57.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) scene.Step(1.0f / 60.0f);
  }
  Scene scene;
  std::vector<std::string> ran;
};

TEST_F(DelayJobTest, JobsRunOnceInTheOrderOfTheirDelays) {
  scene.Root().CreateChild("DelayJob").AddComponent<DelayJobHandler>();
  GameEvent& hub = GameEvent::Instance();
  hub.OnDelayJob.Raise(2.0f, [this] { ran.push_back("two"); });
  hub.OnDelayJob.Raise(1.0f, [this] { ran.push_back("one"); });
  Run(0.95);
  EXPECT_TRUE(ran.empty());
  // 57 + 6 frames make 1.05 s, so the two checks close in on the one-second delay.
  Run(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"one"})) << "the shorter job, raised later, finishes first";
  Run(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
  Run(3.0);
  EXPECT_EQ(ran.size(), 2u) << "each job runs once";
}

TEST_F(DelayJobTest, EmptyCallbackIsHarmless) {
  scene.Root().CreateChild("DelayJob").AddComponent<DelayJobHandler>();
  GameEvent::Instance().OnDelayJob.Raise(0.5f, std::function<void()>());
  Run(1.0);
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(DelayJobTest, SlotFollowsTheHandlerAndPendingJobsDieWithIt) {
  SceneObject& holder = scene.Root().CreateChild("DelayJob");
  holder.AddComponent<DelayJobHandler>();
  GameEvent& hub = GameEvent::Instance();
  EXPECT_EQ(hub.OnDelayJob.Count(), 1);
  hub.OnDelayJob.Raise(1.0f, [this] { ran.push_back("late"); });

  holder.SetActive(false);
  EXPECT_TRUE(hub.OnDelayJob.Empty()) << "a disabled handler takes no jobs";
  holder.SetActive(true);
  EXPECT_EQ(hub.OnDelayJob.Count(), 1);

  hub.OnDelayJob.Raise(1.0f, [this] { ran.push_back("dropped"); });
  // "late" was raised before the handler was switched off and "dropped" after it came back;
  // neither may run.
  holder.Destroy();
  Run(2.0);
  EXPECT_TRUE(ran.empty()) << "pending jobs belong to the handler";
  EXPECT_TRUE(hub.OnDelayJob.Empty());
}

}  // namespace
}  // namespace hg
