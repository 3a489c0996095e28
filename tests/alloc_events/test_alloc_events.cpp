// A raise of the hub's slots allocates nothing, also when a listener removes itself during the
// raise. Counts every global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/GameEvent.h"

#include "support/CountingAllocator.h"

namespace hg {
namespace {

// The listener only adds a number, so any allocation counted comes from the raise itself.
struct Clock {
  float total = 0;
  void Passed(float t) { total += t; }
};

struct OneShot {
  Event<float>* slot;
  int calls = 0;
  void Passed(float) {
    ++calls;
    slot->Remove(this, &OneShot::Passed);
  }
};

// Counts only while `fn` runs: listeners added beforehand stay out of the result.
long CountDuring(auto&& fn) {
  g_allocations = 0;
  g_counting = true;
  fn();
  g_counting = false;
  return g_allocations.load();
}

TEST(EventAllocation, RaiseWithTwentyListenersAllocatesNothing) {
  auto& hub = GameEvent::Instance();
  // The hub is shared by the whole process, so listeners left by other tests are dropped first.
  // The reset at the end matters too, because the clocks live on this stack.
  hub.Reset();
  Clock clocks[20];
  for (auto& c : clocks) hub.OnPassedRealTime.Add(&c, &Clock::Passed);
  EXPECT_EQ(CountDuring([&] {
              for (int i = 0; i < 1000; ++i) hub.OnPassedRealTime.Raise(0.016f);
            }),
            0);
  // 1000 raises of 0.016 add up to 16; the tolerance absorbs float rounding.
  EXPECT_NEAR(clocks[19].total, 16.0f, 0.01f);
  hub.Reset();
}

TEST(EventAllocation, SelfRemovalDuringARaiseAllocatesNothing) {
  Event<float> slot;
  Clock clocks[10];
  for (auto& c : clocks) slot.Add(&c, &Clock::Passed);
  OneShot once{&slot};
  slot.Add(&once, &OneShot::Passed);
  // The first raise reaches eleven listeners and loses one, the second reaches the remaining ten.
  EXPECT_EQ(CountDuring([&] {
              slot.Raise(1.0f);
              slot.Raise(1.0f);
            }),
            0);
  EXPECT_EQ(once.calls, 1);
  EXPECT_EQ(slot.Count(), 10);
}

TEST(EventAllocation, AskingAQueryAllocatesNothing) {
  Query<Vec2> q;
  int owner = 0;
  q.Set(&owner, [] { return Vec2{1, 2}; });
  EXPECT_EQ(CountDuring([&] {
              for (int i = 0; i < 100; ++i) (void)q.Ask();
            }),
            0);
}

}  // namespace
}  // namespace hg
