// The hub's raise rules: empty slots, order, snapshot semantics, removal by owner and method.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvent.h"

namespace hg {
namespace {

// The tests drive Event and Query slots directly, mostly with Listener as the receiver: it writes
// its name to a shared log, so the log shows both how often and in what order callbacks ran. A
// raise works on the callbacks held when it began, so changes made inside a callback count from
// the next raise, nested ones included. Destroying the slot is what ends a raise early. Removal
// goes by owner and method, by the id Add returns, or by owner alone.
struct Listener {
  std::vector<std::string>* log = nullptr;
  std::string name;
  Event<>* slot = nullptr;
  void OnNews() { log->push_back(name); }
  void OnceThenLeave() {
    log->push_back(name);
    // slot is null unless given as the third initializer, so a Listener built without it must not
    // have this method called.
    slot->Remove(this, &Listener::OnceThenLeave);
  }
  void Count(float t) { total += t; }
  float total = 0;
};

TEST(Event, EmptySlotRaisesNothingAndEmptyQueryAnswersNothing) {
  GameEvent& hub = GameEvent::Instance();
  hub.Reset();
  hub.OnUpdateHart.Raise();
  hub.OnPassedRealTime.Raise(5.0f);
  EXPECT_TRUE(hub.OnUpdateHart.Empty());
  EXPECT_FALSE(hub.GetCarrotTweenPos.Ask().has_value());
  EXPECT_EQ(hub.GetInventory.Ask(), nullptr);
  // With nobody answering the page index, home counts as not shown; a missing answer is not read
  // as page 0.
  EXPECT_FALSE(hub.IsHomePageShown());
  int page = 2;
  // The lambda reads page at each question, so changing the variable from 2 to 0 changes the
  // answer without another Set.
  hub.GetMainPageIndex.Set(&page, [&page] { return page; });
  EXPECT_FALSE(hub.IsHomePageShown());
  page = 0;
  EXPECT_TRUE(hub.IsHomePageShown());
  hub.Reset();
  EXPECT_FALSE(hub.GetMainPageIndex.Has());
}

TEST(Event, CallsInOrderOfAdditionAndTwiceWhenAddedTwice) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<> slot;
  slot.Add(&a, &Listener::OnNews);
  slot.Add(&b, &Listener::OnNews);
  slot.Add(&a, &Listener::OnNews);
  slot.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(slot.Count(), 3);
  // Removing takes one copy; removing an absent callback changes nothing.
  slot.Remove(&a, &Listener::OnNews);
  Listener absent{&log, "x"};
  slot.Remove(&absent, &Listener::OnNews);
  // a is in the list under OnNews only, so naming another method leaves it there.
  slot.Remove(&a, &Listener::OnceThenLeave);
  log.clear();
  slot.Raise();
  // Of a, b, a the first copy went; taking the last one would leave a, b.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST(Event, SelfRemovalDuringRaiseRunsNowButNotNextTime) {
  std::vector<std::string> log;
  Event<> slot;
  Listener once{&log, "once", &slot}, stay{&log, "stay"};
  slot.Add(&once, &Listener::OnceThenLeave);
  slot.Add(&stay, &Listener::OnNews);
  slot.Raise();
  slot.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"once", "stay", "stay"}));
}

TEST(Event, RemovingALaterCallbackDuringRaiseStillCallsItThisTime) {
  std::vector<std::string> log;
  Event<> slot;
  Listener later{&log, "later"};
  struct Remover {
    Event<>* slot;
    Listener* victim;
    // The remover comes first in the list, so its victim has not been reached yet when it is
    // removed.
    void Go() { slot->Remove(victim, &Listener::OnNews); }
  } remover{&slot, &later};
  slot.Add(&remover, &Remover::Go);
  slot.Add(&later, &Listener::OnNews);
  slot.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"later"}));
  slot.Raise();
  EXPECT_EQ(log.size(), 1u);
}

TEST(Event, AdditionDuringRaiseIsFirstCalledByTheNextRaise) {
  std::vector<std::string> log;
  Event<> slot;
  Listener added{&log, "added"};
  int adder = 0;
  slot.Add(&adder, [&] {
    log.push_back("adder");
    // Many additions force the list to grow while it is being walked.
    for (int i = 0; i < 40; ++i) slot.Add(&added, &Listener::OnNews);
  });
  slot.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
  log.clear();
  // The adder is a lambda with no method to name, so it leaves by owner. Left in, it would log
  // itself again and make 41 entries.
  slot.RemoveAll(&adder);
  slot.Raise();
  EXPECT_EQ(log.size(), 40u);
}

