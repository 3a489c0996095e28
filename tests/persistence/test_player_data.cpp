// Heart rules, counters and their events, dates, and the lookups and additions of the player state.
#include <algorithm>

#include "PersistenceFixture.h"
#include "persistence/Json.h"

namespace hg::test {
namespace {

class PlayerState : public PersistenceTest {
 protected:
  // Sets the heart pools through the load rule, as a stored file would.
  void Hearts(int hart, int overHart, int maxHart) {
    // Only the three heart keys are in the document, so the load leaves the other fields alone. A
    // failed ASSERT here ends this helper but not the test that called it.
    ASSERT_TRUE(db().LoadPlayerData("{\"hart\":" + std::to_string(hart) + ",\"overHart\":" + std::to_string(overHart) +
                                    ",\"maxHart\":" + std::to_string(maxHart) + "}"));
  }
};

// One row is a full scenario: the starting pools, a single operation with its amount, and the
// pools expected afterwards.
struct HeartCase {
  const char* what;
  int hart, overHart, maxHart;
  enum Op { Add, AddOver, Remove } op;
  int value;
  // expectHart is the ordinary pool alone. Hart() reports both pools together, so it is checked
  // against the sum of these two.
  int expectHart, expectOver;
};

TEST_F(PlayerState, HeartRules) {
  // Removing 3 from 5 hearts and 1 over-heart takes the over-heart first, then 2 from the pool,
  // leaving 3 and 0. With -2 the size 2 counts: one over-heart and one heart go, leaving 4 and 0.
  // Removing 9 from a total of 3 stops at 0 in both pools.
  const HeartCase cases[] = {
      {"add is capped at the maximum", 8, 0, 10, HeartCase::Add, 5, 10, 0},
      {"add over has no cap", 8, 0, 10, HeartCase::AddOver, 5, 8, 5},
      {"over-hearts pay first", 3, 2, 10, HeartCase::Remove, 1, 3, 1},
      {"the last heart", 1, 0, 10, HeartCase::Remove, 1, 0, 0},
      {"over-hearts pay what they can", 5, 1, 10, HeartCase::Remove, 3, 3, 0},
      {"more than exists leaves both at 0", 2, 1, 10, HeartCase::Remove, 9, 0, 0},
      {"hearts above a lowered maximum stay", 12, 0, 10, HeartCase::Add, 0, 10, 0},
      {"a negative amount spends its size, over-hearts first", 5, 1, 10, HeartCase::Remove, -2, 4, 0},
      {"a negative amount the over-hearts cover", 5, 3, 10, HeartCase::Remove, -2, 5, 1},
  };
  for (const auto& c : cases) {
    Hearts(c.hart, c.overHart, c.maxHart);
    int raised = 0;
    GameEvent::Instance().OnUpdateHart.Set(this, [&raised] { ++raised; });
    switch (c.op) {
      case HeartCase::Add: pd().AddHart(c.value, false); break;
      case HeartCase::AddOver: pd().AddHart(c.value, true); break;
      case HeartCase::Remove: pd().RemoveHart(c.value); break;
    }
    EXPECT_EQ(pd().HartPool(), c.expectHart) << c.what;
    EXPECT_EQ(pd().OverHart(), c.expectOver) << c.what;
    EXPECT_EQ(pd().Hart(), c.expectHart + c.expectOver) << c.what;
    // Adding is expected to stay silent, so a caller of AddHart that needs the display refreshed
    // must raise the event itself. RemoveHart raises once even when over-hearts cover the whole
    // amount.
    EXPECT_EQ(raised, c.op == HeartCase::Remove ? 1 : 0) << c.what << ": only RemoveHart raises";
  }
}

TEST_F(PlayerState, MaxHartSetterRaisesAndNeverLowersHearts) {
  // The pool starts at 20 under a maximum of 30, so lowering the maximum to 10 leaves it above the
  // limit. The setter must keep those 20 hearts and raise the event once.
  Hearts(20, 0, 30);
  int raised = 0;
  GameEvent::Instance().OnUpdateHart.Set(this, [&raised] { ++raised; });
  pd().SetMaxHart(10);
  EXPECT_EQ(pd().MaxHart(), 10);
  EXPECT_EQ(pd().HartPool(), 20);
  EXPECT_EQ(raised, 1);
}

TEST_F(PlayerState, InfinityHeartsExtendAndEnd) {
  int raised = 0;
  GameEvent::Instance().OnUpdateHart.Set(this, [&raised] { ++raised; });
  pd().SetCurInfinityHartTime(50);  // off: no change
  EXPECT_FLOAT_EQ(pd().CurInfinityHartTime(), 0);
  EXPECT_EQ(raised, 0);

  // The current time counts up towards the maximum. Two grants of 600 make 1200, and the 100
  // already used stays used, which leaves 1100.
  pd().OnInfinityHart(600);
  pd().SetCurInfinityHartTime(100);
  pd().OnInfinityHart(600);  // a second grant while running extends the run
  EXPECT_TRUE(pd().IsInfinityHart());
  EXPECT_FLOAT_EQ(pd().MaxInfinityHartTime(), 1200);
  EXPECT_FLOAT_EQ(pd().CurInfinityHartTime(), 100);
  // The three calls above raise the event twice in all, so not each change of the running time may
  // raise it.
  EXPECT_EQ(raised, 2);

  // 2100 passes the 1200 granted, so the run ends. The surplus of 900 is not carried over: both
  // times return to 0, and the end raises one more event.
  pd().SetCurInfinityHartTime(100 + 2000);  // one long step of time away
  EXPECT_FALSE(pd().IsInfinityHart());
  EXPECT_FLOAT_EQ(pd().MaxInfinityHartTime(), 0);
  EXPECT_FLOAT_EQ(pd().CurInfinityHartTime(), 0);
  EXPECT_EQ(raised, 3);
}

TEST_F(PlayerState, CounterSettersAndTheirEvents) {
  // One counter per event keeps the setters apart: a setter that raised its neighbour's event
  // would upset one of the totals at the end.
  int carrots = 0, water = 0, stars = 0;
  auto& hub = GameEvent::Instance();
  hub.OnUpdateCarrot.Set(this, [&] { ++carrots; });
  hub.OnUpdateWater.Set(this, [&] { ++water; });
  hub.OnUpdateStar.Set(this, [&] { ++stars; });
  pd().SetCarrot(-3);
  EXPECT_EQ(pd().Carrot(), 0);
  pd().SetCarrot(7);
  EXPECT_EQ(pd().Carrot(), 7);
  pd().SetWater(-4);  // no lower bound
  EXPECT_EQ(pd().Water(), -4);
  pd().SetStar(12);
  EXPECT_EQ(pd().Star(), 12);
  // Both carrot calls raise, including the one whose -3 was stored as 0.
  EXPECT_EQ(carrots, 2);
  EXPECT_EQ(water, 1);
  EXPECT_EQ(stars, 0);  // callers raise the star event themselves
}

TEST_F(PlayerState, DatesFallBackToNowOrToday) {
  // The clock is read once and compared for equality further down, so this test relies on the
  // device clock standing still while it runs.
  const DateTime now = Device::Instance().Now();
  EXPECT_EQ(pd().LastDataTime(), now);  // nothing stored (first run)
  // The two fallbacks differ: the last play time becomes the present moment, the next daily date
  // only today's date without a time.
  EXPECT_EQ(pd().NextDailyData(), now.Date());

  pd().SetLastDataTime(DateTime::FromParts(2026, 3, 4, 22, 15, 5));
  // The stored form is year first with a 24-hour clock and seconds. Reading it back must give the
  // same moment, since the time away is worked out from it.
  EXPECT_EQ(pd().LastDateTimeString(), "2026-03-04 22:15:05");
  EXPECT_EQ(pd().LastDataTime(), DateTime::FromParts(2026, 3, 4, 22, 15, 5));

  // Text in another date layout and text that is no date at all must both load without failure and
  // be rejected only when the date is asked for.
  ASSERT_TRUE(db().LoadPlayerData(R"({"lastDateTimeString":"03/04/2026 10:15 PM","nextDailyDateString":"?"})"));
  EXPECT_EQ(pd().LastDataTime(), now);  // unreadable: counts as now, time away 0
  EXPECT_EQ(pd().NextDailyData(), now.Date());
}

TEST_F(PlayerState, AddBunnyCountsDuplicatesAndRaisesInOrder) {
  const BunnyData& kind = *db().GetBunnyDataForID(2);
  std::vector<std::string> order;
  auto& hub = GameEvent::Instance();
  // The handler looks the bunny up in the player state, so AddBunny has to update the list before
  // it raises. If it raised first, the lookup for a new bunny would find nothing.
  hub.OnAddBunny.Set(this, [&](const BunnyData& b) {
    // Every slot listener sees the bunny already counted.
    order.push_back("add:" + std::to_string(b.ID) + ":" + std::to_string(pd().GetBunny(b)->count));
  });
  hub.OnUpdateBunnyList.Set(this, [&] { order.push_back("list"); });
  const int before = pd().GetBunnyCount();
  EXPECT_FALSE(pd().HasBunny(kind));
  pd().AddBunny(kind);
  pd().AddBunny(kind);
  EXPECT_EQ(pd().GetBunnyCount(), before + 1);
  // count holds the duplicates beyond the first: the first AddBunny creates the entry with 0, the
  // second raises it to 1, and the list grows by one entry only.
  EXPECT_EQ(pd().GetBunny(2)->count, 1);
  EXPECT_TRUE(pd().HasBunny(kind));
  // For each addition the bunny's own event comes before the list event, and a duplicate raises
  // both again.
  EXPECT_EQ(order, (std::vector<std::string>{"add:2:0", "list", "add:2:1", "list"}));
  EXPECT_EQ(pd().GetBunny(999), nullptr);
}

TEST_F(PlayerState, MotionAndVariationUnlocksCostTheirTables) {
  // This bunny is built straight from its catalogue record and is not added to the player state,
  // so the unlocks here change no stored bunny.
  Bunny bunny(*db().GetBunnyDataForID(1));
  int shown = 0;
  bunny.OnUpdatedMotionIndex.Add(this, [&] { ++shown; });
  // The first unlock costs 60: 59 does nothing, while 60 opens index 1 and is spent, leaving 0
  // points. The second costs 150.
  bunny.SetMotionUnlockPoint(59);
  EXPECT_EQ(bunny.MaxMotionIndex(), 0);
  bunny.SetMotionUnlockPoint(60);
  EXPECT_EQ(bunny.MaxMotionIndex(), 1);
  EXPECT_EQ(bunny.MotionUnlockPoint(), 0);
  EXPECT_EQ(bunny.CurrentMotionIndex(), 0);  // unlocking does not select
  bunny.SetMotionUnlockPoint(150);
  EXPECT_EQ(bunny.MaxMotionIndex(), 2);
  bunny.SetCurrentMotionIndex(0);  // raises also when unchanged
  // A count of 1 also shows that the three point changes raised nothing, although two of them
  // opened a new motion.
  EXPECT_EQ(shown, 1);

  Background& bg = *pd().backgroundList[1];
  // Activation needs 70. Unlike motion points, these are not spent: the value stays at 70 and
  // later writes are dropped.
  bg.SetCurrentActivatePoint(69);
  EXPECT_FALSE(bg.IsActivate());
  bg.SetCurrentActivatePoint(70);
  EXPECT_TRUE(bg.IsActivate());
  bg.SetCurrentActivatePoint(0);  // ignored once activated
  EXPECT_EQ(bg.CurrentActivatePoint(), 70);
  bg.SetVariationUnlockPoint(60);
  EXPECT_EQ(bg.MaxVariationIndex(), 1);
  int changed = 0;
  bg.OnUpdateVariationIndex.Add(this, [&] { ++changed; });
  bg.SetCurrentVariationIndex(1);
  bg.SetCurrentVariationIndex(1);
  // Selecting the same variation twice raises once, whereas a bunny's motion setter raises even
  // for an unchanged index.
  EXPECT_EQ(changed, 1);
}

TEST_F(PlayerState, SlotsBonfiresAndBackgrounds) {
  EXPECT_EQ(pd().GetCurrentUnlockBunnySlotIndex(), 1);
  for (auto& s : pd().bunnySlotDataArray) s->status = BunnySlotStatusType::Unlock;
  // With all slots unlocked there is no next one, and -1 says so. Callers must test for it before
  // using the result as an index.
  EXPECT_EQ(pd().GetCurrentUnlockBunnySlotIndex(), -1);
  EXPECT_EQ(pd().GetBunnySlotData(99), nullptr);
  EXPECT_NE(pd().GetBunnyObjectData(0), nullptr);

  int raised = 0;
  GameEvent::Instance().OnUpdateBonfireList.Set(this, [&] { ++raised; });
  // The record comes from the catalogue, which knows bonfire 2 from the start. The player state
  // answers only for bonfires it owns, so the same id gives null there until AddBonfire.
  const BonfireData& second = *db().GetBonfireDataForID(2);
  EXPECT_FALSE(pd().HasBonfire(second));
  EXPECT_EQ(pd().GetBonfireDataForID(2), nullptr);  // not owned yet
  pd().AddBonfire(second);
  EXPECT_TRUE(pd().HasBonfire(second));
  // Addresses are compared: the player's list refers to the catalogue record itself and holds no
  // copy.
  EXPECT_EQ(pd().GetBonfireDataForID(2), &second);
  EXPECT_EQ(pd().GetAllBonfireData().back(), &second);
  EXPECT_EQ(raised, 1);

  EXPECT_EQ(pd().GetActivateBackgroundCount(), 1);
  // The count follows from the points: reaching 70 is enough to make the second background count
  // as active, with no further call.
  pd().GetBackgroundForDataID(2)->SetCurrentActivatePoint(70);
  EXPECT_EQ(pd().GetActivateBackground().size(), 2u);
  EXPECT_EQ(pd().GetBackgroundForDataID(77), nullptr);
}

TEST_F(PlayerState, DailyRewardsCycleAndOutOfRange) {
  auto& daily = pd().GetAllDailyReward();
  EXPECT_EQ(pd().GetNextDailyRewardIndex(), 0);
  daily[0]->isdone = true;
  EXPECT_EQ(pd().GetNextDailyRewardIndex(), 1);
  for (auto& d : daily) d->isdone = true;
  // This getter also changes state. When all rewards are done it clears their flags and starts
  // again at 0, so calling it merely to look can begin a new cycle.
  EXPECT_EQ(pd().GetNextDailyRewardIndex(), 0);
  for (auto& d : daily) EXPECT_FALSE(d->isdone);
  // size() is the first index past the end and must give null, not a read outside the list.
  EXPECT_EQ(pd().GetDailyRewardForIndex(static_cast<int>(daily.size())), nullptr);
  EXPECT_EQ(pd().GetDailyRewardForIndex(0), daily[0].get());
}

TEST_F(PlayerState, AddMailRaises) {
  int raised = 0;
  GameEvent::Instance().OnUpdateMail.Set(this, [&] { ++raised; });
  auto mail = std::make_shared<Mail>();
  mail->textEng = "hello";
  pd().AddMail(mail);
  // The pointers are equal, so the list shares the caller's mail object and a later change to it
  // shows in the stored list.
  EXPECT_EQ(pd().mailList.back(), mail);
  EXPECT_EQ(raised, 1);
}

TEST_F(PlayerState, RestoredItemsResolveTheirCatalogueEntries) {
  ASSERT_TRUE(db().LoadPlayerData(R"({"itemList":[{"$type":"MargeItem","itemDataID":102,"x":1,"y":2},
      {"$type":"PoketItem","itemDataID":211,"x":0,"y":0}], "randomBoxList":[{"$type":"RandomBox","itemDataID":401,"x":5,"y":7,"isEmptySlot":false}]})"));
  auto* merge = dynamic_cast<MargeItem*>(pd().itemList[0].get());
  ASSERT_NE(merge, nullptr);
  // The document holds only the id, so the load must connect the item with its catalogue record.
  // Equal addresses show it is that very record.
  EXPECT_EQ(merge->Data(), db().GetItemDataForID(102));
  ASSERT_NE(merge->MargeItemData(), nullptr);
  EXPECT_EQ(merge->MargeItemData()->GetNextLevelItemData()->id, 103);
  auto* pocket = dynamic_cast<PoketItem*>(pd().itemList[1].get());
  ASSERT_NE(pocket, nullptr);
  // Twenty picks are checked for membership only: each must be one of the candidates, and nothing
  // is asked about how often each one comes up.
  for (int i = 0; i < 20; ++i) {
    const auto* pick = pocket->GetSpawnItemData();
    ASSERT_NE(pick, nullptr);
    const auto& candidates = pocket->PoketItemData()->spawnItemDataArray;
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), pick), candidates.end());
  }
  ASSERT_NE(pd().randomBoxList[0]->RandomBoxData(), nullptr);
  EXPECT_EQ(pd().randomBoxList[0]->RandomBoxData()->probabilityArray.size(), 3u);
}

