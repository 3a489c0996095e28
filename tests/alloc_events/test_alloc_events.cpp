// A raise of the hub's slots allocates nothing, also when a listener removes itself during the
// raise. Counts every global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/GameEvent.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace hg {
namespace {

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

long CountDuring(auto&& fn) {
  g_allocations = 0;
  g_counting = true;
  fn();
  g_counting = false;
  return g_allocations.load();
}

TEST(EventAllocation, RaiseWithTwentyListenersAllocatesNothing) {
  auto& hub = GameEvent::Instance();
  hub.Reset();
  Clock clocks[20];
  for (auto& c : clocks) hub.OnPassedRealTime.Add(&c, &Clock::Passed);
  EXPECT_EQ(CountDuring([&] {
              for (int i = 0; i < 1000; ++i) hub.OnPassedRealTime.Raise(0.016f);
            }),
            0);
  EXPECT_NEAR(clocks[19].total, 16.0f, 0.01f);
  hub.Reset();
}

TEST(EventAllocation, SelfRemovalDuringARaiseAllocatesNothing) {
  Event<float> slot;
  Clock clocks[10];
  for (auto& c : clocks) slot.Add(&c, &Clock::Passed);
  OneShot once{&slot};
  slot.Add(&once, &OneShot::Passed);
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