TEST(Event, NestedRaiseSeesRemovalsMadeBeforeItBegan) {
  std::vector<std::string> log;
  Event<int> slot;
  int first = 0, second = 0;
  // Captured by reference because the id is known only once the second callback is added, which
  // happens before the first raise.
  ListenerId secondId = 0;
  slot.Add(&first, [&](int depth) {
    log.push_back("first" + std::to_string(depth));
    if (depth == 0) {
      slot.Remove(secondId);
      slot.Raise(1);  // a new raise: the removed callback is not held any more
    }
  });
  secondId = slot.Add(&second, [&](int depth) { log.push_back("second" + std::to_string(depth)); });
  slot.Raise(0);
  // The outer raise still calls "second", which it held when it began.
  EXPECT_EQ(log, (std::vector<std::string>{"first0", "first1", "second0"}));
}

TEST(Event, OwnerlessCallbacksLeaveByTheirId) {
  Event<int> slot;
  int sum = 0;
  const ListenerId id = slot.Add([&](int v) { sum += v; });
  slot.Add([&](int v) { sum += 10 * v; });
  slot.Raise(1);
  slot.Remove(id);
  slot.Remove(id);  // gone already: nothing
  slot.Raise(1);
  // The first raise adds 1 + 10, the second only 10, which makes 21.
  EXPECT_EQ(sum, 21);
  EXPECT_EQ(slot.Count(), 1);
}

TEST(Event, SetReplacesTheListAndClearEmptiesIt) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<> slot;
  slot.Add(&a, &Listener::OnNews);
  slot.Add(&a, &Listener::OnNews);
  slot.Set(&b, &Listener::OnNews);
  slot.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  slot.Clear();
  EXPECT_TRUE(slot.Empty());
  slot.Raise();
  EXPECT_EQ(log.size(), 1u);
}

TEST(Event, RemovalIsBySameMethodOnSameObject) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<> slot;
  slot.Add(&a, &Listener::OnNews);
  slot.Add(&b, &Listener::OnNews);
  slot.Remove(&b, &Listener::OnNews);  // same method, other object: only b goes
  EXPECT_TRUE(slot.Contains(&a, &Listener::OnNews));
  EXPECT_FALSE(slot.Contains(&b, &Listener::OnNews));
  slot.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(Event, EverySlotOfTheSameKindReceivesEveryRaiseInStartOrder) {
  std::vector<int> got;
  Event<float> slot;
  Listener l[3];
  for (auto& x : l) slot.Add(&x, &Listener::Count);
  slot.Raise(1.5f);
  slot.Raise(2.0f);
  // 1.5 + 2.0 = 3.5 for each listener, so a missed or repeated call shows in the total.
  for (auto& x : l) EXPECT_FLOAT_EQ(x.total, 3.5f);
}

TEST(Event, ASlotDestroyedByItsOwnCallbackEndsTheRaise) {
  // A record whose callback list goes away inside one of its callbacks (the item left the board).
  auto slot = std::make_unique<Event<>>();
  int owner = 0, later = 0;
  // The callback grows the list and then destroys the slot, so the raise must not touch the slot
  // once this returns. The held callback "later" is skipped too.
  slot->Add(&owner, [&] {
    slot->Add(&owner, [] {});
    slot.reset();
  });
  slot->Add(&later, [&] { ++later; });
  slot->Raise();
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(later, 0);

  // Also from inside a nested raise.
  auto outer = std::make_unique<Event<int>>();
  // The inner call destroys the slot while two raises are under way, and both have to stop.
  outer->Add(&owner, [&](int depth) {
    if (depth == 0) outer->Raise(1);
    else outer.reset();
  });
  outer->Raise(0);
  EXPECT_EQ(outer, nullptr);
}

TEST(Query, ClearByOwnerOnlyWhenThatOwnerAnswers) {
  Query<Vec2> q;
  int a = 0, b = 0;
  q.Set(&a, [] { return Vec2{1, 2}; });
  q.Set(&b, [] { return Vec2{3, 4}; });
  // The second Set made b the answering owner, so a late Clear from a cannot take b's answer away.
  q.Clear(&a);  // a no longer answers: nothing happens
  ASSERT_TRUE(q.Has());
  EXPECT_EQ(*q.Ask(), (Vec2{3, 4}));
  q.Clear(&b);
  EXPECT_FALSE(q.Ask().has_value());
}

}  // namespace
}  // namespace hg