TEST_F(PlayerState, BoosterSwitchRules) {
  hg::Auto& a = pd().auto_;
  // Switching on spends one count to start an activation, so 1 becomes 0. The time used belongs to
  // that activation, which is why the later resume at 100 needs no further count.
  a.count = 1;
  a.Switch(true);
  EXPECT_TRUE(a.IsOn());
  EXPECT_EQ(a.Count(), 0);
  a.SetDeltaTime(100);
  a.Switch(false);  // off keeps the time used
  EXPECT_FALSE(a.IsOn());
  EXPECT_FLOAT_EQ(a.DeltaTime(), 100);
  a.Switch(true);  // a paused activation resumes without a count
  EXPECT_TRUE(a.IsOn());
  // Reaching 360 uses the activation up: it switches off and clears its time, so the next
  // Switch(true) needs a count again.
  a.SetDeltaTime(360);
  EXPECT_FALSE(a.IsOn());
  EXPECT_FLOAT_EQ(a.DeltaTime(), 0);
  a.Switch(true);  // no count left
  EXPECT_FALSE(a.IsOn());

  hg::DoubleSpeed& d = pd().doubleSpeed;
  int isOnRaised = 0;
  d.UpdateIsOn.Add(this, [&] { ++isOnRaised; });
  d.Switch(false);  // already off: nothing raised
  EXPECT_EQ(isOnRaised, 0);
  d.count = 1;
  d.Switch(true);
  // The event follows the switch and not IsOn(), which also depends on the page shown. Here it is
  // raised although IsOn() still answers false.
  EXPECT_EQ(isOnRaised, 1);
  EXPECT_FALSE(d.IsOn());  // the home page is not shown
  int page = 0;
  // The event asks its handler for the page index. Once the answer is 0, IsOn() turns true without
  // another Switch call.
  GameEvent::Instance().GetMainPageIndex.Set(&page, [&page] { return page; });
  EXPECT_TRUE(d.IsOn());

  hg::Buff& b = pd().buff;
  // With no count left, only permanent mode can let this switch succeed.
  b.count = 0;
  b.Infinity();
  b.Switch(true);
  EXPECT_TRUE(b.IsOn());
  b.SetDeltaTime(5000);  // permanent mode does not run down
  EXPECT_TRUE(b.IsOn());
}

}  // namespace
}  // namespace hg::test
