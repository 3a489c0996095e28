#pragma once
// Connects the hub's panel slots to the panels of the scene. The panels that are not in the
// game yet stay empty, and their slots' answers do nothing until they come.
#include "platform/ObjectRef.h"
#include "platform/Scene.h"

namespace hg {

class ErrorUI;
class NeedHartUI;
class Bunny;
class BonfireData;
class Background;

class UIManager : public Component {
 public:
  ObjectRef<ErrorUI> errorUI;
  ObjectRef<NeedHartUI> needHartUI;
  // bunnyInfoUI, bonfireInfoUI, bonfireRewardUI, purchaseUI, fullRandomBoxUI and
  // backgroundInfoUI arrive with the collection, bonfire, shop and background screens.

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowBunnyInfoUI(Bunny& bunny);
  void ShowBonfireInfoUI(const BonfireData& data);
  void ShowBonfireRewardUI();
  void ShowPurchaseUI(int page);
  void ShowFullRandomBoxUI();
  void ShowErrorUI();
  void ShowNeedHartUI();
  void ShowBackgroundInfoUI(Background& background);
};

}  // namespace hg
