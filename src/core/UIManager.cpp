#include "core/UIManager.h"

#include "boosters/NeedHartUI.h"
#include "core/ErrorUI.h"
#include "core/GameEvent.h"

namespace hg {

void UIManager::Start() {
  GameEvent& hub = GameEvent::Instance();
  hub.OnShowBunnyInfoUI.Set(this, &UIManager::ShowBunnyInfoUI);
  hub.OnShowBonfireInfoUI.Set(this, &UIManager::ShowBonfireInfoUI);
  hub.OnShowBonfireRewardUI.Set(this, &UIManager::ShowBonfireRewardUI);
  hub.OnShowPurchaseUI.Set(this, &UIManager::ShowPurchaseUI);
  hub.OnShowFullRandomboxUI.Set(this, &UIManager::ShowFullRandomBoxUI);
  hub.OnShowErrorUI.Set(this, &UIManager::ShowErrorUI);
  hub.OnShowNeedHartUI.Set(this, &UIManager::ShowNeedHartUI);
  hub.OnShowBackgroundInfoUI.Set(this, &UIManager::ShowBackgroundInfoUI);
}

// The slots stay set for the whole run of the scene; when the scene itself goes (a reload)
// they are emptied, so that no raise reaches a panel manager that is gone.
void UIManager::OnDestroy() {
  GameEvent& hub = GameEvent::Instance();
  hub.OnShowBunnyInfoUI.RemoveAll(this);
  hub.OnShowBonfireInfoUI.RemoveAll(this);
  hub.OnShowBonfireRewardUI.RemoveAll(this);
  hub.OnShowPurchaseUI.RemoveAll(this);
  hub.OnShowFullRandomboxUI.RemoveAll(this);
  hub.OnShowErrorUI.RemoveAll(this);
  hub.OnShowNeedHartUI.RemoveAll(this);
  hub.OnShowBackgroundInfoUI.RemoveAll(this);
}

void UIManager::ShowBunnyInfoUI(Bunny&) {}
void UIManager::ShowBonfireInfoUI(const BonfireData&) {}
void UIManager::ShowBonfireRewardUI() {}
void UIManager::ShowPurchaseUI(int) {}
void UIManager::ShowFullRandomBoxUI() {}
void UIManager::ShowBackgroundInfoUI(Background&) {}

void UIManager::ShowErrorUI() {
  if (ErrorUI* ui = errorUI.Get()) ui->ShowUI();
}

void UIManager::ShowNeedHartUI() {
  if (NeedHartUI* ui = needHartUI.Get()) ui->ShowUI();
}

}  // namespace hg
