#pragma once
// The event hub: the one table of named slots through which the parts of the game meet
// without holding references to each other. Event slots hold lists of callbacks (raise
// them with news); query slots hold one answering callback (ask them for something another
// component owns). An empty event slot raises nothing; an empty query answers nothing
// (std::nullopt, or nullptr for object answers), and the asker skips the work that needs it.
// The slots are declared in this order on purpose; keep it.
#include <functional>
#include <string>
#include <vector>

#include "ads/RewardType.h"
#include "core/Event.h"
#include "platform/Math.h"

namespace hg {

struct HitRecord;
class Bunny;
class BunnyData;
class BonfireData;
class Background;
class Inventory;
class RandomBoxInventory;
class FXManager;
enum class BunnySize : int;

class GameEvent {
 public:
  // The one hub of the run; every access returns the same object.
  static GameEvent& Instance();

  // Empties every slot (tests, and a scene rebuilt from scratch).
  void Reset();

  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

  Event<Bunny&> OnShowBunnyInfoUI;                                   // 1
  Event<float> OnPassedRunTime;                                      // 2
  Event<float> OnPassedRealTime;                                     // 3
  Event<const HitRecord&> OnClick;                                   // 4
  Event<const BunnyData&> OnAddBunny;                                // 5
  Event<const std::string&> OnShowNewBunnyEventUI;                   // 6  picture key
  Event<const std::vector<std::string>&> OnShowNewBunnyListEventUI;  // 7  picture keys
  Event<const BonfireData&> OnPlaceBonfire;                          // 8
  Event<const BonfireData&> OnShowBonfireInfoUI;                     // 9
  Event<Background&> OnPlaceBackground;                              // 10
  Event<> OnShowBonfireRewardUI;                                     // 11
  Event<Background&> OnShowBackgroundInfoUI;                         // 12
  Event<> OnUpdateFlowerBloom;                                       // 13
  Event<BunnySize> OnStartPlaceMode;                                 // 14
  Event<> OnStopPlaceMode;                                           // 15
  Event<BunnySize> OnStartSwapMode;                                  // 16
  Event<> OnStopSwapMode;                                            // 17
  Event<> OnMakeMargeFireWood3;                                      // 18
  Event<> OnMakeMargeFlower3;                                        // 19
  Query<Bunny*> OnPlaceBunny;                                        // 20
  Query<Inventory*> GetInventory;                                    // 21
  Query<RandomBoxInventory*> GetRandomBoxInventory;                  // 22
  Query<Background*> GetPlacedBackground;                            // 23
  Query<Vec2> GetCarrotTweenPos;                                     // 24
  Query<Vec2> GetFirewoodTweenPos;                                   // 25
  Query<Vec2> GetWaterTweenPos;                                      // 26
  Query<Vec2> GetFlowerTweenPos;                                     // 27
  Query<Vec2> GetHartTweenPos;                                       // 28
  Query<Vec2> GetStarTweenPos;                                       // 29
  Query<FXManager*> GetFxManager;                                    // 30
  Event<float, const std::function<void()>&> OnDelayJob;             // 31
  Event<> OnUpdateBonfireLevel;                                      // 32
  Event<> OnUpdateBonfireExp;                                        // 33
  Event<> OnUpdateHart;                                              // 34
  Event<> OnUpdateCarrot;                                            // 35
  Event<> OnUpdateWater;                                             // 36
  Event<> OnUpdateStar;                                              // 37
  Event<> OnUpdateMail;                                              // 38
  Event<> OnUpdateRandomBox;                                         // 39
  Event<> OnUpdateInventoryItem;                                     // 40
  Event<> OnUpdateBunnyList;                                         // 41
  Event<> OnUpdateBonfireList;                                       // 42
  Event<> OnUpdateBonfireReward;                                     // 43
  Event<int> OnShowPurchaseUI;                                       // 44
  Event<> OnShowFullRandomboxUI;                                     // 45
  Event<const std::string&> OnPlaySound;                             // 46
  Event<const std::vector<std::string>&> OnPlaySounds;               // 47
  Event<> OnUpdateLanguageSetting;                                   // 48
  Event<const BonfireData&> OnShowNewBonfireEventUI;                 // 49
  Event<> OnBunnySlotUnlockComplete;                                 // 50
  Event<int> OnMainPagenation;                                       // 51
  Event<int> OnCollectionPagenation;                                 // 52
  Event<int> OnShopPagenation;                                       // 53
  Event<const std::string&> OnClickShopButton;                       // 54
  Event<RewardType> OnClickAdViewButton;                             // 55
  Event<> OnShowErrorUI;                                             // 56
  Query<int> GetMainPageIndex;                                       // 57
  Event<> OnShowNeedHartUI;                                          // 58

  // Empty GetMainPageIndex counts as "the home page is not shown".
  bool IsHomePageShown() const {
    const auto page = GetMainPageIndex.Ask();
    return page && *page == 0;
  }

 private:
  GameEvent() = default;
  GameEvent(GameEvent&&) noexcept = default;
  GameEvent& operator=(GameEvent&&) noexcept = default;
};

}  // namespace hg
