/*
 * Changes and queries one player's state. Most changes store the new value first and then raise an
 * event on GameEvent, so handlers that read the player back see the finished state; adding hearts
 * is an exception and leaves the event to its caller. Lookups scan the record lists in order and
 * hand out plain pointers that the lists still own, so a pointer must not be kept across a load.
 * Catalogue entries come from DataBase by id, and the current time comes from Device.
 */
#include "persistence/PlayerData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "bunnies/BunnyData.h"
#include "core/GameEvent.h"
#include "garden/bonfire/BonfireData.h"
#include "persistence/DataBase.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {

// --- PlayerBonfireData ---

PlayerBonfireData::PlayerBonfireData(const hg::BonfireData& data) : id(data.id) {}

const BonfireData* PlayerBonfireData::BonfireData() const {
  return DataBase::Instance().GetBonfireDataForID(id);
}

// --- Hearts ---

void PlayerData::SetMaxHart(int value) {
  maxHart = value;
  GameEvent::Instance().OnUpdateHart.Raise();
}

void PlayerData::AddHart(int value, bool isOver) {
  if (isOver) {
    overHart += value;
  } else {
    // With 4 hearts, a maximum of 5 and a value of 3, the result is 5 and two hearts are lost.
    hart = std::min(maxHart, hart + value);
  }
}

void PlayerData::RemoveHart(int value) {
  // The amount spent is the size of value; it is also what the over-hearts are measured
  // against, so a negative amount spends as much as a positive one.
  const int cost = value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(value);
  if (overHart >= cost) {
    overHart -= cost;
  } else {
    // Only what the over-hearts could not cover comes out of the pool: cost 3 with 2 over-hearts
    // and 5 hearts leaves 4 hearts and no over-hearts.
    hart -= cost - overHart;
    overHart = 0;
  }
  // Spending more than is held is not refused; the shortfall is dropped here, before listeners are
  // told.
  hart = std::max(hart, 0);
  overHart = std::max(overHart, 0);
  GameEvent::Instance().OnUpdateHart.Raise();
}

// value is the total elapsed time, not a step to add. An update that stays below the limit raises
// no event.
void PlayerData::SetCurInfinityHartTime(float value) {
  if (!isInfinityHart) return;
  curInfinityHartTime = value;
  if (curInfinityHartTime >= maxInfinityHartTime) OffInfinityHart();
}

void PlayerData::OnInfinityHart(float time) {
  isInfinityHart = true;
  // Only the limit grows and elapsed time is kept: 100 of 300 seconds used plus a grant of 600
  // gives 100 of 900, so 800 remain.
  maxInfinityHartTime += time;
  GameEvent::Instance().OnUpdateHart.Raise();
}

// Both times must return to zero because the next grant adds to the limit; a leftover limit would
// lengthen it.
void PlayerData::OffInfinityHart() {
  maxInfinityHartTime = 0;
  curInfinityHartTime = 0;
  isInfinityHart = false;
  GameEvent::Instance().OnUpdateHart.Raise();
}

// --- Counters ---

void PlayerData::SetCarrot(int value) {
  carrot = std::max(value, 0);
  GameEvent::Instance().OnUpdateCarrot.Raise();
}

void PlayerData::SetWater(int value) {
  water = value;
  GameEvent::Instance().OnUpdateWater.Raise();
}

// --- Dates ---

namespace {
// Logs an unreadable date text once per distinct text, so a check every minute does not flood the log.
void WarnUnreadableDate(const char* what, const std::string& text) {
  // Lives across calls and is shared by both date fields.
  static std::string lastWarned;
  if (lastWarned == text) return;
  lastWarned = text;
  LogWarning(std::string(what) + ": stored date \"" + text + "\" cannot be read; taken as now");
}
}  // namespace

DateTime PlayerData::LastDataTime() const {
  const DateTime now = Device::Instance().Now();
  if (lastDateTimeString.empty()) return now;
  if (auto d = DateTime::Parse(lastDateTimeString)) return *d;
  WarnUnreadableDate("lastDateTimeString", lastDateTimeString);
  return now;
}

DateTime PlayerData::NextDailyData() const {
  // Dropping the time of day means the fallback is never later than the present moment. A stored
  // date is returned as parsed, with its time kept.
  const DateTime today = Device::Instance().Now().Date();
  if (nextDailyDateString.empty()) return today;
  if (auto d = DateTime::Parse(nextDailyDateString)) return *d;
  WarnUnreadableDate("nextDailyDateString", nextDailyDateString);
  return today;
}

// --- Garden slots and bunnies ---

int PlayerData::GetCurrentUnlockBunnySlotIndex() const {
  // Empty entries are passed over but still counted, so the result is a true array position that
  // GetBunnySlotData accepts.
  for (std::size_t i = 0; i < bunnySlotDataArray.size(); ++i)
    if (bunnySlotDataArray[i] && bunnySlotDataArray[i]->status == BunnySlotStatusType::Lock)
      return static_cast<int>(i);
  return -1;
}

