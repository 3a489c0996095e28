#pragma once
// The whole state of one player. There is exactly one live instance: DataBase's playerData.
// It is stored as one JSON document whose keys are the fields below, in this order.
//
// Properties follow one pattern: X() reads, SetX(value) writes (with the rule the setter has).
// Lists of records are List<T> (shared pointers): scene components keep references to
// entries; a load replaces the whole list (the scene is rebuilt after it).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/GoogleAdmobRunTimeData.h"
#include "board/Item.h"
#include "board/ItemSpawnerRunTimeData.h"
#include "boosters/Auto.h"
#include "boosters/Buff.h"
#include "boosters/DoubleSpeed.h"
#include "bunnies/Bunny.h"
#include "bunnies/RandomBox.h"
#include "garden/background/Background.h"
#include "garden/bonfire/Bonfire.h"
#include "garden/bonfire/BonfireReward.h"
#include "garden/bunny/BunnyObjectRuntimeData.h"
#include "garden/bunny/BunnySlotRunTimeData.h"
#include "garden/flower/Flower.h"
#include "persistence/Fields.h"
#include "platform/DateTime.h"
#include "rewards/DailyReward.h"
#include "rewards/Mail.h"
#include "rewards/PlayTimeReward.h"

namespace hg {

class BunnyData;
class BonfireData;

// One owned bonfire look.
struct PlayerBonfireData {
  int id = 0;

  PlayerBonfireData() = default;
  explicit PlayerBonfireData(const hg::BonfireData& data);
  // The catalogue entry with this id; nullptr when the catalogue has none.
  const hg::BonfireData* BonfireData() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
  }
};

// Badges that mark menu buttons as having something new.
struct UpdateIcon {
  bool isBackgroundMenu = false;
  bool isCollectionMenu = false;
  bool isRandomBoxMenu = false;
  bool isBonfireMenu = false;
  bool isBonfireCollectionMenu = false;
  bool isBunnyCollectionMenu = false;
  bool isShopMenu = false;
  bool isBonfireRewardMenu = false;

  template <class V>
  void Fields(V& v) {
    v("isBackgroundMenu", isBackgroundMenu);
    v("isCollectionMenu", isCollectionMenu);
    v("isRandomBoxMenu", isRandomBoxMenu);
    v("isBonfireMenu", isBonfireMenu);
    v("isBonfireCollectionMenu", isBonfireCollectionMenu);
    v("isBunnyCollectionMenu", isBunnyCollectionMenu);
    v("isShopMenu", isShopMenu);
    v("isBonfireRewardMenu", isBonfireRewardMenu);
  }
};

class PlayerData {
 public:
  PlayerData() = default;
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;
  PlayerData(PlayerData&&) = default;
  PlayerData& operator=(PlayerData&&) = default;

  // --- Hearts ---------------------------------------------------------------------------
  // hart + overHart: what the player sees and what a merge tests.
  int Hart() const { return hart + overHart; }
  int HartPool() const { return hart; }
  int OverHart() const { return overHart; }
  int MaxHart() const { return maxHart; }
  // Stores the maximum and raises OnUpdateHart; never lowers the hearts held.
  void SetMaxHart(int value);
  // isOver: into the uncapped pool; otherwise capped at maxHart (the excess is lost).
  // Raises nothing: callers raise OnUpdateHart when the heart lands.
  void AddHart(int value, bool isOver);
  // Spends over-hearts first, then hearts; neither goes below 0. Raises OnUpdateHart.
  void RemoveHart(int value);

  bool IsInfinityHart() const { return isInfinityHart; }
  float MaxInfinityHartTime() const { return maxInfinityHartTime; }
  float CurInfinityHartTime() const { return curInfinityHartTime; }
  // Ignored while infinite hearts are off; reaching the granted time ends them.
  void SetCurInfinityHartTime(float value);
  // Switches infinite hearts on, or extends a running grant by `time` seconds.
  void OnInfinityHart(float time);
  void OffInfinityHart();

  // --- Counters -------------------------------------------------------------------------
  int Carrot() const { return carrot; }
  void SetCarrot(int value);  // never below 0; raises OnUpdateCarrot
  int Water() const { return water; }
  void SetWater(int value);   // no lower bound; raises OnUpdateWater
  int Star() const { return star; }
  void SetStar(int value) { star = value; }  // raises nothing

  // --- Dates ----------------------------------------------------------------------------
  // The stored last date, or now when none is stored or the text cannot be read (logged).
  DateTime LastDataTime() const;
  void SetLastDataTime(DateTime value) { lastDateTimeString = value.ToString(); }
  // The stored next daily date, or today at 00:00 when none (or an unreadable one) is stored.
  DateTime NextDailyData() const;
  void SetNextDailyData(DateTime value) { nextDailyDateString = value.ToString(); }
  const std::string& LastDateTimeString() const { return lastDateTimeString; }
  const std::string& NextDailyDateString() const { return nextDailyDateString; }

