/*
 * Ties the run together: Awake loads the stored state and answers the hub's tween position
 * queries, Start begins listening for passed time and raises the music list, and pausing or
 * quitting stores everything. Time events feed the play time and the infinite-heart clock in the
 * player state.
 */
#include "core/GameManager.h"

#include <vector>

#include "core/GameEvent.h"
#include "persistence/DataBase.h"
#include "persistence/Setting.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace hg {

// A marker that is gone yields the zero position, so the query still gets an answer.
Vec2 GameManager::PositionOf(const ObjectRef<SceneObject>& marker) {
  const SceneObject* object = marker.Get();
  return object ? object->WorldPosition() : Vec2{};
}

void GameManager::Awake() {
  // The pointer input reports one touch only (platform/Input.h), so there is no
  // multi-touch switch to turn off here.
  Device& device = Device::Instance();
  DataBase& db = DataBase::Instance();
  // In the dev environment nothing is loaded here and StoreState saves nothing, so stored progress
  // stays untouched.
  if (!device.IsDevEnvironment()) {
    db.Load();
    Setting::Instance().Load();
    // A booster never runs on by itself after a restart: the player switches it on again.
    db.playerData.buff.Switch(false);
    db.playerData.auto_.Switch(false);
    db.playerData.doubleSpeed.Switch(false);
  }
  GameEvent& hub = GameEvent::Instance();
  // The lambdas read the marker when asked, not now, so a marker that moves is followed.
  hub.GetCarrotTweenPos.Set(this, [this] { return PositionOf(carrotTarget); });
  hub.GetFirewoodTweenPos.Set(this, [this] { return PositionOf(firewoodTarget); });
  hub.GetWaterTweenPos.Set(this, [this] { return PositionOf(waterTarget); });
  hub.GetFlowerTweenPos.Set(this, [this] { return PositionOf(flowerTarget); });
  hub.GetHartTweenPos.Set(this, [this] { return PositionOf(hartTarget); });
  hub.GetStarTweenPos.Set(this, [this] { return PositionOf(starTarget); });
}

void GameManager::OnDestroy() {
  GameEvent& hub = GameEvent::Instance();
  // Clear(this) empties a slot only if this object's answer is still the stored one, so a
  // successor's answer survives.
  hub.GetCarrotTweenPos.Clear(this);
  hub.GetFirewoodTweenPos.Clear(this);
  hub.GetWaterTweenPos.Clear(this);
  hub.GetFlowerTweenPos.Clear(this);
  hub.GetHartTweenPos.Clear(this);
  hub.GetStarTweenPos.Clear(this);
  hub.OnPassedRunTime.Remove(this, &GameManager::PassedRunTimeEvent);
  hub.OnPassedRealTime.Remove(this, &GameManager::PassedRealTimeEvent);
}

void GameManager::Start() {
  GameEvent& hub = GameEvent::Instance();
  hub.OnPassedRunTime.Add(this, &GameManager::PassedRunTimeEvent);
  hub.OnPassedRealTime.Add(this, &GameManager::PassedRealTimeEvent);
  static const std::vector<std::string> kMusic{"BGM_1", "BGM_1", "BGM_1", "BGM_2", "BGM_2"};
  // A raise reaches only callbacks already in the list, so whoever plays the music must have
  // registered before this point.
  hub.OnPlaySounds.Raise(kMusic);
}

void GameManager::PassedRunTimeEvent(float t) { DataBase::Instance().playerData.playTime += t; }

void GameManager::PassedRealTimeEvent(float t) {
  PlayerData& player = DataBase::Instance().playerData;
  // Counts elapsed time upwards, and only while infinite hearts run; HartInfoUI subtracts it from
  // the maximum to show what is left.
  if (player.IsInfinityHart()) player.SetCurInfinityHartTime(player.CurInfinityHartTime() + t);
}

void GameManager::OpenInstagram() {
  const std::string& url = DataBase::Instance().instagramURL;
  if (!url.empty()) Device::Instance().OpenURL(url);
}

void GameManager::OpenGoogleStore() {
  const std::string& url = DataBase::Instance().googleStoreURL;
  if (!url.empty()) Device::Instance().OpenURL(url);
}

void GameManager::Quit() {
  Device::Instance().RequestQuit();
  Log("Quit");
}

// The version and time are stamped before Save so that they are part of the stored record.
void GameManager::StoreState(bool quitting) {
  Device& device = Device::Instance();
  PlayerData& player = DataBase::Instance().playerData;
  player.lastVersion = device.Version();
  player.SetLastDataTime(device.Now());
  if (!device.IsDevEnvironment()) {
    DataBase::Instance().Save();
    Setting::Instance().Save();
  }
  if (quitting) Log("the game quits: progress stored at " + player.LastDateTimeString());
}

void GameManager::OnApplicationPause(bool paused) {
  // Stores on entering the pause, since a mobile system may end a paused app without a quit call;
  // resuming does nothing.
  if (paused) StoreState(false);
}

void GameManager::OnApplicationQuit() { StoreState(true); }

}  // namespace hg