BunnySlotRunTimeData* PlayerData::GetBunnySlotData(int index) {
  // The sign is tested before indexing, since a negative index would convert to a huge unsigned
  // one. An empty entry inside the range also gives nullptr.
  if (index < 0 || index >= static_cast<int>(bunnySlotDataArray.size())) return nullptr;
  return bunnySlotDataArray[index].get();
}

BunnyObjectRuntimeData* PlayerData::GetBunnyObjectData(int index) {
  if (index < 0 || index >= static_cast<int>(bunnyObjectDataArray.size())) return nullptr;
  return bunnyObjectDataArray[index].get();
}

void PlayerData::AddBunny(const BunnyData& bunnyData) {
  if (Bunny* owned = GetBunny(bunnyData)) {
    // A repeat raises the count of the existing entry, so GetBunnyCount gives distinct bunnies
    // rather than copies. Both events below are raised for repeats too.
    owned->count += 1;
  } else {
    bunnyList.push_back(std::make_shared<Bunny>(bunnyData));
  }
  GameEvent::Instance().OnAddBunny.Raise(bunnyData);
  GameEvent::Instance().OnUpdateBunnyList.Raise();
}

bool PlayerData::HasBunny(const BunnyData& bunnyData) const { return GetBunny(bunnyData.ID) != nullptr; }

Bunny* PlayerData::GetBunny(const BunnyData& bunnyData) const { return GetBunny(bunnyData.ID); }

// The other overload and HasBunny end up here, so id alone decides whether a bunny is owned.
Bunny* PlayerData::GetBunny(int id) const {
  for (const auto& b : bunnyList)
    if (b && b->id == id) return b.get();
  return nullptr;
}

// --- Bonfires ---

void PlayerData::AddBonfire(const BonfireData& bonfireData) {
  bonfireDataList.push_back(std::make_shared<PlayerBonfireData>(bonfireData));
  GameEvent::Instance().OnUpdateBonfireList.Raise();
}

bool PlayerData::HasBonfire(const BonfireData& bonfireData) const {
  for (const auto& b : bonfireDataList)
    if (b && b->id == bonfireData.id) return true;
  return false;
}

// The result can be shorter than GetBonfireDataCount, so its positions need not match those in
// bonfireDataList.
std::vector<const BonfireData*> PlayerData::GetAllBonfireData() const {
  std::vector<const BonfireData*> out;
  out.reserve(bonfireDataList.size());
  for (const auto& b : bonfireDataList)
    if (b)
      if (const auto* d = b->BonfireData()) out.push_back(d);
  return out;
}

const BonfireData* PlayerData::GetBonfireDataForID(int id) const {
  // nullptr can mean not owned or owned but absent from the catalogue; HasBonfire tells the two
  // apart.
  for (const auto& b : bonfireDataList)
    if (b && b->id == id) return b->BonfireData();
  return nullptr;
}

// --- Backgrounds ---

List<Background> PlayerData::GetActivateBackground() const {
  // The list is new but its entries are shared: editing an entry changes the player's data, while
  // adding or removing entries here does not.
  List<Background> out;
  for (const auto& b : backgroundList)
    if (b && b->isActivate) out.push_back(b);
  return out;
}

int PlayerData::GetActivateBackgroundCount() const {
  return static_cast<int>(std::count_if(backgroundList.begin(), backgroundList.end(),
                                        [](const auto& b) { return b && b->isActivate; }));
}

Background* PlayerData::GetBackgroundForDataID(int id) const {
  for (const auto& b : backgroundList)
    if (b && b->backgroundDataID == id) return b.get();
  return nullptr;
}

// --- Rewards and mail ---

DailyReward* PlayerData::GetDailyRewardForIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(dailyRewardArray.size())) {
    LogWarning("GetDailyRewardForIndex : index 범위 초과!");
    return nullptr;
  }
  return dailyRewardArray[index].get();
}

// This query can modify the table: once no entry is open, all are reset before the search. With
// entries 0 and 1 done and 2 open it returns 2 and resets nothing.
int PlayerData::GetNextDailyRewardIndex() {
  const bool anyOpen = std::any_of(dailyRewardArray.begin(), dailyRewardArray.end(),
                                   [](const auto& r) { return r && !r->isdone; });
  if (!anyOpen)
    for (auto& r : dailyRewardArray)
      if (r) r->Reset();
  for (std::size_t i = 0; i < dailyRewardArray.size(); ++i)
    if (dailyRewardArray[i] && !dailyRewardArray[i]->isdone) return static_cast<int>(i);
  return -1;
}

void PlayerData::AddMail(std::shared_ptr<Mail> mail) {
  // A null mail is dropped without an event, so listeners are told only about a real addition.
  if (!mail) return;
  mailList.push_back(std::move(mail));
  GameEvent::Instance().OnUpdateMail.Raise();
}

}  // namespace hg