  // --- Garden slots and bunnies ---------------------------------------------------------
  // Index of the first locked slot; -1 when none is locked.
  int GetCurrentUnlockBunnySlotIndex() const;
  BunnySlotRunTimeData* GetBunnySlotData(int index);      // nullptr outside the array
  BunnyObjectRuntimeData* GetBunnyObjectData(int index);  // nullptr outside the array
  // Counts a duplicate or appends a new bunny, then raises OnAddBunny and OnUpdateBunnyList.
  void AddBunny(const BunnyData& bunnyData);
  bool HasBunny(const BunnyData& bunnyData) const;
  Bunny* GetBunny(const BunnyData& bunnyData) const;
  Bunny* GetBunny(int id) const;
  List<Bunny> GetBunnyArray() const { return bunnyList; }
  int GetBunnyCount() const { return static_cast<int>(bunnyList.size()); }

  // --- Bonfires -------------------------------------------------------------------------
  // Appends without a duplicate check (callers test HasBonfire first); raises OnUpdateBonfireList.
  void AddBonfire(const BonfireData& bonfireData);
  bool HasBonfire(const BonfireData& bonfireData) const;
  int GetBonfireDataCount() const { return static_cast<int>(bonfireDataList.size()); }
  // The catalogue entries of the owned looks, in list order (ids the catalogue lacks are left out).
  std::vector<const BonfireData*> GetAllBonfireData() const;
  // The catalogue entry for this id when the player owns it, else nullptr.
  const BonfireData* GetBonfireDataForID(int id) const;

  // --- Backgrounds ----------------------------------------------------------------------
  List<Background> GetAllBackground() const { return backgroundList; }
  List<Background> GetActivateBackground() const;
  int GetActivateBackgroundCount() const;
  Background* GetBackgroundForDataID(int id) const;

  // --- Rewards and mail -----------------------------------------------------------------
  List<DailyReward>& GetAllDailyReward() { return dailyRewardArray; }
  List<BonfireReward>& GetAllBonfireReward() { return bonfireRewardArray; }
  // nullptr with a warning when index is past the end.
  DailyReward* GetDailyRewardForIndex(int index) const;
  // Starts the cycle again when every entry was taken; the first open entry's index
  // (-1 only when the table is empty).
  int GetNextDailyRewardIndex();
  // Appends and raises OnUpdateMail.
  void AddMail(std::shared_ptr<Mail> mail);

 private:
  int hart = 0;
  int overHart = 0;
  int maxHart = 0;
  bool isInfinityHart = false;
  float maxInfinityHartTime = 0;
  float curInfinityHartTime = 0;
  int carrot = 0;
  int water = 0;
  int star = 0;

 public:
  bool isDefaultLanguageSetting = false;
  bool isDefaultHartReward = false;
  bool isDefaultTutorial = false;

 private:
  std::string lastDateTimeString;
  std::string nextDailyDateString;

 public:
  float playTime = 0;
  std::string lastVersion;
  List<Bunny> bunnyList;
  List<BunnySlotRunTimeData> bunnySlotDataArray;
  List<BunnyObjectRuntimeData> bunnyObjectDataArray;
  Bonfire bonfire;
  List<PlayerBonfireData> bonfireDataList;
  BackgroundObjectRunTimeData backgroundObjectData;
  List<Background> backgroundList;
  Flower flower;
  ItemSpawnerRunTimeData itemSpawnerData;
  hg::DoubleSpeed doubleSpeed;
  hg::Auto auto_;  // stored as "auto" (a reserved word in C++)
  hg::Buff buff;
  List<GoogleAdmobRunTimeData> googleAdmobDataArray;
  List<Item> itemList;
  List<RandomBox> randomBoxList;
  List<BonfireReward> bonfireRewardArray;
  List<DailyReward> dailyRewardArray;
  List<Mail> mailList;
  List<PlayTimeReward> playTimeRewardArray;
  hg::UpdateIcon updateIcon;

  // The stored keys, in the order of the document.
  template <class V>
  void Fields(V& v) {
    v("hart", hart);
    v("overHart", overHart);
    v("maxHart", maxHart);
    v("isInfinityHart", isInfinityHart);
    v("maxInfinityHartTime", maxInfinityHartTime);
    v("curInfinityHartTime", curInfinityHartTime);
    v("carrot", carrot);
    v("water", water);
    v("star", star);
    v("isDefaultLanguageSetting", isDefaultLanguageSetting);
    v("isDefaultHartReward", isDefaultHartReward);
    v("isDefaultTutorial", isDefaultTutorial);
    v("lastDateTimeString", lastDateTimeString);
    v("nextDailyDateString", nextDailyDateString);
    v("playTime", playTime);
    v("lastVersion", lastVersion);
    v("bunnyList", bunnyList);
    v("bunnySlotDataArray", bunnySlotDataArray);
    v("bunnyObjectDataArray", bunnyObjectDataArray);
    v("bonfire", bonfire);
    v("bonfireDataList", bonfireDataList);
    v("backgroundObjectData", backgroundObjectData);
    v("backgroundList", backgroundList);
    v("flower", flower);
    v("itemSpawnerData", itemSpawnerData);
    v("doubleSpeed", doubleSpeed);
    v("auto", auto_);
    v("buff", buff);
    v("googleAdmobDataArray", googleAdmobDataArray);
    v("itemList", itemList);
    v("randomBoxList", randomBoxList);
    v("bonfireRewardArray", bonfireRewardArray);
    v("dailyRewardArray", dailyRewardArray);
    v("mailList", mailList);
    v("playTimeRewardArray", playTimeRewardArray);
    v("updateIcon", updateIcon);
  }
};

}  // namespace hg
