#pragma once
// The scene root of the game. When it is created it loads the save file and the settings
// (before any other component reads the player state), switches the three boosters off
// and answers the six flying-icon target queries. It counts play time and infinite-heart
// time, starts the music, and when the app goes to the background or quits it stores the
// version and the date in the player state and writes both files.
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class GameManager : public Component {
 public:
  // Scene markers, set up by the scene: where flying icons end.
  ObjectRef<SceneObject> carrotTarget;    // the carrot counter
  ObjectRef<SceneObject> firewoodTarget;  // the bonfire
  ObjectRef<SceneObject> waterTarget;     // the water counter
  ObjectRef<SceneObject> flowerTarget;    // the garden flower
  ObjectRef<SceneObject> hartTarget;      // the heart counter
  ObjectRef<SceneObject> starTarget;      // the star counter

  void OpenInstagram();
  void OpenGoogleStore();
  void Quit();

  void PassedRunTimeEvent(float t);
  void PassedRealTimeEvent(float t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The work of going to the background and of quitting.
  void StoreState(bool quitting);
  static Vec2 PositionOf(const ObjectRef<SceneObject>& marker);
};

}  // namespace hg
